// Model restart and boundary files made from surfaces: an ESRI ASCII grid (the real DEMs
// of the fixtures) or any elevation grid, with the model's own directions, areas and
// writers. The first row and column and every cell without data are masked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

// An ESRI ArcInfo ASCII grid; values row by row, the first row northmost.
struct AsciiDem {
  int ncols = 0, nrows = 0;
  double cellsize = 1.0;
  double nodata = -9999.0;
  std::vector<double> values;

  double at(int col, int row) const {   // 1-based, row 1 north
    return values[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(ncols) + static_cast<std::size_t>(col - 1)];
  }
  bool has_data(int col, int row) const { return at(col, row) != nodata; }
  int data_cells() const;
};

// Reads the header keys (any order, any case) and ncols x nrows values; throws
// std::runtime_error naming the file on anything else.
AsciiDem ReadAsciiDem(const std::string& path);

// The ncols x nrows cells of `dem` from (col, row) on, which must lie inside it.
AsciiDem CropDem(const AsciiDem& dem, int col, int row, int ncols, int nrows);

// Elevations of nodes i = 1..kx, j = 1..ky (j northward, i fastest) and which take part.
struct Surface {
  int kx = 0, ky = 0;
  std::vector<double> z;
  std::vector<std::uint8_t> active;

  std::size_t index(int i, int j) const {
    return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(kx) + static_cast<std::size_t>(i - 1);
  }
};

// The surface of a DEM: kx = ncols + 1, ky = nrows + 1, cell (col, row) at node
// (col + 1, nrows - row + 2); data cells active.
Surface SurfaceOfDem(const AsciiDem& dem);

// A square pyramid over k by k nodes, every node but the first row and column active.
Surface PyramidSurface(int k);

// Steepest-descent directions and areas of the model over the active nodes (the first row
// and column never take part), then the model's RST2 writer with masked records for the
// rest; channel indicator 1 where the area is at least channelArea. With a boundary name,
// also the model's boundary file (".", "*" and "^" for no outflow). The model's console
// text is dropped.
void WriteSurfaceRestart(const Surface& surface, const std::string& restartPath, const std::string& boundaryPath,
                         int channelArea = 1);

}  // namespace testkit
