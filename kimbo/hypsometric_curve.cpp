// The hypsometric curve at 52 points and the hypsometric integral of the catchment.
#include <algorithm>

#include "flow_paths.h"
#include "heap_sort.h"
#include "terrain_curves.h"

namespace kimbo {

bool HypsometricCurveOf(const Dataset& d, HypsometryWork& w, HypsometricCurve& c) {
  c = HypsometricCurve{};
  w.E.clear();
  float S = 0.0f;
  for (int k = 1; k <= d.NodeCount; ++k)
    if (AbsCode(d.Direct(k)) != kCodeOutside) {
      w.E.push_back(d.Elevation(k));
      S += d.Elevation(k);
    }
  const int n = static_cast<int>(w.E.size());
  c.n = n;
  if (n < 1) return false;
  HeapSortReal(n, std::span(w.E));

  auto E = [&](int k) { return w.E[static_cast<std::size_t>(k - 1)]; };
  const auto fn = static_cast<float>(n);
  const float range = E(n) - E(1);
  // Fewer than 50 nodes: every node in turn, then the top one repeated.
  const int s = std::max(n / 50, 1);
  c.P[0] = 1.0f;
  c.H[0] = 0.0f;
  for (int i = 1; i <= 50; ++i) {
    const int m = std::min(i * s, n);
    c.P[static_cast<std::size_t>(i)] = 1.0f - static_cast<float>(m) / fn;
    // A catchment of one elevation has relative elevations of 0.
    c.H[static_cast<std::size_t>(i)] = range == 0.0f ? 0.0f : (E(m) - E(1)) / range;
  }
  c.P[kHypsometryPoints - 1] = 0.0f;
  c.H[kHypsometryPoints - 1] = 1.0f;
  c.integral = range == 0.0f ? 0.0f : (S - fn * E(1)) / (fn * range);
  return true;
}

}  // namespace kimbo
