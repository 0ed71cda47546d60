// The wetness index W = area / slope of every node and the proportion of nodes whose index
// exceeds a threshold, over a range of thresholds.
#pragma once

#include <array>
#include <vector>

#include "dataset.h"

namespace kimbo {

// Slope of every node (index n - 1): the drop to the downstream node; for a diagonal step
// the drop below the mean of the two flanking neighbours when that is larger, else 0.7071
// times the drop (also when a flank lies off the grid); 0 for nodes without outflow.
void WetnessSlopes(const Dataset& d, std::vector<float>& slope);

// The index of the whole grid: values holds the slopes and is turned into W (0 where the
// slope is 0); sorted receives W in ascending order.
struct WetnessIndex {
  float max = 0.0f;    // the largest W, at least 0
  float mean = 0.0f;   // sum of W over the node count
  int nodeCount = 0;
  const std::vector<float>* sorted = nullptr;

  WetnessIndex(const Dataset& d, std::vector<float>& values, std::vector<float>& sortedValues);
  // The share of all nodes whose W exceeds t.
  float Above(float t) const;
};

// Rows of a saturation file: threshold (or its scale) and proportion.
using SaturationRows = std::vector<std::array<float, 2>>;

// 1000 thresholds 0.3 Wmax (i/1000)^4 with their proportions.
void UnscaledCurve(const WetnessIndex& w, SaturationRows& rows);
// The threshold at which the proportion equals f, interpolated between the two thresholds
// 0.3 Wmax (i/300)^4 that bracket it (the first or the 300th when one side is missing).
float ScaledThreshold(const WetnessIndex& w, float f);
// 300 rows (i/300)^2 and (p((i/300)^2 T) - f) / (1 - f); 0 for a density f of 1 or more.
void ScaledCurve(const WetnessIndex& w, float T, float f, SaturationRows& rows);

}  // namespace kimbo
