// Directions (steepest descent and D-infinity) and drainage areas on generated surfaces of
// growing size. Time per node should stay flat as the grid grows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "areas.h"
#include "diranal.h"

namespace {

using landrix::ModelGrids;
using landrix::Window;

// A tilted plane with a smooth two-wave roughness: long flow paths, pits and ridges.
struct Surface {
  ModelGrids g;
  Window window;
  landrix::FixedPoints fixed;
  landrix::ParameterBlock sim;

  explicit Surface(int k) {
    const int n = k + 1;
    g.nx = n;
    g.ny = n;
    for (auto* a : {&g.Z, &g.Y, &g.s0, &g.Area, &g.cDepth, &g.DirWeights}) a->allocate(1, n, 1, n);
    for (auto* a : {&g.Direct, &g.Domain, &g.DirectDinf}) a->allocate(1, n, 1, n);
    window = {2, k, 2, k};
    for (int j = 1; j <= n; ++j) {
      for (int i = 1; i <= n; ++i) {
        g.Z(i, j) = 0.02 * i + 0.013 * j + 0.6 * std::sin(0.37 * i) * std::cos(0.23 * j) +
                    0.2 * std::sin(0.11 * (i + 2 * j));
        g.Direct(i, j) = landrix::kDirNone;
        const bool inside = i >= 2 && i <= k && j >= 2 && j <= k;
        g.Domain(i, j) = inside ? -1 : 0;
      }
    }
    fixed.NFixed = 1;
    fixed.FixedI[0] = 2;
    fixed.FixedJ[0] = 2;
  }

  void Directions(int modeDir) {
    sim.i(landrix::pn::ModeDir) = modeDir;
    bool changed = false;
    std::int32_t pits = 0;
    landrix::LANDRIX_DIRANAL(g, window, true, fixed, sim, changed, pits);
  }
};

void SetNodes(benchmark::State& state, int k) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(k - 1) * (k - 1));
}

void BM_DirectionsD8(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  Surface s(k);
  for (auto _ : state) {
    s.Directions(0);
    benchmark::DoNotOptimize(s.g.Direct.data());
  }
  SetNodes(state, k);
}

void BM_DirectionsDinf(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  Surface s(k);
  for (auto _ : state) {
    s.Directions(7);
    benchmark::DoNotOptimize(s.g.DirectDinf.data());
  }
  SetNodes(state, k);
}

void BM_AreasD8(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  Surface s(k);
  s.Directions(0);
  std::int32_t status = 0;
  for (auto _ : state) {
    landrix::AreaRecursive(s.g.Area, s.g.Direct, s.g.Domain, status, true, s.window);
    benchmark::DoNotOptimize(s.g.Area.data());
  }
  SetNodes(state, k);
}

void BM_AreasWeighted(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  Surface s(k);
  s.Directions(7);
  std::int32_t status = 0;
  for (auto _ : state) {
    landrix::AreaWeighted(s.g.Area, s.g.Direct, s.g.DirectDinf, s.g.DirWeights, s.g.Domain, status, true,
                          s.window);
    benchmark::DoNotOptimize(s.g.Area.data());
  }
  SetNodes(state, k);
}

// The donor-count walk (area mode 1, bedrock areas) follows each path in the order its sums
// require; it prepares rows just ahead of the walks so that its steps find them cached.
void BM_AreasDonorCount(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  Surface s(k);
  s.Directions(0);
  const landrix::InflowList none;
  for (auto _ : state) {
    landrix::AreaByDonorCount(s.g.Area, s.g.Direct, s.g.Domain, true, s.window, none);
    benchmark::DoNotOptimize(s.g.Area.data());
  }
  SetNodes(state, k);
}

#define SIZES Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_DirectionsD8)->SIZES;
BENCHMARK(BM_DirectionsDinf)->SIZES;
BENCHMARK(BM_AreasD8)->SIZES;
BENCHMARK(BM_AreasWeighted)->SIZES;
BENCHMARK(BM_AreasDonorCount)->SIZES;

}  // namespace

BENCHMARK_MAIN();
