#include "network_walks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "flow_paths.h"
#include "link_walk.h"

namespace kimbo {
namespace {

bool ValidNode(const Dataset& d, int n) { return n >= 1 && n <= d.NodeCount; }

int Downstream(const Dataset& d, int n, bool& stop) { return DownstreamNode(n, d.Direct(n), d.kx, d.ky, stop); }

// Reports the first cycle of one analysis only.
struct CycleReport {
  Console& console;
  bool reported = false;
  void at(int n) {
    if (!reported) CycleWarning(console, n);
    reported = true;
  }
};

}  // namespace

void ClearNodeValues(NodeArray<std::int32_t>& values, int nodeCount) {
  if (values.count() < nodeCount) values.resize(nodeCount);
  std::fill_n(values.nodes(), nodeCount, 0);
}

float StepLength(const Dataset& d, int n, std::int32_t code) {
  static const float kDiagonal = std::sqrt(1.0f + 1.0f);   // as NodeDistance gives it
  const int ti = (n - 1) % d.kx + 1 + CodeOffsetI[static_cast<std::size_t>(code)];
  if (ti >= 1 && ti <= d.kx) return grid::IsDiagonalCode(code) ? kDiagonal : 1.0f;
  bool stop = false;
  return NodeDistance(d, n, DownstreamNode(n, code, d.kx, d.ky, stop));   // a step across the grid's edge
}

float NodeDistance(const Dataset& d, int a, int b) {
  const int kx = d.kx;
  const float dx = (static_cast<float>((a - 1) % kx + 1) - 0.5f) - (static_cast<float>((b - 1) % kx + 1) - 0.5f);
  const float dy = (static_cast<float>((a - 1) / kx + 1) - 0.5f) - (static_cast<float>((b - 1) / kx + 1) - 0.5f);
  return std::sqrt(dx * dx + dy * dy);
}

namespace {

// Each source counts itself; a node passes its count on once every donor counted in
// pending has. False when some node is left waiting (a donor the sources never reach).
bool PassCounts(const Dataset& d, std::int32_t* pending, std::int32_t* mag) {
  for (const int s : d.Sources)
    if (ValidNode(d, s)) ++mag[s];
  for (const int s : d.Sources) {
    if (!ValidNode(d, s) || pending[s] != 0) continue;
    for (int u = s;;) {
      pending[u] = -1;
      bool stop = false;
      const int t = Downstream(d, u, stop);
      if (stop) break;
      mag[t] += mag[u];
      if (--pending[t] != 0) break;
      u = t;
    }
  }
  for (int n = 1; n <= d.NodeCount; ++n)
    if (pending[n] > 0) return false;
  return true;
}

}  // namespace

void ShreveMagnitudes(Console& console, NetworkState& w, const Dataset& d, NodeArray<std::int32_t>& Magnitude) {
  const int count = d.NodeCount;
  ClearNodeValues(Magnitude, count);
  const auto size = static_cast<std::size_t>(count) + 1;
  w.pending.assign(size, 0);
  std::int32_t* pending = w.pending.data();
  std::int32_t* mag = Magnitude.nodes() - 1;   // indexed by node number

  // Usually every channel donor lies on some source's path: count them all in one sweep.
  for (int n = 1; n <= count; ++n) {
    bool stop = false;
    const int t = Downstream(d, n, stop);
    if (!stop) ++pending[t];
  }
  if (PassCounts(d, pending, mag)) return;

  // Some donors are never reached (a cycle, or channels without a listed source): count
  // only the donors that the sources' walks reach. A walk that meets a node reached before
  // stops there, so this stays linear.
  ClearNodeValues(Magnitude, count);
  w.pending.assign(size, 0);
  w.walkStamp.assign(size, 0);
  pending = w.pending.data();
  std::int32_t* stamp = w.walkStamp.data();
  CycleReport cycle{console};
  int walk = 0;
  for (const int s : d.Sources) {
    if (!ValidNode(d, s)) continue;
    ++walk;
    for (int u = s;;) {
      if (stamp[u] != 0) {
        if (stamp[u] == walk) cycle.at(u);
        break;
      }
      stamp[u] = walk;
      bool stop = false;
      const int t = Downstream(d, u, stop);
      if (stop) break;
      ++pending[t];
      u = t;
    }
  }
  PassCounts(d, pending, mag);
}

int FindMainUpstream(int n, int exclude, const Dataset& d, const NodeArray<std::int32_t>& values, int& count) {
  static constexpr int kDi[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  static constexpr int kDj[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  const int kx = d.kx, ky = d.ky;
  const int i = (n - 1) % kx + 1, j = (n - 1) / kx + 1;
  count = 0;
  int best = 0;
  std::int32_t bestValue = 0;
  for (int k = 0; k < 8; ++k) {
    const int ni = i + kDi[k], nj = j + kDj[k];
    if (ni < 1 || ni > kx || nj < 1 || nj > ky) continue;
    const int m = (nj - 1) * kx + ni;
    if (m == exclude) continue;
    bool stop = false;
    if (Downstream(d, m, stop) != n || stop) continue;
    ++count;
    const std::int32_t v = values(m);
    if (v > 0 && (best == 0 || v > bestValue)) {
      best = m;
      bestValue = v;
    }
  }
  return best;
}

std::int32_t LinkClass(int scheme, int a, int b, const NodeArray<std::int32_t>& V, const NodeArray<std::int32_t>& J) {
  switch (scheme) {
    case kClassNone:
      return 0;
    case kClassTopological:
      return V(a) != 1 ? 3 : V(b) != 2 ? 2 : 1;
    case kClassExteriorInterior:
      return V(a) == 1 ? 1 : 2;
    case kClassJunction:
      return AbsCode(J(a));
    default:
      return scheme > 0 ? V(a) : 0;
  }
}

void BuildLinks(Console& console, std::vector<LinkRecord>& links, const Dataset& d, NodeArray<std::int32_t>& J,
                const NodeArray<std::int32_t>& V, int scheme) {
  struct Classed {
    std::vector<LinkRecord>& links;
    const NodeArray<std::int32_t>& V;
    const NodeArray<std::int32_t>& J;
    int scheme;
    void start(int) {}
    void step(int, int, float) {}
    void link(int cur, int next, float length, float drop) {
      links.push_back({length, drop, LinkSlope(drop, length), LinkClass(scheme, cur, next, V, J)});
    }
    void zeroLinks(int c, int k) {
      for (int z = 2; z < k; ++z) links.push_back({0.0f, 0.0f, 0.0f, LinkClass(scheme, c, c, V, J)});
    }
    void finalLink(int cur, int end, float length, float drop) { link(cur, end, length, drop); }
  } visitor{links, V, J, scheme};
  links.clear();
  WalkLinks(console, d, J, visitor);
}

}  // namespace kimbo
