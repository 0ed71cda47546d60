// One dataset of the statistics program: the nodes of one restart file. The program holds
// two, the current one of INPUT and the reference one of COMPARE; each keeps its own size.
#pragma once

#include <cstdint>
#include <vector>

#include "node_array.h"

namespace kimbo {

struct Dataset {
  int kx = 0, ky = 0, NodeCount = 0;
  NodeArray<float> Elevation;
  // Direction codes: negative for nodes that are not channel nodes, 6 outside the boundary.
  NodeArray<std::int32_t> Direct;
  NodeArray<std::int32_t> Area;          // drainage area in cells
  std::vector<std::int32_t> Sources;     // channel sources, node numbers in node order
  bool AreasDone = false;
  bool StrahlerDone = false;

  int SourceCount() const { return static_cast<int>(Sources.size()); }
  int Node(int i, int j) const { return (j - 1) * kx + i; }
};

}  // namespace kimbo
