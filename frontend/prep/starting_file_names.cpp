#include "starting_file_names.h"

#include "recordio.h"
#include "run_prep_state.h"

namespace prep {

StartingFileNames StartingNames(std::string_view startRestartName, std::string_view outputName) {
  std::string restart(rio::trim_right(startRestartName));
  if (restart.empty()) {
    restart = rio::trim_right(outputName);
    if (!restart.ends_with(".rst2")) restart += ".rst2";
    restart = std::string(rio::trim_right(rio::fixed(restart, kNameWidth)));
  }
  const std::string base = restart.substr(0, restart.size() < 5 ? 0 : restart.size() - 5);
  return {rio::fixed(base + "-start.rst2", kNameWidth), rio::fixed(base + ".bnd", kNameWidth)};
}

}  // namespace prep
