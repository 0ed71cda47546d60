// Where following the flow from each node ends, found once per node: the walks of the main
// stream and hillslope analyses follow the same paths from many nodes.
#pragma once

#include <cstdint>

#include "dataset.h"
#include "flow_paths.h"
#include "network_stats_state.h"

namespace kimbo {

// Marks of FlowEndWork::end besides a node number.
inline constexpr std::int32_t kFlowEndUnknown = 0;
inline constexpr std::int32_t kFlowEndCycle = -1;   // the flow from the node runs into a cycle
inline constexpr std::int32_t kFlowEndOnPath = -2;  // on the walk being resolved

// Fills w.end for nodes 1..NodeCount of d, following the flow on absolute codes: end(n) is
// n when no flow leaves n, else the node t reached first from n for which arrive(t) holds,
// else end(t) of that next node; kFlowEndCycle where the flow circles. Returns a node of
// a cycle, 0 when there is none.
template <class Arrive>
int ResolveFlowEnds(const Dataset& d, FlowEndWork& w, Arrive arrive) {
  w.end.assign(static_cast<std::size_t>(d.NodeCount) + 1, kFlowEndUnknown);
  std::int32_t* end = w.end.data();
  int cycleNode = 0;
  for (int n = 1; n <= d.NodeCount; ++n) {
    if (end[n] != kFlowEndUnknown) continue;
    w.path.clear();
    std::int32_t result = 0;
    for (int u = n;;) {
      w.path.push_back(u);
      end[u] = kFlowEndOnPath;
      bool stop = false;
      const int next = DownstreamNodeAbs(u, d.Direct(u), d.kx, d.ky, stop);
      if (stop) {
        result = u;
        break;
      }
      if (arrive(next)) {
        result = next;
        break;
      }
      if (end[next] == kFlowEndOnPath) {
        result = kFlowEndCycle;
        if (cycleNode == 0) cycleNode = next;
        break;
      }
      if (end[next] != kFlowEndUnknown) {
        result = end[next];
        break;
      }
      u = next;
    }
    for (const std::int32_t u : w.path) end[u] = result;
  }
  return cycleNode;
}

}  // namespace kimbo
