// Strahler ordering of the channel network and its stream segments.
#include <algorithm>

#include "flow_paths.h"
#include "network_analysis.h"
#include "network_walks.h"
#include "recordio.h"
#include "stream_run_walk.h"

namespace kimbo {
namespace {

// The lowest and highest order among the channel nodes other than from that drain into n,
// and how many of them carry the highest.
struct TributaryOrders {
  std::int32_t lowest = 1000, highest = 0;
  int atHighest = 0;
};

TributaryOrders OrdersAround(const Dataset& d, const NodeArray<std::int32_t>& order, int n, int from) {
  static constexpr int kDi[8] = {1, 1, 0, -1, -1, -1, 0, 1};
  static constexpr int kDj[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  const int kx = d.kx, ky = d.ky;
  const int i = (n - 1) % kx + 1, j = (n - 1) / kx + 1;
  TributaryOrders r;
  for (int k = 0; k < 8; ++k) {
    const int ni = i + kDi[k], nj = j + kDj[k];
    if (ni < 1 || ni > kx || nj < 1 || nj > ky) continue;
    const int m = (nj - 1) * kx + ni;
    if (m == from || d.Direct(m) <= 0) continue;
    bool stop = false;
    if (DownstreamNode(m, d.Direct(m), kx, ky, stop) != n || stop) continue;
    r.lowest = std::min(r.lowest, order(m));
    if (order(m) > r.highest) {
      r.highest = order(m);
      r.atHighest = 0;
    }
    if (order(m) == r.highest) ++r.atHighest;
  }
  return r;
}

// Orders every node on the sources' walks; returns the highest order. A walk that meets a
// confluence with an unordered tributary stops: the last walk to arrive goes on.
int OrderStreams(Console& console, const Dataset& d, const NodeArray<std::int32_t>& mag, NodeArray<std::int32_t>& order) {
  ClearNodeValues(order, d.NodeCount);
  int highest = 0;
  bool cycleReported = false;
  for (const int s : d.Sources) {
    if (s < 1 || s > d.NodeCount) continue;
    order(s) = 1;
    std::int32_t o = 1;
    int cur = s;
    WalkGuard guard(d.NodeCount);
    for (;;) {
      bool stop = false;
      const int next = DownstreamNode(cur, d.Direct(cur), d.kx, d.ky, stop);
      if (stop) break;
      if (!guard.step()) {
        if (!cycleReported) CycleWarning(console, next);
        cycleReported = true;
        break;
      }
      if (mag(cur) != mag(next)) {
        const TributaryOrders t = OrdersAround(d, order, next, cur);
        if (t.lowest == 0) break;
        if (AbsCode(d.Direct(next)) == kCodeOutlet) {
          o = std::max(t.highest, order(cur));   // no increment where the flow ends
        } else {
          // The order rises where the highest order arrives twice or more, whichever
          // tributary's walk comes last.
          const std::int32_t highest = std::max(t.highest, o);
          const int arriving = (t.highest == highest ? t.atHighest : 0) + (o == highest ? 1 : 0);
          o = arriving >= 2 ? highest + 1 : highest;
        }
      }
      order(next) = o;
      highest = std::max(highest, o);
      cur = next;
    }
  }
  return highest;
}

// The stream segments: the stream runs of each source's walk.
void CollectSegments(Console& console, const Dataset& d, NodeArray<std::int32_t>& order,
                     std::vector<StrahlerSegment>& segments) {
  struct Segments {
    const Dataset& d;
    const NodeArray<std::int32_t>& order;
    std::vector<StrahlerSegment>& segments;
    void run(int cur, int, float length, float drop) { last(cur, length, drop); }
    void last(int cur, float length, float drop) {
      const float area = cur <= d.Area.count() ? static_cast<float>(d.Area(cur)) : 0.0f;
      segments.push_back({AbsCode(order(cur)), length, area, length == 0.0f ? 0.0f : drop / length, drop});
    }
  } visitor{d, order, segments};
  segments.clear();
  WalkStreamRuns(console, d, order, visitor);
}

}  // namespace

void StrahlerStreamAnalysis(KimboState& s, const Dataset& d, bool report) {
  s.console.line(rio::FreeRecord().text(" -- Strahler stream analysis").str());
  if (s.Magnitude.count() < d.NodeCount) s.Magnitude.resize(d.NodeCount);
  s.MaxStrahlerOrder = OrderStreams(s.console, d, s.Magnitude, s.StrahlerOrder);
  CollectSegments(s.console, d, s.StrahlerOrder, s.network.StrahlerSegments);
  if (report) PrintStrahlerReport(s.out, s.network, s.MaxStrahlerOrder, d.AreasDone, d.SourceCount());
}

}  // namespace kimbo
