#include "existing_outputs.h"

#include <string_view>
#include <vector>

#include "grid_output.h"
#include "model_reading.h"
#include "output_details.h"
#include "recordio.h"
#include "setup_file.h"
#include "keywords.h"

namespace prep {

namespace {

// The restart outputs of the details that exist, named as the model names them.
std::vector<std::string> ExistingRestartOutputs(const shell::OutputDetailsState& o) {
  std::vector<std::string> existing;
  const std::string_view base = rio::trim_right(o.outputName);
  // A raw output is one file, refused by its own check.
  if (o.outputTimeCount <= 0 || base.empty() || base.ends_with(".raw")) return existing;
  ReadAsTheModel([&] {
    std::string name;
    for (int k = 1; k <= o.outputTimeCount; ++k) {
      const int number = o.outputStartTime + o.restartTimes[static_cast<std::size_t>(k)];
      landrix::MakeOutputName(name, o.outputName, static_cast<int>(base.size()), number, ".rst2");
      const std::string used(rio::trim_right(name));
      if (support::FileExists(true, used)) existing.push_back(used);
    }
  });
  return existing;
}

}  // namespace

std::string ExistingOutputRefusal() {
  const std::vector<std::string> existing = ExistingRestartOutputs(shell::OutputDetails());
  if (existing.empty()) return {};
  bool replaces = false;
  ReadAsTheModel([&] { replaces = landrix::SetupReplacesRestarts(landrix::ReadDefaultDirectory()); });
  if (replaces) return {};
  const std::string which = existing.size() == 1 ? "Output file " + existing.front() + " exists"
                                                  : "Output files " + existing.front() + " and " +
                                                        std::to_string(existing.size() - 1) + " more exist";
  return which + ": the model stops there unless landrix.setup says RST_OVERWRITE ON: remove " +
         (existing.size() == 1 ? "it" : "them") + " or choose another name";
}

}  // namespace prep
