/*
 * Finds the restart outputs a run would collide with. ReachedOutputTimes trims the listed output
 * times to those the run reaches. ExistingRestartOutputs names the file for each reached time and
 * keeps those found on disk. ExistingOutputRefusal turns any it finds into a message, unless the
 * model's setup says they may be replaced.
 */
#include "existing_outputs.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "grid_output.h"
#include "model_reading.h"
#include "output_details.h"
#include "recordio.h"
#include "setup_file.h"
#include "keywords.h"
#include "model_parameters.h"
#include "parameter_pages.h"

namespace prep {

std::vector<int> ReachedOutputTimes(const std::vector<int>& listed, int runTime) {
  const std::vector<std::int64_t> times(listed.begin(), listed.end());
  // The times are widened for FirstUnreachedOutput, whose first member is taken as how many
  // leading times are met; that many are kept, in order.
  const std::size_t met = landrix::FirstUnreachedOutput(times, runTime).first;
  return std::vector<int>(listed.begin(), listed.begin() + static_cast<std::ptrdiff_t>(met));
}

namespace {

// The restart outputs of the details that the run will reach and that exist, named as the
// model names them.
std::vector<std::string> ExistingRestartOutputs(const shell::OutputDetailsState& o) {
  std::vector<std::string> existing;
  const std::string_view base = rio::trim_right(o.outputName);
  // A raw output is one file, refused by its own check.
  if (o.outputTimeCount <= 0 || base.empty() || base.ends_with(".raw")) return existing;
  // The first entry of restartTimes is skipped, and the count is clamped to kMaxOutputTimes.
  const auto first = o.restartTimes.begin() + 1;
  const std::vector<int> reached =
      ReachedOutputTimes(std::vector<int>(first, first + std::min(o.outputTimeCount, shell::kMaxOutputTimes)),
                         shell::CurrentParameters().Integer(landrix::pn::RunTime));
  ReadAsTheModel([&] {
    std::string name;
    for (const int t : reached) {
      // A start time of 1000 and an output time of 50 give file number 1050.
      const int number = o.outputStartTime + t;
      landrix::MakeOutputName(name, o.outputName, static_cast<int>(base.size()), number, ".rst2");
      // Trailing blanks from the built name are dropped before the existence check.
      const std::string used(rio::trim_right(name));
      if (support::FileExists(true, used)) existing.push_back(used);
    }
  });
  return existing;
}

}  // namespace

std::string ExistingOutputRefusal() {
  const std::vector<std::string> existing = ExistingRestartOutputs(shell::OutputDetails());
  // The setup file is read only when some output exists.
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
