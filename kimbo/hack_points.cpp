#include "hack_points.h"

#include <algorithm>

#include "flow_paths.h"

namespace kimbo {
namespace {

// The program's own step lengths: 1.414 for a diagonal code.
float Step(const Dataset& d, int n) { return d.Direct(n) >= 10 ? 1.414f : 1.0f; }

// Hack's main stream is the longest path to a point: where several walks reach one
// confluence (or one pit or outlet) the walk that goes on carries the longest of their
// lengths, not the first one's. The links are measured again in flow order, each from the
// longest length arriving at its start, with the same sums as the walk.
void CarryLongest(const Dataset& d, HackWork& w) {
  for (const HackLink& link : w.links)
    if (link.arrival > 0 && w.linkFrom[static_cast<std::size_t>(link.arrival)] >= 0)
      ++w.links[static_cast<std::size_t>(w.linkFrom[static_cast<std::size_t>(link.arrival)])].pending;
  w.ready.clear();
  for (std::size_t k = 0; k < w.links.size(); ++k)
    if (w.links[k].pending == 0) w.ready.push_back(static_cast<std::int32_t>(k));
  while (!w.ready.empty()) {
    HackLink& link = w.links[static_cast<std::size_t>(w.ready.back())];
    w.ready.pop_back();
    float length = link.fromSource ? 0.0f : link.longestIn;
    int cur = link.start;
    for (int k = 0; k < link.steps; ++k) {
      bool stop = false;
      length += Step(d, cur);
      cur = DownstreamNodeAbs(cur, d.Direct(cur), d.kx, d.ky, stop);
    }
    link.length = length;
    if (link.arrival <= 0) continue;
    const std::int32_t next = w.linkFrom[static_cast<std::size_t>(link.arrival)];
    if (next < 0) continue;
    HackLink& on = w.links[static_cast<std::size_t>(next)];
    on.longestIn = std::max(on.longestIn, length);
    if (--on.pending == 0) w.ready.push_back(next);
  }
}

}  // namespace

void HackPoints(Console& console, const Dataset& d, NodeArray<std::int32_t>& Magnitude,
                const NodeArray<std::int32_t>& StrahlerOrder, std::vector<HackPoint>& points, HackWork& w) {
  points.clear();
  w.links.clear();
  w.pointLink.clear();
  w.pointExtra.clear();
  w.linkFrom.assign(static_cast<std::size_t>(d.NodeCount) + 1, -1);
  const int areaCount = d.Area.count();
  auto area = [&](int n) { return n <= areaCount ? d.Area(n) : 0; };
  auto store = [&](float length, int n, float extra) {
    points.push_back({length + extra, area(n)});
    w.pointLink.push_back(static_cast<std::int32_t>(w.links.size() - 1));
    w.pointExtra.push_back(extra);
    w.links.back().length = length;
  };
  bool cycleReported = false;
  for (const int s : d.Sources) {
    if (s < 1 || s > d.NodeCount) continue;
    float length = 0.0f;
    std::int32_t lastOrder = 1, lastMagnitude = 1;
    int cur = s;
    w.links.push_back({.start = s, .fromSource = true});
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
        length += Step(d, cur);
        ++w.links.back().steps;
        cur = next;
        continue;
      }
      if (length == 0.0f || StrahlerOrder(next) > lastOrder + 1) break;
      store(length, cur, 0.0f);
      if (next == cur) {
        store(length, cur, Step(d, cur));
        Magnitude(cur) = -AbsCode(Magnitude(cur));   // stays marked if a confluence already was
        break;
      }
      w.links.back().arrival = next;
      if (Magnitude(next) <= 0) break;
      lastOrder = StrahlerOrder(next);
      lastMagnitude = Magnitude(next);
      Magnitude(next) = -AbsCode(Magnitude(next));
      w.linkFrom[static_cast<std::size_t>(next)] = static_cast<std::int32_t>(w.links.size());
      w.links.push_back({.start = next});
      cur = next;
    }
  }
  std::int32_t* m = Magnitude.nodes();
  for (int k = 0; k < d.NodeCount; ++k) m[k] = AbsCode(m[k]);

  CarryLongest(d, w);
  for (std::size_t p = 0; p < points.size(); ++p)
    points[p].length = w.links[static_cast<std::size_t>(w.pointLink[p])].length + w.pointExtra[p];
}

}  // namespace kimbo
