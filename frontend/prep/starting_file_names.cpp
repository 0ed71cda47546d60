#include "starting_file_names.h"

#include "recordio.h"
#include "run_prep_state.h"

namespace prep {

namespace {

constexpr std::string_view kStartSuffix = "-start.rst2";

}  // namespace

StartingFileNames StartingNames(std::string_view startRestartName, std::string_view outputName) {
  std::string restart(rio::trim_right(startRestartName));
  // An earlier preparation's starting file gives its own base again: a second preparation
  // replaces the pair instead of stacking "-start" on its name.
  if (restart.ends_with(kStartSuffix)) restart.replace(restart.size() - kStartSuffix.size(), kStartSuffix.size(), ".rst2");
  if (restart.empty()) {
    restart = rio::trim_right(outputName);
    // A raw output's name carries its ".raw": the starting files take the name before it.
    if (restart.ends_with(".raw")) restart.resize(restart.size() - 4);
    if (!restart.ends_with(".rst2")) restart += ".rst2";
    restart = std::string(rio::trim_right(rio::fixed(restart, kNameWidth)));
  }
  const std::string base = restart.substr(0, restart.size() < 5 ? 0 : restart.size() - 5);
  return {rio::fixed(base + std::string(kStartSuffix), kNameWidth), rio::fixed(base + ".bnd", kNameWidth)};
}

}  // namespace prep
