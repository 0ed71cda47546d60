/*
 * Derives the cell spacing from the grid's extent and allocates the four run grids, each with its
 * outside ring.
 */
#include "channel_grids.h"

#include <cmath>

namespace streamweb {

Spacing MakeSpacing(double x0, double x1, double y0, double y1, int nx, int ny) {
  Spacing s;
  // The nx - 1 intervals span the extent: x0 = 0, x1 = 100 and nx = 11 give dx = 10.
  s.dx = static_cast<float>((x1 - x0) / (nx - 1));
  s.dy = static_cast<float>((y1 - y0) / (ny - 1));
  s.diagonal = std::sqrt(s.dx * s.dx + s.dy * s.dy);
  return s;
}

bool ChannelGrids::allocate(int columns, int rows) {
  nx = columns;
  ny = rows;
  return Elevation.allocate(0, nx + 1, 0, ny + 1) && Direction.allocate(0, nx + 1, 0, ny + 1) &&
         Label.allocate(0, nx + 1, 0, ny + 1) && Count.allocate(0, nx + 1, 0, ny + 1);
}

}  // namespace streamweb
