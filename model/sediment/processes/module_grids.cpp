/*
 * One template does the check-and-allocate for both element types; the two EnsureGrid overloads
 * only forward to it.
 */
#include "module_grids.h"

#include "holders.h"

namespace landrix {

namespace {

template <class T>
void Ensure(grid::Grid<T>& g, int nx, int ny, std::string_view name, std::string_view routine) {
  // A grid is reused only when its bounds are exactly 1..nx by 1..ny. Any other shape, such as
  // 0-based bounds or a different size, is allocated afresh.
  if (g.allocated() && g.lower(1) == 1 && g.upper(1) == nx && g.lower(2) == 1 && g.upper(2) == ny) return;
  if (!g.allocate(1, nx, 1, ny)) support::AllocationError(name, routine);
}

}  // namespace

void EnsureGrid(grid::Grid<double>& g, int nx, int ny, std::string_view name, std::string_view routine) {
  Ensure(g, nx, ny, name, routine);
}

void EnsureGrid(grid::Grid<std::int32_t>& g, int nx, int ny, std::string_view name, std::string_view routine) {
  Ensure(g, nx, ny, name, routine);
}

}  // namespace landrix
