// Convergence (inflowing neighbours per node) and the energy of the flow pattern.
#include <cmath>

#include "flow_paths.h"
#include "terrain_curves.h"

namespace kimbo {

// For each node inside the boundary, counts the nodes that drain into it, following absolute codes
// so non-channel nodes count too. It then averages those counts over the nodes that receive any
// flow.
ConvergenceFigures ConvergenceOf(const Dataset& d, std::vector<std::int32_t>& inflow) {
  inflow.assign(static_cast<std::size_t>(d.NodeCount) + 1, 0);
  for (int n = 1; n <= d.NodeCount; ++n) {
    if (AbsCode(d.Direct(n)) == kCodeOutside) continue;
    bool stop = false;
    const int t = DownstreamNodeAbs(n, d.Direct(n), d.kx, d.ky, stop);
    // A node whose flow stops drains into itself and adds nothing.
    if (t != n) ++inflow[static_cast<std::size_t>(t)];
  }
  ConvergenceFigures f;
  for (int n = 1; n <= d.NodeCount; ++n) {
    if (AbsCode(d.Direct(n)) == kCodeOutside) continue;
    ++f.N;
    const std::int32_t count = inflow[static_cast<std::size_t>(n)];
    if (count > 0) {
      ++f.M;
      f.S += count;
    }
  }
  // The percentage is an integer and is truncated: 3 of 7 nodes gives 42.
  if (f.N > 0) f.percent = 100 * f.M / f.N;
  // Left at its default when no node receives flow.
  if (f.M > 0) f.value = static_cast<float>(f.S) / static_cast<float>(f.M);
  return f;
}

EnergySums EnergyOf(const Dataset& d) {
  EnergySums e;
  for (int n = 1; n <= d.NodeCount; ++n) {
    const std::int32_t c = AbsCode(d.Direct(n));
    if (c == kCodeOutside) continue;
    // Each node inside the boundary adds the square root of its area. Codes of 10 and above weight
    // that root by the float value 1.4142.
    const double r = std::sqrt(static_cast<double>(d.Area(n)));
    e.plain += r;
    e.diagonal += c >= 10 ? r * double(1.4142f) : r;
  }
  return e;
}

}  // namespace kimbo
