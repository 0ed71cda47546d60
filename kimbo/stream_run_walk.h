// The walk that cuts every source's channel path into stream runs, runs of channel nodes of
// one Strahler order: a run ends where the order changes, and the walk goes on from there
// unless another walk has passed or another tributary carries the order on. The walk calls
//   run(cur, next, length, drop)   for a run whose last node cur flows into next, of
//                                  another order (drop from the run's first node to next),
//   last(cur, length, drop)        for the run that ends where the flow stops, at cur.
// order is negated on the nodes walked and left non-negative. A node walked stays marked:
// streams of one order that end at the same outlet or pit pass it again, and a later walk
// arriving there must still find it walked.
#pragma once

#include <cstdint>

#include "dataset.h"
#include "flow_paths.h"
#include "kimbo_console.h"
#include "network_walks.h"
#include "node_array.h"

namespace kimbo {

template <class Visitor>
void WalkStreamRuns(Console& console, const Dataset& d, NodeArray<std::int32_t>& order, Visitor& visitor) {
  bool cycleReported = false;
  for (const int s : d.Sources) {
    if (s < 1 || s > d.NodeCount) continue;
    int cur = s;
    float z0 = d.Elevation(s);
    float length = 0.0f;
    WalkGuard guard(d.NodeCount);
    for (;;) {
      bool stop = false;
      const int next = DownstreamNode(cur, d.Direct(cur), d.kx, d.ky, stop);
      if (stop) {
        visitor.last(cur, length, z0 - d.Elevation(cur));
        break;
      }
      if (!guard.step()) {
        if (!cycleReported) CycleWarning(console, next);
        cycleReported = true;
        break;
      }
      length += StepLength(d, cur, d.Direct(cur));
      if (AbsCode(order(cur)) == AbsCode(order(next))) {
        order(next) = -AbsCode(order(next));
        cur = next;
        continue;
      }
      visitor.run(cur, next, length, z0 - d.Elevation(next));
      length = 0.0f;
      int tributaries = 0;
      const int main = FindMainUpstream(next, cur, d, order, tributaries);
      // Another tributary carries next's order on (no tributary counts as not equal).
      if (order(next) < 0 || (main != 0 && AbsCode(order(main)) == AbsCode(order(next)))) break;
      order(next) = -AbsCode(order(next));
      z0 = d.Elevation(next);
      cur = next;
    }
  }
  std::int32_t* o = order.nodes();
  for (int k = 0; k < d.NodeCount; ++k) o[k] = AbsCode(o[k]);
}

}  // namespace kimbo
