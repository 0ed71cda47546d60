// streamweb: the centimetre RASTER file and the header of a PAVIN raw file of the same grid
// give a channel network raw file (six upstream-count flags per cell) and "init.dir" (every
// cell's flow direction); answers on standard input.
#pragma once

#include <cstdio>

#include "recordio.h"

namespace streamweb {

// The program. Returns the exit status: 0 after a normal end, 1 after a failure (its
// message and the stop line), the return code after a numbered limit (99, 222, 72). The
// scratch files and "init.dir" go to the current folder.
int ExtractChannelNetwork(rio::LineSource& answers, std::FILE* console);

}  // namespace streamweb
