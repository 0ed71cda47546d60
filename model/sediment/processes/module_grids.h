// Work grids that a process model keeps between calls and runs: reused while the
// extents they need stay the same, allocated afresh otherwise.
#pragma once

#include <cstdint>
#include <string_view>

#include "grid.h"

namespace landrix {

// Makes g a 1-based nx by ny grid; a failure ends the run with the allocation message
// naming the grid and the routine. The values of a reused grid are kept.
void EnsureGrid(grid::Grid<double>& g, int nx, int ny, std::string_view name, std::string_view routine);
void EnsureGrid(grid::Grid<std::int32_t>& g, int nx, int ny, std::string_view name, std::string_view routine);

}  // namespace landrix
