// The centimetre RASTER file: ny rows, the northernmost first, each read in free form as
// nx integers from -32768 to 32767 (a row may run over several lines; what a row's last
// line holds beyond nx values is ignored).
#pragma once

#include <optional>

#include "channel_grids.h"
#include "recordio.h"

namespace streamweb {

struct RasterProblem {
  int row = 0, column = 0;
  bool ended = false;   // the file ended before the value; else the value is no 16-bit integer
};

// Reads the rows into g.Elevation; the first problem met, if any.
std::optional<RasterProblem> ReadRaster(rio::LineSource& source, ChannelGrids& g);

}  // namespace streamweb
