/*
 * Derives each node's slope from its flow direction, rewrites the slopes in place as W = area /
 * slope, and builds the saturation curves from the share of nodes above a threshold. WetnessIndex
 * keeps a pointer to its sorted copy of W, which every Above call searches, so that vector must
 * outlive the index.
 */
#include "saturation_curves.h"

#include <algorithm>

#include "flow_paths.h"

namespace kimbo {
namespace {

// The flank neighbours (column and row offsets) of the diagonal codes 11 to 14.
struct Flanks {
  int di1, dj1, di2, dj2;
};
constexpr Flanks kFlanks[4] = {{-1, 0, 0, 1}, {-1, 0, 0, -1}, {1, 0, 0, -1}, {1, 0, 0, 1}};

// (i / steps)^4 in single precision, as x*x*x*x is taken: (x*x)*(x*x).
float FourthPower(int i, int steps) {
  const float q = static_cast<float>(i) / static_cast<float>(steps);
  const float q2 = q * q;
  return q2 * q2;
}

float Threshold(float wmax, int i, int steps) { return 0.3f * wmax * FourthPower(i, steps); }

}  // namespace

void WetnessSlopes(const Dataset& d, std::vector<float>& slope) {
  slope.assign(static_cast<std::size_t>(d.NodeCount), 0.0f);
  for (int n = 1; n <= d.NodeCount; ++n) {
    const std::int32_t c = AbsCode(d.Direct(n));
    bool stop = false;
    const int m = DownstreamNode(n, c, d.kx, d.ky, stop);
    const float drop = d.Elevation(n) - d.Elevation(m);
    float s = 0.7071f * drop;
    // Codes below kCodeOutlet take the whole drop; any other code keeps 0.7071 times it unless the
    // flank test below finds a larger value.
    if (c < kCodeOutlet) {
      s = drop;
    } else if (c >= 11 && c <= 14) {
      const Flanks& f = kFlanks[c - 11];
      // Node numbers run row by row: with kx 5, node 12 is i 2, j 3.
      const int i = (n - 1) % d.kx + 1, j = (n - 1) / d.kx + 1;
      const int i1 = i + f.di1, j1 = j + f.dj1, i2 = i + f.di2, j2 = j + f.dj2;
      if (i1 >= 1 && i1 <= d.kx && j1 >= 1 && j1 <= d.ky && i2 >= 1 && i2 <= d.kx && j2 >= 1 && j2 <= d.ky) {
        const float e = d.Elevation(n) - (d.Elevation(d.Node(i1, j1)) + d.Elevation(d.Node(i2, j2))) / 2.0f;
        if (e > drop) s = e;
      }
    }
    slope[static_cast<std::size_t>(n - 1)] = s;
  }
}

WetnessIndex::WetnessIndex(const Dataset& d, std::vector<float>& values, std::vector<float>& sortedValues)
    : nodeCount(d.NodeCount), sorted(&sortedValues) {
  float sum = 0.0f;
  for (int n = 1; n <= d.NodeCount; ++n) {
    float& v = values[static_cast<std::size_t>(n - 1)];
    // A zero slope gives W 0; max starts at 0, so negative W never raise it.
    v = v != 0.0f ? static_cast<float>(d.Area(n)) / v : 0.0f;
    max = std::max(max, v);
    sum += v;
  }
  if (nodeCount > 0) mean = sum / static_cast<float>(nodeCount);
  sortedValues.assign(values.begin(), values.end());
  std::sort(sortedValues.begin(), sortedValues.end());
}

float WetnessIndex::Above(float t) const {
  if (nodeCount == 0) return 0.0f;
  // Only values strictly above t count: sorted {0, 1, 2, 2, 5} with t 2 gives 1 of 5, so 0.2.
  const auto above = sorted->end() - std::upper_bound(sorted->begin(), sorted->end(), t);
  return static_cast<float>(above) / static_cast<float>(nodeCount);
}

void UnscaledCurve(const WetnessIndex& w, SaturationRows& rows) {
  rows.clear();
  for (int i = 1; i <= 1000; ++i) {
    const float t = Threshold(w.max, i, 1000);
    rows.push_back({t, w.Above(t)});
  }
}

float ScaledThreshold(const WetnessIndex& w, float f) {
  bool lower = false;
  float tLow = 0.0f, pLow = 0.0f;
  for (int i = 1; i <= 300; ++i) {
    const float t = Threshold(w.max, i, 300);
    const float p = w.Above(t);
    // The share never rises as t does, and the pair before had p > f, so p - pLow is never 0.
    // Example: (1, 0.2) then (2, 0.1) with f 0.15 gives 1.5.
    if (p <= f) return lower ? tLow + (f - pLow) * (t - tLow) / (p - pLow) : t;
    lower = true;
    tLow = t;
    pLow = p;
  }
  return Threshold(w.max, 300, 300);
}

void ScaledCurve(const WetnessIndex& w, float T, float f, SaturationRows& rows) {
  rows.clear();
  for (int i = 1; i <= 300; ++i) {
    const float q = static_cast<float>(i) / 300.0f;
    const float x = q * q;
    rows.push_back({x, f >= 1.0f ? 0.0f : (w.Above(x * T) - f) / (1.0f - f)});
  }
}

}  // namespace kimbo
