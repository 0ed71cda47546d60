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

// Reads the setup file from `folder` (prepended as given) and carries it out. Lines are read
// whole; every line is checked before the first is carried out, and one the model cannot
// carry out as written ends the run before anything is written (ReadSetupLines). A missing
// file keeps the defaults.
void SetupFileReader(std::string_view folder, SetupSettings& settings, OutputRequests& requests);

// Whether the setup file in `folder` lets the model replace its restart outputs
// (RST_OVERWRITE ON), read and checked as SetupFileReader reads it (a file the model would
// refuse ends the program so) but acting on no other keyword: for the front end, which
// checks a run's outputs before preparing it.
bool SetupReplacesRestarts(std::string_view folder);

}  // namespace landrix
