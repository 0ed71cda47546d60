// The centimetre RASTER file: ny rows, the northernmost first, each read in free form as
// nx integers from -32768 to 32767 (a row may run over several lines; what a row's last
// line holds beyond nx values is ignored).
#pragma once

#include <optional>
#include <string>

#include "channel_grids.h"
#include "recordio.h"

namespace streamweb {

struct RasterProblem {
  int row = 0, column = 0;
  bool ended = false;   // the file ended before the value; else the value is no 16-bit integer
};

// Reads the rows into g.Elevation; the first problem met, if any.
std::optional<RasterProblem> ReadRaster(rio::LineSource& source, ChannelGrids& g);

// False when the file at path has fewer bytes than the grid has cells: every value takes
// a digit at least, so such a file cannot fill the grid. Checked before the grids are
// allocated, so that a short file cannot size them; small grids, and files whose size is
// unknown, pass (their reading says where they end).
bool RasterCanFillGrid(const std::string& path, int nx, int ny);

}  // namespace streamweb
