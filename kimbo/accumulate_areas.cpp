// The area analysis, defined as Jacobi sweeps (each node 1 + the previous areas of its
// donors, until nothing changes). On a flow tree whose longest path has L nodes that is
// the upstream node count after L + 1 sweeps, which one pass in upstream order gives
// directly; cycles and paths too long for the sweep limit keep the sweeps.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "area_analysis.h"
#include "flow_paths.h"
#include "kimbo_limits.h"
#include "program_end.h"
#include "recordio.h"

namespace kimbo {
namespace {

// Node-number step of each flow code on a grid of kx columns.
std::array<int, 15> CodeSteps(int kx) {
  std::array<int, 15> step{};
  for (std::size_t c = 0; c < step.size(); ++c) step[c] = CodeOffsetI[c] + kx * CodeOffsetJ[c];
  return step;
}

// The flow code of each swept node (i, j >= 2) whose target is another swept node, and
// the donors of each node; 0 for none (targets off the grid or on the first row or
// column keep nothing).
void BuildSteps(const Dataset& d, std::vector<AreaModuleState::Step>& steps) {
  const int kx = d.kx, ky = d.ky;
  const std::array<int, 15> step = CodeSteps(kx);
  steps.assign(static_cast<std::size_t>(d.NodeCount) + 1, AreaModuleState::Step{0, 0, 1});
  for (int j = 2; j <= ky; ++j) {
    for (int i = 2; i <= kx; ++i) {
      const int n = (j - 1) * kx + i;
      const std::int32_t c = AbsCode(d.Direct(n));
      if (!IsFlowCode(c)) continue;
      const int ti = i + CodeOffsetI[static_cast<std::size_t>(c)];
      const int tj = j + CodeOffsetJ[static_cast<std::size_t>(c)];
      if (ti < 2 || ti > kx || tj < 2 || tj > ky) continue;
      steps[static_cast<std::size_t>(n)].code = static_cast<std::int8_t>(c);
      ++steps[static_cast<std::size_t>(n + step[static_cast<std::size_t>(c)])].pending;
    }
  }
}

// The sweeps as defined; only reached for cycles and over-long paths.
bool Sweep(AreaModuleState& w, const Dataset& d, NodeArray<std::int32_t>& area) {
  const int kx = d.kx, ky = d.ky;
  const std::array<int, 15> step = CodeSteps(kx);
  const auto size = static_cast<std::size_t>(d.NodeCount) + 1;
  w.previous.assign(size, 0);
  w.sweep.assign(size, 0);
  for (int s = 1;; ++s) {
    for (int j = 2; j <= ky; ++j)
      for (int i = 2; i <= kx; ++i) w.sweep[static_cast<std::size_t>((j - 1) * kx + i)] = 1;
    for (int j = 2; j <= ky; ++j)
      for (int i = 2; i <= kx; ++i) {
        const auto n = static_cast<std::size_t>((j - 1) * kx + i);
        if (const int c = w.steps[n].code) w.sweep[n + static_cast<std::size_t>(step[static_cast<std::size_t>(c)])] += w.previous[n];
      }
    std::int64_t change = 0;
    for (int j = 2; j <= ky; ++j)
      for (int i = 2; i <= kx; ++i) {
        const auto n = static_cast<std::size_t>((j - 1) * kx + i);
        change = std::max<std::int64_t>(change, std::llabs(w.sweep[n] - w.previous[n]));
        w.previous[n] = w.sweep[n];
      }
    if (s > MaxAreaSweeps || change == 0) {
      for (int n = 1; n <= d.NodeCount; ++n)
        area(n) = static_cast<std::int32_t>(std::min<std::int64_t>(w.previous[static_cast<std::size_t>(n)], INT32_MAX));
      return s <= MaxAreaSweeps;
    }
  }
}

}  // namespace

bool AccumulateAreasCore(AreaModuleState& w, const Dataset& d, NodeArray<std::int32_t>& area) {
  const int kx = d.kx, ky = d.ky;
  area.assign(d.NodeCount, 0);
  if (kx < 2 || ky < 2) return true;
  BuildSteps(d, w.steps);
  const std::array<int, 15> step = CodeSteps(kx);
  AreaModuleState::Step* node = w.steps.data();
  std::int32_t* a = area.nodes() - 1;   // indexed by node number

  // Walk down from every node nothing drains into; a node passes its area on once the
  // last of its donors has arrived.
  long long passed = 0;
  int longest = 0;
  for (int j = 2; j <= ky; ++j) {
    for (int i = 2; i <= kx; ++i) {
      int n = (j - 1) * kx + i;
      if (node[n].pending != 0) continue;
      a[n] = 1;
      for (;;) {
        ++passed;
        AreaModuleState::Step& u = node[n];
        u.pending = -1;   // passed on: not a walk start when the scan reaches it
        longest = std::max<int>(longest, u.height);
        if (u.code == 0) break;
        const int t = n + step[static_cast<std::size_t>(u.code)];
        AreaModuleState::Step& v = node[t];
        a[t] += a[n];
        v.height = static_cast<std::uint16_t>(std::max<int>(v.height, std::min<int>(u.height + 1, MaxAreaSweeps)));
        if (--v.pending != 0) break;
        a[t] += 1;
        n = t;
      }
    }
  }
  const long long swept = static_cast<long long>(kx - 1) * (ky - 1);
  // Settled after `longest` sweeps and seen to be one sweep later, within the limit.
  if (passed == swept && longest < MaxAreaSweeps) return true;
  return Sweep(w, d, area);
}

void RequireAreaGridSize(Console& console, const Dataset& d) {
  if (d.kx <= MaxAreaGridSide && d.ky <= MaxAreaGridSide) return;
  console.line(rio::FreeRecord().text("gridsize kx,ky exceeds temp data storage ").i(MaxAreaGridSide).str());
  EndAfterError();
}

void AccumulateAreas(Console& console, AreaModuleState& work, Dataset& d) {
  console.line(rio::FreeRecord().text(" -- Area analysis").str());
  RequireAreaGridSize(console, d);
  d.AreasDone = AccumulateAreasCore(work, d, d.Area);
  if (!d.AreasDone)
    console.line(rio::FreeRecord().text(" No Loops exceeded  ").i(MaxAreaSweeps).text(" in area analysis").str());
}

}  // namespace kimbo
