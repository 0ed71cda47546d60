// Flow-path lengths of the width functions, their bins, and the source count.
#include "flow_paths.h"
#include "heap_sort.h"
#include "terrain_curves.h"

namespace kimbo {
namespace {

// next[n]: the node a walk goes on to from n, 0 where walks end (no downstream node). A
// direction cycle is cut at the link that closes it. With counted, steps[n] becomes the
// number of steps of n's path (as the walk would count them), else only marks.
void LinkWalks(Console& console, WidthWork& w, const Dataset& d, bool counted) {
  const auto size = static_cast<std::size_t>(d.NodeCount) + 1;
  w.next.assign(size, 0);
  w.step.assign(size, 0.0f);
  for (int n = 1; n <= d.NodeCount; ++n) {
    const std::int32_t c = AbsCode(d.Direct(n));
    bool stop = false;
    const int t = DownstreamNode(n, c, d.kx, d.ky, stop);
    w.next[static_cast<std::size_t>(n)] = stop ? 0 : t;
    w.step[static_cast<std::size_t>(n)] = c >= 10 ? 1.414f : 1.0f;
  }
  // steps: 0 not yet seen, -1 on the path being followed, above 0 done.
  w.steps.assign(size, 0);
  auto at = [](int n) { return static_cast<std::size_t>(n); };
  bool warned = false;
  for (int s = 1; s <= d.NodeCount; ++s) {
    if (w.steps[at(s)] != 0) continue;
    w.stack.clear();
    int u = s;
    while (u != 0 && w.steps[at(u)] == 0) {
      w.steps[at(u)] = -1;
      w.stack.push_back(u);
      u = w.next[at(u)];
    }
    if (u != 0 && w.steps[at(u)] == -1) {
      if (!warned) CycleWarning(console, u);
      warned = true;
      w.next[at(w.stack.back())] = 0;
    }
    // Downstream first: a node's path is its own step and, when the node it goes on to
    // has a downstream node itself, that node's path.
    for (auto k = w.stack.size(); k-- > 0;) {
      const int v = w.stack[k], t = w.next[at(v)];
      w.steps[at(v)] = counted && t != 0 && w.next[at(t)] != 0 ? 1 + w.steps[at(t)] : 1;
    }
  }
}

}  // namespace

int CountSources(WidthWork& w, const Dataset& d) {
  w.flagged.assign(static_cast<std::size_t>(d.NodeCount) + 1, 0);
  for (int n = 1; n <= d.NodeCount; ++n)
    if (AbsCode(d.Direct(n)) == kCodeOutside) w.flagged[static_cast<std::size_t>(n)] = 1;
  for (int n = 1; n <= d.NodeCount; ++n) {
    bool stop = false;
    w.flagged[static_cast<std::size_t>(DownstreamNodeAbs(n, d.Direct(n), d.kx, d.ky, stop))] = 1;
  }
  w.sources.clear();
  for (int n = 1; n <= d.NodeCount; ++n)
    if (!w.flagged[static_cast<std::size_t>(n)]) w.sources.push_back(n);
  return static_cast<int>(w.sources.size());
}

void WidthPathLengths(Console& console, WidthWork& w, const Dataset& d, WidthPaths kind) {
  LinkWalks(console, w, d, kind == WidthPaths::kSteps);
  w.L.clear();
  w.w.clear();
  const std::int32_t* next = w.next.data();
  const float* step = w.step.data();
  for (int n = 1; n <= d.NodeCount; ++n) {
    if (AbsCode(d.Direct(n)) == kCodeOutside) continue;
    if (kind == WidthPaths::kSteps) {
      w.L.push_back(static_cast<float>(w.steps[static_cast<std::size_t>(n)]));
      continue;
    }
    // Summed along the walk, node by node: the single-precision sum depends on its order.
    float length = step[n], last = step[n];
    for (int c = next[n]; c != 0 && next[c] != 0; c = next[c]) {
      length += step[c];
      last = step[c];
    }
    if (!(length > 0.0f)) continue;
    w.L.push_back(length);
    if (kind == WidthPaths::kWeighted) w.w.push_back(last);
  }
  const int count = static_cast<int>(w.L.size());
  if (kind == WidthPaths::kWeighted)
    HeapSortReal1(count, std::span(w.L), std::span(w.w));
  else
    HeapSortReal(count, std::span(w.L));
}

std::vector<WidthBin> WidthBins(const WidthWork& w, int step, int& next) {
  std::vector<WidthBin> bins;
  const bool weighted = !w.w.empty();
  int d = 1, last = 1;
  float weights = 0.0f;   // entries last+1 .. i
  for (int i = 1; i <= static_cast<int>(w.L.size()); ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    if (weighted && i > last) weights += w.w[k];
    if (!(static_cast<float>(d) < w.L[k])) continue;
    bins.push_back({d, i - last, 0.5f * weights});
    d += step;
    last = i;
    weights = 0.0f;
  }
  next = d;
  return bins;
}

}  // namespace kimbo
