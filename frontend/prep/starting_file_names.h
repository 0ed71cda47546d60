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

// base is the restart name less its ".rst2" (the last five characters): the output file
// name gives "<output>.rst2" first, unless it already ends in ".rst2".
StartingFileNames StartingNames(std::string_view startRestartName, std::string_view outputName);

}  // namespace prep
