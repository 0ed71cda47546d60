// Pit filling on cone-plus-noise surfaces (a hill whose noise leaves many single-node
// pits) of growing size: one filling iteration (pitanal2), and one ModeSoil 3 stage with
// its repeated filling. The "per_node_pass" counter is the time per node and iteration;
// it should stay flat as the grid grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "diranal.h"
#include "pits.h"
#include "soilanal.h"

namespace {

using landrix::Window;

// Builds an n by n grid, n = inner + 2, whose window covers nodes 2 to inner+1 and leaves a
// one-node ring around it, so 250 gives 252 nodes a side and a 250 by 250 window.
struct ConeSurface {
  int n;  // nodes per side, ghost ring included
  Window window;
  landrix::ModelGrids g;

  explicit ConeSurface(int inner) : n(inner + 2), window{2, inner + 1, 2, inner + 1} {
    g.nx = n;
    g.ny = n;
    for (auto* a : {&g.Z, &g.SoilDepth, &g.Area, &g.s0}) a->allocate(1, n, 1, n);
    g.Domain.allocate(1, n, 1, n);
    // Linear congruential steps from a fixed seed, so every run and every size draws the same
    // noise.
    std::uint32_t h = 2024;
    const double mid = 0.5 * (n + 1);
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) {
        h = h * 1664525u + 1013904223u;
        const double r = std::hypot(i - mid, j - mid);
        // The height falls 0.3 per node of distance from the centre, and (h >> 8) / 2^24 lies in
        // [0, 1), so the noise adds up to 2.0. That is far more than the 0.3 step between
        // neighbours, which is why many nodes end up below all their neighbours.
        g.Z(i, j) = 1000.0 - 0.3 * r + 2.0 * ((h >> 8) * (1.0 / 16777216.0));
        const bool inside = i >= window.i1 && i <= window.i2 && j >= window.j1 && j <= window.j2;
        // Nodes inside the window get -1 and ring nodes get 0.
        g.Domain(i, j) = inside ? -1 : 0;
      }
  }
  // Counts only the window's nodes, inner squared, with the product taken in 64 bits.
  std::int64_t nodes() const {
    return static_cast<std::int64_t>(window.i2 - window.i1 + 1) * (window.j2 - window.j1 + 1);
  }
};

// The rate flag multiplies the value by the iteration count and divides by the time, and the
// invert flag flips that into seconds per node and pass. For example, 62500 nodes at 1 pass and 10
// ms an iteration give 1.6e-7 s.
void SetPerNodePass(benchmark::State& state, std::int64_t nodes, double passesPerIteration) {
  state.counters["per_node_pass"] = benchmark::Counter(
      static_cast<double>(nodes) * passesPerIteration,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Pitanal2(benchmark::State& state) {
  ConeSurface s(static_cast<int>(state.range(0)));
  const Window& w = s.window;
  support::DoubleHolder2D z0, z, slope;
  support::IntHolder2D dir;
  // The copy spans the window plus its ring, nodes 1 to n.
  z0.allocate(w.i1 - 1, w.i2 + 1, w.j1 - 1, w.j2 + 1);
  for (int j = w.j1 - 1; j <= w.j2 + 1; ++j)
    for (int i = w.i1 - 1; i <= w.i2 + 1; ++i) z0(i, j) = s.g.Z(i, j);
  z = z0;
  slope.allocate(w.i1, w.i2, w.j1, w.j2);
  dir.allocate(w.i1, w.i2, w.j1, w.j2);
  landrix::DirectionInput in{true, &s.g.Domain, &z0, nullptr, nullptr, w, s.n, s.n};
  landrix::DirectionOutput out{&dir, &slope, 0, false};
  // Directions and slopes are computed once from the unfilled surface and reused by every
  // iteration.
  landrix::SteepestDescentD8(in, out);
  std::int64_t pits = 0;
  for (auto _ : state) {
    // The reset is left out of the timing; restoring z each time gives every iteration the same
    // pits to fill.
    state.PauseTiming();
    std::copy(z0.begin(), z0.end(), z.begin());
    state.ResumeTiming();
    pits = landrix::pitanal2(z, slope, dir, true, s.g.Domain, w).pits;
    benchmark::DoNotOptimize(z.data());
  }
  state.counters["pits"] = static_cast<double>(pits);
  SetPerNodePass(state, s.nodes(), 1.0);
}

void BM_SoilMode3Stage(benchmark::State& state) {
  ConeSurface s(static_cast<int>(state.range(0)));
  const Window& w = s.window;
  landrix::ParameterBlock p;
  p.i(landrix::pn::ModeSoil) = 3;  // no production: the bedrock stays the same surface
  support::DoubleHolder2D erosion, sm;
  erosion.allocate(w.i1, w.i2, w.j1, w.j2);
  sm.allocate(w.i1, w.i2, w.j1, w.j2);
  landrix::BedrockHolders bedrock;
  landrix::FixedPoints fixed;
  landrix::ResetSoilFirstCallFlags();
  int passes = 0;
  for (auto _ : state) {
    landrix::LANDRIX_SOILANAL(s.g, s.g.Z, s.g.Z, true, 1.0, w, p, erosion, fixed, sm, bedrock);
    // Only the last iteration's pass count is kept and used as the per-iteration multiplier.
    passes = landrix::SoilState().lastFill.passes;
    benchmark::DoNotOptimize(bedrock.BedRockArea.data());
  }
  state.counters["passes"] = passes;
  SetPerNodePass(state, s.nodes(), passes);
}

}  // namespace

// Each size doubles the side, so the node count grows fourfold from step to step.
BENCHMARK(BM_Pitanal2)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoilMode3Stage)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
