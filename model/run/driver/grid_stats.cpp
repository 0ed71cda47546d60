/*
 * Computes the hypsometric integral of a grid in one pass over the window's active nodes, keeping
 * the count, the sum and both extremes.
 */
#include "grid_stats.h"

#include "model_state.h"

namespace landrix {

double MaskedGridStats(const grid::Grid<double>& a, const grid::Window& w, bool UseDomain,
                       const grid::Grid<std::int32_t>& Domain) {
  long long n = 0;
  double sum = 0.0;
  double smallest = 1e5;
  double largest = -1e5;
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      if (UseDomain && !Active(Domain(i, j))) continue;
      const double v = a(i, j);
      ++n;
      sum += v;
      if (v <= smallest) smallest = v;
      if (v >= largest) largest = v;
    }
  }
  const double range = largest - smallest;
  if (n == 0 || range == 0.0) return 0.0;
  // Here (sum - n*smallest)/n is the mean minus the smallest value; for values 2, 4 and 9 this
  // gives (15 - 6)/7/3 = 3/7 ≈ 0.43.
  return ((sum - static_cast<double>(n) * smallest) / range) / static_cast<double>(n);
}

}  // namespace landrix
