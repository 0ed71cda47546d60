// Areas and mean upstream elevations in one downstream pass from the sources.
#include "area_analysis.h"
#include "flow_paths.h"
#include "recordio.h"

namespace kimbo {

void AreaElevationAnalysis(Console& console, AreaModuleState& w, const Dataset& d, bool excludeOutside,
                           NodeArray<std::int32_t>& area, NodeArray<float>& meanElevation) {
  console.line(rio::FreeRecord().text(" -- Area and average elevation analysis").str());
  const int kx = d.kx, ky = d.ky;
  RequireAreaGridSize(console, d);
  const auto size = static_cast<std::size_t>(d.NodeCount) + 1;
  area.assign(d.NodeCount, 1);
  meanElevation.assign(d.NodeCount, 0.0f);
  w.pending.assign(size, 0);
  w.sums.assign(size, 0.0f);

  // Downstream node of a swept node's flow code, 0 when the code names none or the target
  // lies off the grid.
  auto downstream = [&](int i, int j) {
    const std::int32_t c = AbsCode(d.Direct((j - 1) * kx + i));
    if (!IsFlowCode(c)) return 0;
    const int ti = i + CodeOffsetI[static_cast<std::size_t>(c)];
    const int tj = j + CodeOffsetJ[static_cast<std::size_t>(c)];
    return ti >= 1 && ti <= kx && tj >= 1 && tj <= ky ? (tj - 1) * kx + ti : 0;
  };
  auto outside = [&](int n) { return excludeOutside && AbsCode(d.Direct(n)) == kCodeOutside; };

  for (int j = 2; j <= ky; ++j)
    for (int i = 2; i <= kx; ++i) {
      const int n = (j - 1) * kx + i;
      if (outside(n)) continue;
      if (const int t = downstream(i, j)) ++w.pending[static_cast<std::size_t>(t)];
    }
  w.sources.clear();
  for (int j = 2; j <= ky; ++j)
    for (int i = 2; i <= kx; ++i) {
      const int n = (j - 1) * kx + i;
      if (w.pending[static_cast<std::size_t>(n)] == 0 && !outside(n)) w.sources.push_back(n);
    }

  // Nodes of the first row and column are not counted as donors, so a walk may arrive at
  // a node that has already been passed on (a second time through a cycle, or from such a
  // donor). It stops there like at any node still waiting: a node is passed on at most
  // once, so no walk circles and no area grows beyond the grid.
  w.completedBy.assign(size, 0);
  bool cycleReported = false;
  std::int32_t walk = 0;
  for (const int s : w.sources) {
    ++walk;
    w.sums[static_cast<std::size_t>(s)] = d.Elevation(s);
    w.completedBy[static_cast<std::size_t>(s)] = walk;
    int u = s;
    for (;;) {
      const int ui = (u - 1) % kx + 1, uj = (u - 1) / kx + 1;
      const int t = downstream(ui, uj);
      if (t == 0) break;
      const auto uu = static_cast<std::size_t>(u), ut = static_cast<std::size_t>(t);
      area(t) += area(u);
      const std::int32_t completed = w.completedBy[ut];
      if (completed != 0 || w.pending[ut] != 1) {
        if (completed == walk && !cycleReported) {
          CycleWarning(console, t);
          cycleReported = true;
        }
        w.sums[ut] = w.sums[ut] + w.sums[uu];
        --w.pending[ut];
        break;
      }
      // u is the last node still to arrive at t: t's tree is complete.
      w.sums[ut] = w.sums[ut] + w.sums[uu] + d.Elevation(t);
      w.completedBy[ut] = walk;
      u = t;
    }
  }

  for (int j = 2; j <= ky; ++j)
    for (int i = 2; i <= kx; ++i) {
      const int n = (j - 1) * kx + i;
      meanElevation(n) = area(n) >= 1 ? w.sums[static_cast<std::size_t>(n)] / static_cast<float>(area(n)) : 0.0f;
    }
}

}  // namespace kimbo
