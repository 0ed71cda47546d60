// The grids of one streamweb run, held whole. Rows run north (1) to south (ny), columns
// west (1) to east (nx); a ring of zeros around each grid stands for the outside, where
// every elevation, direction and label counts as 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grid.h"

namespace streamweb {

// Cell spacing in single precision: along a row, along a column and across a diagonal.
struct Spacing {
  float dx = 1.0f, dy = 1.0f, diagonal = 1.0f;
};

// DX = (x1 - x0)/(nx - 1) and DY = (y1 - y0)/(ny - 1) rounded to single precision; the
// diagonal computed in single precision.
Spacing MakeSpacing(double x0, double x1, double y0, double y1, int nx, int ny);

struct ChannelGrids {
  int nx = 0, ny = 0;
  grid::Grid<std::int16_t> Elevation;   // centimetres, "fil.bin"
  grid::Grid<std::int16_t> Direction;   // BitDirection, "dir.bin"
  grid::Grid<std::int16_t> Label;       // PitLabel, "mas.bin"
  grid::Grid<std::int32_t> Count;       // UpstreamCount, "cou.bin"

  // Allocates every grid with its outside ring (0..nx+1 by 0..ny+1), all zero. False when
  // the memory cannot be had.
  bool allocate(int columns, int rows);

  // Offset of cell (c, r) in any of the grids; one row is stride() cells long.
  std::ptrdiff_t at(int c, int r) const { return static_cast<std::ptrdiff_t>(r) * stride() + c; }
  std::ptrdiff_t stride() const { return nx + 2; }
  bool interior(int c, int r) const { return c > 1 && c < nx && r > 1 && r < ny; }
};

}  // namespace streamweb
