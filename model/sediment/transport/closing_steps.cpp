// Closing steps of a stage: uplift, outlets, known aggradation, region accounting.
#include <algorithm>

#include "node_update.h"
#include "region_sinks.h"
#include "solvers.h"

namespace landrix {

void AddUpliftAtDomainNodes(Grid<double>& Sed, const Grid<double>& UpliftInc, const Grid<std::int32_t>& Domain,
                            const Window& w) {
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (Active(Domain(i, j))) Sed(i, j) += UpliftInc(i, j);
}

void ClearOutlets(Grid<double>& Sed, const FixedPoints& fixed) {
  ForEachOutlet(fixed, Sed, [&](int i, int j) { Sed(i, j) = 0.0; });
}

void ApplyAggradation(SedimentStage& stage, const AggradationPoints& points, const Grid<std::int32_t>& Domain,
                      bool UseDomain) {
  const std::size_t n = std::min({points.Aggrade.size(), points.AggradeX.size(), points.AggradeY.size()});
  for (std::size_t k = 0; k < n; ++k) {
    const int i = points.AggradeX[k], j = points.AggradeY[k];
    if (!stage.Sed.contains(i, j)) continue;
    // A yearly rate: the stage's share, so that a year adds the rate whatever its sub-steps.
    const double change = points.Aggrade[k] * stage.dt;
    stage.Sed(i, j) = change;
    // A masked node's surface takes no change: its record stays 0.
    if (stage.Sim_Erosion.contains(i, j) && InNodeSet(UseDomain, Domain(i, j))) stage.Sim_Erosion(i, j) = change;
  }
}

void AccountRegions(SedimentStage& stage, RegionList& regions, const Grid<std::int32_t>& Region, const Window& w) {
  if (regions.RegionCount == 0) return;
  Grid<double>& Sed = stage.Sed;
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      const std::int32_t r = Region(i, j);
      if (r < 1) continue;
      // A region the list does not know has no slot to count in.
      const std::int32_t slot =
          static_cast<std::size_t>(r) < regions.RegionSlot.size() ? regions.RegionSlot[static_cast<std::size_t>(r)] : 0;
      if (slot >= 1 && static_cast<std::size_t>(slot) <= regions.RegionSediment.size())
        regions.RegionSediment[static_cast<std::size_t>(slot - 1)] += Sed(i, j);
      if (!SinkRegion(r)) continue;
      Sed(i, j) = 0.0;
      if (stage.Sim_Erosion.contains(i, j)) stage.Sim_Erosion(i, j) = 0.0;
    }
  }
}

}  // namespace landrix
