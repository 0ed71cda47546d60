#include "hack_points.h"

#include <algorithm>

#include "flow_paths.h"

namespace kimbo {
namespace {

// The program's own step lengths: 1.414 for a diagonal code, hillslope nodes' too.
float Step(const Dataset& d, int n) { return AbsCode(d.Direct(n)) >= 10 ? 1.414f : 1.0f; }

// Per node, the longest path from a source over the graph the walks follow: nodes of
// positive Magnitude joined by their absolute codes, so through a node the model left
// hillslope inside a flow path too. Each node is measured once all its donors are, so every
// branch counts, whichever walk reached it first and whether or not a walk went on from
// there. Nodes on a direction cycle keep the longest path that enters them from outside it.
void LongestWalkedPaths(const Dataset& d, const NodeArray<std::int32_t>& Magnitude, HackWork& w) {
  const auto size = static_cast<std::size_t>(d.NodeCount) + 1;
  w.longest.assign(size, 0.0f);
  w.pending.assign(size, 0);
  float* longest = w.longest.data();
  std::int32_t* pending = w.pending.data();
  auto walkedDownstream = [&](int n, bool& stop) {
    stop = true;
    if (Magnitude(n) <= 0) return n;
    const int t = DownstreamNodeAbs(n, d.Direct(n), d.kx, d.ky, stop);
    stop = stop || Magnitude(t) <= 0;
    return t;
  };
  for (int n = 1; n <= d.NodeCount; ++n) {
    bool stop = false;
    const int t = walkedDownstream(n, stop);
    if (!stop) ++pending[t];
  }
  for (int n = 1; n <= d.NodeCount; ++n) {
    if (pending[n] != 0) continue;
    for (int u = n;;) {
      pending[u] = -1;
      bool stop = false;
      const int t = walkedDownstream(u, stop);
      if (stop) break;
      longest[t] = std::max(longest[t], longest[u] + Step(d, u));
      if (--pending[t] != 0) break;
      u = t;
    }
  }
}

}  // namespace

void HackPoints(Console& console, const Dataset& d, NodeArray<std::int32_t>& Magnitude,
                const NodeArray<std::int32_t>& StrahlerOrder, std::vector<HackPoint>& points, HackWork& w) {
  points.clear();
  w.pointExtra.clear();
  const int areaCount = d.Area.count();
  auto store = [&](int n, float extra) {
    points.push_back({0.0f, n <= areaCount ? d.Area(n) : 0, n});
    w.pointExtra.push_back(extra);
  };
  bool cycleReported = false;
  for (const int s : d.Sources) {
    if (s < 1 || s > d.NodeCount) continue;
    bool stepped = false;
    std::int32_t lastOrder = 1, lastMagnitude = 1;
    int cur = s;
    WalkGuard guard(d.NodeCount);
    for (;;) {
      bool stop = false;
      const int next = DownstreamNodeAbs(cur, d.Direct(cur), d.kx, d.ky, stop);
      if (!guard.step()) {
        if (!cycleReported) CycleWarning(console, next);
        cycleReported = true;
        break;
      }
      if (next != cur && Magnitude(next) == lastMagnitude) {
        stepped = true;
        cur = next;
        continue;
      }
      // A source whose first step enters a confluence, and a walk whose next order jumps,
      // store no point (their lengths still reach the confluence through the longest paths).
      if (!stepped || StrahlerOrder(next) > lastOrder + 1) break;
      store(cur, 0.0f);
      if (next == cur) {
        store(cur, Step(d, cur));
        Magnitude(cur) = -AbsCode(Magnitude(cur));   // stays marked if a confluence already was
        break;
      }
      if (Magnitude(next) <= 0) break;
      lastOrder = StrahlerOrder(next);
      lastMagnitude = Magnitude(next);
      Magnitude(next) = -AbsCode(Magnitude(next));
      cur = next;
    }
  }
  std::int32_t* m = Magnitude.nodes();
  for (int k = 0; k < d.NodeCount; ++k) m[k] = AbsCode(m[k]);

  LongestWalkedPaths(d, Magnitude, w);
  for (std::size_t p = 0; p < points.size(); ++p)
    points[p].length = w.longest[static_cast<std::size_t>(points[p].node)] + w.pointExtra[p];
}

}  // namespace kimbo
