// Pits of the run report: active interior nodes without outflow that are not fixed nodes.
#include <algorithm>
#include <unordered_set>

#include "direction_tables.h"
#include "run_report.h"

namespace landrix {

PitCount PitAnalysis(const Grid<std::int32_t>& Direct, const Grid<double>& s0, const FixedPoints& fixed,
                     bool UseDomain, const Grid<std::int32_t>& Domain, int kx, int ky) {
  PitCount pits;
  // With no interior row, the count comes back as PitCount starts it.
  if (ky < 2) return pits;
  // The ring of every node visited must lie inside the arrays.
  kx = std::min(kx, Direct.extent(1) - 1);
  ky = std::min(ky, Direct.extent(2) - 1);
  std::unordered_set<long long> fixedNodes;
  // NFixed is clamped to 0..kMaxFixedPoints, so a negative or oversized count reads no entry
  // beyond the arrays.
  const int nFixed = std::max(0, std::min<int>(fixed.NFixed, kMaxFixedPoints));
  for (int k = 0; k < nFixed; ++k)
    fixedNodes.insert(static_cast<long long>(std::abs(fixed.FixedJ[static_cast<std::size_t>(k)])) * 1000003LL +
                      std::abs(fixed.FixedI[static_cast<std::size_t>(k)]));
  auto active = [&](int i, int j) { return !UseDomain || Active(Domain(i, j)); };
  for (int j = 2; j <= ky; ++j) {
    for (int i = 2; i <= kx; ++i) {
      if (!active(i, j) || Direct(i, j) != kDirNone) continue;
      if (fixedNodes.count(static_cast<long long>(j) * 1000003LL + i) != 0) continue;
      // The pit's slope is the lowest s0 among neighbours whose code equals the ring's inflow code
      // for that position. It starts at 0, so a pit with no such neighbour, or only non-negative
      // ones, records 0.
      double slope = 0.0;
      for (int k = 1; k <= 8; ++k) {
        const int ni = i + RingOffsetI[static_cast<std::size_t>(k)];
        const int nj = j + RingOffsetJ[static_cast<std::size_t>(k)];
        if (!Direct.contains(ni, nj) || !active(ni, nj)) continue;
        if (Direct(ni, nj) != RingInflowCode[static_cast<std::size_t>(k)]) continue;
        if (s0(ni, nj) < slope) slope = s0(ni, nj);
      }
      ++pits.count;
      // The range therefore always includes the 0 start of each pit's slope, before any scaling
      // for the report.
      if (slope < pits.minimum) pits.minimum = slope;
      if (slope > pits.maximum) pits.maximum = slope;
    }
  }
  return pits;
}

}  // namespace landrix
