/*
 * Sets up the work grids that CatchmentAverage walks. A starts at 1 at each window node, its own
 * weight, plus the first inflow value where ModeRunoff is 2. S starts at 0. N counts the taken
 * nodes that drain into each node inside the window. Taken nodes with no such upstream node become
 * the sources that the walks start from.
 */
#include "catchment_average.h"

#include <new>

#include "direction_tables.h"

namespace landrix {
namespace detail {

bool NextInWindow(const Grid<std::int32_t>& Direct, const Window& w, int i, int j, int& ni, int& nj) {
  const std::int32_t code = Direct(i, j);
  // Codes outside 1..kMaxDirectionCode, and kDirNone, name no neighbour; an offset that leads back
  // to the node itself also ends the walk.
  if (code < 1 || code > kMaxDirectionCode || code == kDirNone) return false;
  ni = i + CodeOffsetI[static_cast<std::size_t>(code)];
  nj = j + CodeOffsetJ[static_cast<std::size_t>(code)];
  if (ni == i && nj == j) return false;
  return ni >= w.i1 && ni <= w.i2 && nj >= w.j1 && nj <= w.j2;
}

void PrepareCatchmentWork(CatchmentWork& work, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& Domain,
                          bool UseDomain, const Window& w, const InflowList& inflow, int modeRunoff) {
  const int nx = Direct.extent(1), ny = Direct.extent(2);
  auto ensure = [&](auto& a) {
    // A grid is reallocated only when it is missing or its extents differ from Direct's; a failed
    // allocation throws std::bad_alloc.
    if ((!a.allocated() || a.extent(1) != nx || a.extent(2) != ny) && !a.allocate(1, nx, 1, ny))
      throw std::bad_alloc();
  };
  ensure(work.A);
  ensure(work.S);
  ensure(work.N);
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      work.A(i, j) = 1.0;
      work.S(i, j) = 0.0;
      work.N(i, j) = 0;
    }
  }
  if (modeRunoff == 2) {
    // InflowCount is clamped to 0..kMaxInflowPoints, so a negative count adds nothing.
    const int count = std::max(0, std::min<int>(inflow.InflowCount, kMaxInflowPoints));
    for (int k = 0; k < count; ++k) {
      const int i = inflow.InflowNodes[static_cast<std::size_t>(k)][0];
      const int j = inflow.InflowNodes[static_cast<std::size_t>(k)][1];
      if (i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2)
        work.A(i, j) += inflow.InflowValues[static_cast<std::size_t>(k)][0];
    }
  }
  auto taking = [&](int i, int j) { return !UseDomain || Active(Domain(i, j)); };
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      int ni = 0, nj = 0;
      // Only taken nodes add to a neighbour's count, so a node fed only by untaken nodes has a
      // count of 0 and becomes a source itself.
      if (taking(i, j) && NextInWindow(Direct, w, i, j, ni, nj)) ++work.N(ni, nj);
    }
  }
  work.sources.clear();
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (taking(i, j) && work.N(i, j) == 0) work.sources.push_back({i, j});
}

}  // namespace detail
}  // namespace landrix
