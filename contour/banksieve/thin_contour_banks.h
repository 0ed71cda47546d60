// banksieve: the contour-input flag and three file names on standard input; the contour
// banks read, nearly closed wide banks reported in "sloop.dxf", the banks thinned, the
// kept ones cut to the window in the thinned bank file and drawn in a DXF file.
#pragma once

#include <cstdio>

#include "recordio.h"

namespace banksieve {

inline constexpr int kFailureStatus = 1;

// The program. Returns the exit status: 0 after a normal end (flag 0 included), 1 after
// " CHECK CONTOUR BANK INPUT" and every failure. Every end writes "Stop - Program
// terminated." to the console.
int ThinContourBanks(rio::LineSource& answers, std::FILE* console);

}  // namespace banksieve
