// Node values of the area-slope-elevation output sorted by area, and their group means.
#include "heap_sort.h"
#include "terrain_curves.h"

namespace kimbo {

// Copies the first NodeCount values of each per-node array into plain lists. HeapSortInt3 then
// orders them by area and moves the other three lists alongside, so each node's values stay
// together.
void SortAseLists(const Dataset& d, AseWork& w) {
  const auto count = static_cast<std::size_t>(d.NodeCount);
  w.area.assign(w.Area.nodes(), w.Area.nodes() + count);
  w.slope.assign(w.NodeSlope.nodes(), w.NodeSlope.nodes() + count);
  w.elevation.assign(d.Elevation.nodes(), d.Elevation.nodes() + count);
  w.meanElevation.assign(w.MeanElevation.nodes(), w.MeanElevation.nodes() + count);
  HeapSortInt3(d.NodeCount, std::span(w.area), std::span(w.slope), std::span(w.elevation),
               std::span(w.meanElevation));
}

// Only nodes with positive slope and positive elevation count. In area order, each run of
// kAseGroupSize such nodes gives one group of means, and a final partial group is dropped. For
// example, with a group size of 50 and 120 qualifying nodes, two groups are returned and 20 nodes
// are unused.
std::vector<AseGroup> AverageAseGroups(const AseWork& w) {
  std::vector<AseGroup> groups;
  AseGroup sum;
  int taken = 0;
  for (std::size_t k = 0; k < w.area.size(); ++k) {
    if (!(w.slope[k] > 0.0f && w.elevation[k] > 0.0f)) continue;
    sum.area += static_cast<float>(w.area[k]);
    sum.slope += w.slope[k];
    sum.elevation += w.elevation[k];
    sum.meanElevation += w.meanElevation[k];
    if (++taken < kAseGroupSize) continue;
    const auto size = static_cast<float>(kAseGroupSize);
    groups.push_back({sum.area / size, sum.slope / size, sum.elevation / size, sum.meanElevation / size});
    sum = AseGroup{};
    taken = 0;
  }
  return groups;
}

}  // namespace kimbo
