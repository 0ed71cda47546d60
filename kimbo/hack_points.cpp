#include "hack_points.h"

#include "flow_paths.h"

namespace kimbo {

void HackPoints(Console& console, const Dataset& d, NodeArray<std::int32_t>& Magnitude,
                const NodeArray<std::int32_t>& StrahlerOrder, std::vector<HackPoint>& points) {
  points.clear();
  const int areaCount = d.Area.count();
  auto area = [&](int n) { return n <= areaCount ? d.Area(n) : 0; };
  // The program's own step lengths: 1.414 for a diagonal code.
  auto step = [&](int n) { return d.Direct(n) >= 10 ? 1.414f : 1.0f; };
  bool cycleReported = false;
  for (const int s : d.Sources) {
    if (s < 1 || s > d.NodeCount) continue;
    float length = 0.0f;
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
        length += step(cur);
        cur = next;
        continue;
      }
      if (length == 0.0f || StrahlerOrder(next) > lastOrder + 1) break;
      points.push_back({length, area(cur)});
      if (next == cur) {
        points.push_back({length + step(cur), area(cur)});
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
}

}  // namespace kimbo
