// The accumulation of a per-node runoff down the D8 directions, in topological order by
// counting donors: each node passes its sum on once its last donor has arrived.
#include "direction_tables.h"
#include "holders.h"
#include "runoff_model.h"

namespace landrix {

namespace {

// The receiver of node (i, j) within the grid, or false for a node without one.
bool ReceiverOf(const Grid<std::int32_t>& Direct, int i, int j, int& ri, int& rj) {
  const std::int32_t d = Direct(i, j);
  if (d < 0 || d > kMaxDirectionCode) return false;
  const int di = CodeOffsetI[static_cast<std::size_t>(d)], dj = CodeOffsetJ[static_cast<std::size_t>(d)];
  if (di == 0 && dj == 0) return false;
  ri = i + di;
  rj = j + dj;
  return Direct.contains(ri, rj);
}

}  // namespace

void RunoffAreaTerm(Grid<double>& Q, const Grid<double>& R, const Grid<std::int32_t>& Direct, bool UseDomain,
                    const Grid<std::int32_t>& Domain, const Window& w) {
  RunoffModuleState& s = RunoffModule();
  // Donor counts over the window; a node outside it (or inactive) takes part only as a
  // receiver: it gathers what drains into it and passes nothing on.
  grid::BoundedArray<std::int32_t, 2>& count = s.donorCount;
  if (!(count.allocated() && count.lower(1) == w.i1 && count.upper(1) == w.i2 && count.lower(2) == w.j1 &&
        count.upper(2) == w.j2))
    if (!count.allocate(w.i1, w.i2, w.j1, w.j2)) support::AllocationError("count", "RunoffAreaTerm");
  const auto takesPart = [&](int i, int j) {
    return i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2 && (!UseDomain || Active(Domain(i, j)));
  };

  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) {
      Q(i, j) = R(i, j);
      count(i, j) = 0;
    }
  int ri = 0, rj = 0;
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (takesPart(i, j) && ReceiverOf(Direct, i, j, ri, rj) && takesPart(ri, rj)) ++count(ri, rj);

  // Walks start at the nodes without donors in row order. A walk never brings a count
  // to zero (it passes through a node on its last donor instead), so starting each walk
  // as the scan meets its node is the order a list of the starts would give.
  for (int j0 = w.j1; j0 <= w.j2; ++j0)
    for (int i0 = w.i1; i0 <= w.i2; ++i0) {
      if (!takesPart(i0, j0) || count(i0, j0) != 0) continue;
      int i = i0, j = j0;
      while (ReceiverOf(Direct, i, j, ri, rj)) {
        Q(ri, rj) += Q(i, j);
        if (!takesPart(ri, rj)) break;
        std::int32_t& c = count(ri, rj);
        if (c != 1) {
          --c;
          break;
        }
        i = ri;
        j = rj;
      }
    }
}

}  // namespace landrix
