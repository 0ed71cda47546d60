// The names of the starting restart and boundary files, derived from the last starting
// restart name or, when that is blank, from the output file name.
#pragma once

#include <string>
#include <string_view>

namespace prep {

// Both 80-character blank-padded fields.
struct StartingFileNames {
  std::string restart;    // "<base>-start.rst2"
  std::string boundary;   // "<base>.bnd"
};

// base is the restart name less its ".rst2" (the last five characters), or less its
// "-start.rst2" when it names an earlier preparation's starting file; a blank restart name
// takes the output file name, less a ".raw" ending, and adds ".rst2" unless it ends so.
StartingFileNames StartingNames(std::string_view startRestartName, std::string_view outputName);

}  // namespace prep
