// Per-node steps the solvers share around their routing: clearing the window, the yield
// of the outlets and the final update of every node of the node set.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "shared_terms.h"
#include "solver_records.h"

namespace landrix {

inline void ClearWindow(Grid<double>& a, const Window& w) {
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) a(i, j) = 0.0;
}

// Visits the outlets by the absolute values of their stored indices, inside the grid.
template <class F>
void ForEachOutlet(const FixedPoints& fixed, const Grid<double>& g, F&& f) {
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(fixed.NFixed, 0)), fixed.FixedI.size(),
                                  fixed.FixedJ.size()});
  for (std::size_t k = 0; k < n; ++k) {
    const int i = std::abs(fixed.FixedI[k]), j = std::abs(fixed.FixedJ[k]);
    if (g.contains(i, j)) f(i, j);
  }
}

// OutletYield gains each outlet's Sed * dt + dZdX2, then Sed := 0 there: a run's yield is
// what leaves through all its outlets.
inline void TakeOutletYield(Grid<double>& Sed, const Grid<double>& dZdX2, const FixedPoints& fixed, double dt,
                            double& OutletYield) {
  ForEachOutlet(fixed, Sed, [&](int i, int j) {
    OutletYield += Sed(i, j) * dt + dZdX2(i, j);
    Sed(i, j) = 0.0;
  });
}

// The outlets' surface is held: Sed := 0 there and their recorded change too.
inline void ClearOutletChanges(Grid<double>& Sed, support::DoubleHolder2D& erosion, const FixedPoints& fixed) {
  ForEachOutlet(fixed, Sed, [&](int i, int j) {
    Sed(i, j) = 0.0;
    if (erosion.contains(i, j)) erosion(i, j) = 0.0;
  });
}

// For every node of the node set: dz = change(i, j); NetChange gains dz; Sed := dz +
// UpliftInc. erosion (when given) keeps dz.
template <class Change>
void UpdateNodes(SedimentStage& stage, SedimentTotals& totals, const Grid<std::int32_t>& Domain, bool UseDomain,
                 const Window& w, support::DoubleHolder2D* erosion, Change&& change) {
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      if (!InNodeSet(UseDomain, Domain(i, j))) continue;
      const double dz = change(i, j);
      if (erosion) (*erosion)(i, j) = dz;
      totals.NetChange += dz;
      stage.Sed(i, j) = dz + stage.UpliftInc(i, j);
    }
  }
}

}  // namespace landrix
