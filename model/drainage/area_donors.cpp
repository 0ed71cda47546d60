// Donor-count accumulations: each source's flow path is followed downstream, and a node
// passes on what it holds once its last donor has arrived.
#include <algorithm>
#include <cstddef>
#include <limits>

#include "area_work.h"
#include "areas.h"
#include "direction_tables.h"

namespace landrix {

namespace {

using IntArray2 = grid::BoundedArray<std::int32_t, 2>;
using RealArray2 = grid::BoundedArray<double, 2>;

using WalkNode = AreaModuleState::WalkNode;

constexpr std::int32_t kNotTaking = -1;  // stamp of a node that does not take part

std::size_t WindowNodes(const Window& w) {
  return static_cast<std::size_t>(w.i2 - w.i1 + 1) * static_cast<std::size_t>(w.j2 - w.j1 + 1);
}

// What the walks start from: the number of sources listed, and the number of nodes that
// take part and have a downstream node (each must be walked once unless a cycle stops it).
struct WalkPlan {
  std::int32_t sources = 0;
  std::int32_t linked = 0;
};

// Downstream links, donor counts and the list of sources (row order) over the window;
// every node starts with value 1.0. Links reach one row at most, so a row's counts are
// final once the next row is done, and its sources are listed then.
WalkPlan PrepareWalk(AreaModuleState& s, const IntArray2& dir, const Grid<std::int32_t>& Domain,
                     bool UseDomain, const Window& w, const char* routine) {
  const std::size_t n = WindowNodes(w);
  if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    support::AllocationError("AreaWalk", routine);
  if (!(s.walk.allocated() && s.walkWindow == w)) {
    s.walkQuantity.release();
    AllocateAreaWork(s.walk, n, "AreaWalk", routine);
    AllocateAreaWork(s.sources, n, "AreaSources", routine);
    s.walkWindow = w;
  }
  const std::int32_t width = w.i2 - w.i1 + 1;
  WalkNode* node = s.walk.data();
  std::int32_t* sources = s.sources.data();
  WalkPlan plan;
  const auto clearDonors = [&](int j) {
    WalkNode* row = node + static_cast<std::ptrdiff_t>(j - w.j1) * width;
    for (std::int32_t i = 0; i < width; ++i) row[i].donors = 0;
  };
  const auto listSources = [&](int j) {
    std::int32_t p = (j - w.j1) * width;
    for (std::int32_t i = 0; i < width; ++i, ++p)
      if (node[p].stamp == 0 && node[p].donors == 0) sources[plan.sources++] = p;
  };
  clearDonors(w.j1);
  std::int32_t p = 0;
  for (int j = w.j1; j <= w.j2; ++j) {
    if (j < w.j2) clearDonors(j + 1);
    const std::int32_t* dirRow = &dir(w.i1, j);
    const std::int32_t* domainRow = UseDomain ? &Domain(w.i1, j) : nullptr;
    for (int i = w.i1; i <= w.i2; ++i, ++p) {
      const std::int32_t d = dirRow[i - w.i1];
      const bool step = d >= 1 && d <= kMaxDirectionCode && (CodeOffsetI[d] != 0 || CodeOffsetJ[d] != 0);
      const int di = step ? i + CodeOffsetI[d] : 0;
      const int dj = step ? j + CodeOffsetJ[d] : 0;
      const bool inside = step && di >= w.i1 && di <= w.i2 && dj >= w.j1 && dj <= w.j2;
      WalkNode& x = node[p];
      x.value = 1.0;
      x.links = 0;
      x.down = inside ? (di - w.i1) + (dj - w.j1) * width : -1;
      x.stamp = (!UseDomain || Active(domainRow[i - w.i1])) ? 0 : kNotTaking;
      if (x.stamp == 0 && x.down >= 0) {
        ++node[x.down].donors;
        ++plan.linked;
      }
    }
    if (j > w.j1) listSources(j - 1);
  }
  listSources(w.j2);
  return plan;
}

void ReportAt(AreaModuleState& s, const Window& w, std::int32_t p) {
  const std::int32_t width = w.i2 - w.i1 + 1;
  ReportDirectionCycle(s, w.i1 + p % width, w.j1 + p / width);
}

// Nodes that take part and have a downstream node but were never walked wait on a cycle
// whose donors never all arrive. Reports a node on such a cycle, found by following the
// flow from the first waiting node (each node is followed at most once).
void ReportWaitingCycle(AreaModuleState& s, const Window& w) {
  if (s.cycleReported) return;
  WalkNode* node = s.walk.data();
  const std::int32_t n = static_cast<std::int32_t>(WindowNodes(w));
  std::int32_t follow = 0;
  for (std::int32_t u = 0; u < n; ++u) {
    if (node[u].stamp != 0 || node[u].down < 0) continue;
    const std::int32_t tag = -2 - follow++;
    std::int32_t cur = u;
    while (cur >= 0 && node[cur].stamp >= kNotTaking && node[cur].stamp <= 0) {
      node[cur].stamp = tag;
      cur = node[cur].down;
    }
    if (cur >= 0 && node[cur].stamp == tag) {
      ReportAt(s, w, cur);
      return;
    }
  }
}

// Follows each source's path; link(from, to) moves what `from` passes on into `to`. A path
// that comes back to a node it has already passed closes a cycle and stops there.
template <class Link>
void Walk(AreaModuleState& s, const Window& w, const WalkPlan& plan, Link link) {
  WalkNode* node = s.walk.data();
  const std::int32_t* sources = s.sources.data();
  std::int32_t walkedLinked = 0;
  for (std::int32_t n = 0; n < plan.sources; ++n) {
    const std::int32_t tag = n + 1;
    std::int32_t cur = sources[n];
    node[cur].stamp = tag;
    if (node[cur].down >= 0) ++walkedLinked;
    for (;;) {
      const std::int32_t d = node[cur].down;
      if (d < 0) break;
      WalkNode& to = node[d];
      if (to.stamp == tag) {
        ReportAt(s, w, cur);
        break;
      }
      link(cur, node[cur], to);
      if (to.donors == 1) {
        if (to.stamp == 0 && to.down >= 0) ++walkedLinked;
        to.stamp = tag;
        cur = d;
        continue;
      }
      --to.donors;
      break;
    }
  }
  if (walkedLinked < plan.linked) ReportWaitingCycle(s, w);
}

void DonorCountAreas(RealArray2& Area, const IntArray2& Direct, const Grid<std::int32_t>& Domain, bool UseDomain,
                     const Window& w, const InflowList& inflow, const char* routine) {
  if (w.i2 < w.i1 || w.j2 < w.j1) return;
  AreaModuleState& s = AreaState();
  const WalkPlan plan = PrepareWalk(s, Direct, Domain, UseDomain, w, routine);
  WalkNode* node = s.walk.data();
  const std::int32_t width = w.i2 - w.i1 + 1;
  const std::size_t points = std::min(static_cast<std::size_t>(std::max(inflow.InflowCount, 0)),
                                      std::min(inflow.InflowNodes.size(), inflow.InflowValues.size()));
  for (std::size_t q = 0; q < points; ++q) {
    const int i = inflow.InflowNodes[q][0];
    const int j = inflow.InflowNodes[q][1];
    if (i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2) {
      node[(i - w.i1) + (j - w.j1) * width].value += inflow.InflowValues[q][0];
    } else if (Area.contains(i, j)) {
      Area(i, j) += inflow.InflowValues[q][0];
    }
  }
  Walk(s, w, plan, [](std::int32_t, const WalkNode& from, WalkNode& to) { to.value += from.value; });
  for (int j = w.j1; j <= w.j2; ++j) {
    const WalkNode* row = node + static_cast<std::ptrdiff_t>(j - w.j1) * width;
    double* area = &Area(w.i1, j);
    for (std::int32_t n = 0; n < width; ++n) area[n] = row[n].value;
  }
}

}  // namespace

void AreaByDonorCount(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& Domain,
                      bool UseDomain, const Window& window, const InflowList& inflow) {
  DonorCountAreas(Area, Direct, Domain, UseDomain, window, inflow, "AreaByDonorCount");
}

void BedrockArea(grid::BoundedArray<double, 2>& area, const grid::BoundedArray<std::int32_t, 2>& directions,
                 const Grid<std::int32_t>& Domain, bool UseDomain, const Window& window, const InflowList& inflow) {
  DonorCountAreas(area, directions, Domain, UseDomain, window, inflow, "BedrockArea");
}

void AreaAnalysisLocal(Grid<double>& Out, const Grid<double>& Quantity, const Grid<std::int32_t>& Direct,
                       bool UseDomain, const Grid<std::int32_t>& Domain, const Window& w) {
  if (w.i2 < w.i1 || w.j2 < w.j1) return;
  AreaModuleState& s = AreaState();
  const WalkPlan plan = PrepareWalk(s, Direct, Domain, UseDomain, w, "AreaAnalysisLocal");
  if (!s.walkQuantity.allocated())
    AllocateAreaWork(s.walkQuantity, WindowNodes(w), "AreaQuantity", "AreaAnalysisLocal");
  WalkNode* node = s.walk.data();
  double* quantity = s.walkQuantity.data();
  const std::int32_t width = w.i2 - w.i1 + 1;
  for (int j = w.j1; j <= w.j2; ++j) {
    const double* row = &Quantity(w.i1, j);
    double* to = quantity + static_cast<std::ptrdiff_t>(j - w.j1) * width;
    for (std::int32_t n = 0; n < width; ++n) to[n] = row[n];
  }
  Walk(s, w, plan, [quantity](std::int32_t from, const WalkNode&, WalkNode& to) {
    to.value += quantity[from];
    ++to.links;
  });
  for (int j = w.j1; j <= w.j2; ++j) {
    const WalkNode* row = node + static_cast<std::ptrdiff_t>(j - w.j1) * width;
    double* out = &Out(w.i1, j);
    for (std::int32_t n = 0; n < width; ++n) out[n] = row[n].links > 0 ? row[n].value / row[n].links : 0.0;
  }
}

}  // namespace landrix
