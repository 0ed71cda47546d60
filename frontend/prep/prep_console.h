// Console records of the run preparation: free-format lines in the console window beside
// the front end's windows.
#pragma once

#include "gui_backend.h"
#include "recordio.h"

namespace prep {

inline void ConsoleRecord(const rio::FreeRecord& record) { shell::Gui().ConsoleLine(record.str()); }

}  // namespace prep
