// The setup file ("landrix.setup", or "landrix.debug.setup" when present) in the folder
// named by "default-directory.txt": RSU output requests, echo file, XYZ companions,
// restart overwriting and the thread count of the timing summary.
#pragma once

#include <string>
#include <string_view>

#include "output_options.h"

namespace landrix {

struct SetupSettings {
  bool debug = false;          // "landrix.debug.setup" was read
  int threads = 5;             // heading of the timing summary
  bool xyzFile = false;        // grid.xyz after every grid output
  bool rstOverwrite = false;   // outputs may replace existing files
  bool pauseAtEnd = false;     // kept for the file's sake: every end pauses
};

// The second line of the file (at most 255 characters), blank when the file is missing
// or cannot be read that far.
std::string ReadDefaultDirectory(std::string_view file = "default-directory.txt");

// Reads the setup file from `folder` (prepended as given). Lines are 80 bytes: a word that
// byte 80 cuts ends the program, as do the errors of the OUTPUT and OUTPUT_BIN option words
// and an echo file name holding a control character; words wholly past byte 80 are noted
// (level 4) and left.
void SetupFileReader(std::string_view folder, SetupSettings& settings, OutputRequests& requests);

// Whether the setup file in `folder` lets the model replace its restart outputs
// (RST_OVERWRITE ON), read line by line as SetupFileReader reads it but acting on no other
// keyword: for the front end, which checks a run's outputs before preparing it.
bool SetupReplacesRestarts(std::string_view folder);

}  // namespace landrix
