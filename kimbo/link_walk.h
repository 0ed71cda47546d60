// The walk that cuts every source's channel path into links: at each confluence (a change
// of the junction value J) a link closes and the walk goes on unless another walk has
// passed there; the last link closes where the flow stops. What a link table keeps of each
// link is the visitor's: the walk calls
//   step(cur, next, length)            for every step it takes (length of that step),
//   link(cur, next, length, drop)      for a link closed at the confluence next,
//   zeroLinks(c, k)                    for the k - 2 zero-length links of a confluence c of
//                                      k > 2 channels (called only when k > 2),
//   finalLink(cur, end, length, drop)  for the walk's last link, ending at node end,
// with cur the link's last node, and start(s) before each source's walk.
// J is negated on the nodes walked and left non-negative.
#pragma once

#include <cstdint>

#include "dataset.h"
#include "flow_paths.h"
#include "kimbo_console.h"
#include "network_walks.h"
#include "node_array.h"

namespace kimbo {

template <class Visitor>
void WalkLinks(Console& console, const Dataset& d, NodeArray<std::int32_t>& J, Visitor& visitor) {
  bool cycleReported = false;
  auto downstream = [&](int n, bool& stop) { return DownstreamNode(n, d.Direct(n), d.kx, d.ky, stop); };
  auto zeroLinks = [&](int c) {
    int k = 0;
    FindMainUpstream(c, 0, d, J, k);
    if (k > 2) visitor.zeroLinks(c, k);
  };
  for (const int s : d.Sources) {
    if (s < 1 || s > d.NodeCount) continue;
    visitor.start(s);
    int cur = s;
    float z0 = d.Elevation(s);
    float length = 0.0f;
    int end = 0;   // the end node of the walk's final link
    WalkGuard guard(d.NodeCount);
    for (;;) {
      bool stop = false;
      const int next = downstream(cur, stop);
      if (stop) {
        end = cur;
        break;
      }
      bool nextStops = false;
      downstream(next, nextStops);
      const float step = StepLength(d, cur, d.Direct(cur));
      length += step;
      visitor.step(cur, next, step);
      const bool sameJunction = AbsCode(J(cur)) == AbsCode(J(next));
      if (nextStops && !sameJunction) {
        end = next;
        break;
      }
      if (!guard.step()) {
        if (!cycleReported) CycleWarning(console, next);
        cycleReported = true;
        break;
      }
      if (sameJunction) {
        J(next) = -AbsCode(J(next));   // marked for good, never flipped back
        cur = next;
        continue;
      }
      visitor.link(cur, next, length, z0 - d.Elevation(next));
      length = 0.0f;
      z0 = d.Elevation(next);
      if (J(next) > 0) zeroLinks(next);
      if (J(next) < 0) break;
      J(next) = -AbsCode(J(next));
      cur = next;
    }
    if (end == 0) continue;   // ended at a visited confluence, or stopped on a cycle
    visitor.finalLink(cur, end, length, z0 - d.Elevation(end));
    if (J(end) > 0) zeroLinks(end);
    // Marked for good: a later walk into the same end adds no second set of zero links.
    J(end) = -AbsCode(J(end));
  }
  std::int32_t* v = J.nodes();
  for (int k = 0; k < d.NodeCount; ++k) v[k] = AbsCode(v[k]);
}

// Drop per length; 0 for a link of length 0.
inline float LinkSlope(float drop, float length) { return length == 0.0f ? 0.0f : drop / length; }

}  // namespace kimbo
