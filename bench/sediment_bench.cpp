// One stage of the default sediment solver on a 1000 x 1000 surface: the diffusion term,
// the solver itself, and the power functions it evaluates per node for comparison.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "areas.h"
#include "diranal.h"
#include "solvers.h"

namespace {

using namespace landrix;

// The drainage bench's tilted, rippled plane, with D8 directions and areas, the default
// parameters' area and slope terms and a uniform erodibility.
struct Stage {
  ModelGrids g;
  Window w;
  FixedPoints fixed;
  RegionList regions;
  RunFlags flags;
  ParameterBlock p = DefaultParameters();
  Grid<double> Sed, ZStart, Erode_b1, UpliftInc, AreaTerm2;
  support::DoubleHolder2D erosion, potErosion;
  // The stage is declared after the grids it is given, so in member order those grids are already
  // constructed when it is built.
  SedimentStage stage{Sed, ZStart, Erode_b1, UpliftInc, erosion, potErosion, 0.0, 0.25, 0};

  // Detachment is off, the top-layer factor is 1, and the sediment term does nothing, so the
  // solver runs with no layer effects.
  struct NoLayers : SedimentLayers {
    bool DetachmentOn() const override { return false; }
    double TopLayerDetachment(int, int) const override { return 1.0; }
    void SedimentTerm(Grid<double>&, support::DoubleHolder2D&, const Grid<std::int32_t>&, const Grid<std::int32_t>&,
                      const Window&) const override {}
  } layers;

  explicit Stage(int k) {
    // Stores the float rounding of 0.01, not the double 0.01.
    p.r(pn::dZ) = double(0.01f);
    // With k = 1000 the grid has 1001 nodes a side and the window 2 to 1000 holds 999 by 999
    // nodes, the count SetNodes reports.
    const int n = k + 1;
    g.nx = g.ny = n;
    for (auto* a : {&g.Z, &g.Y, &g.s0, &g.Area, &g.cDepth, &g.DirWeights, &g.Dsed, &g.dZdX2, &g.Discharge,
                    &g.DischargeM1, &g.Erode_m1, &g.Erode_n1, &Sed, &ZStart, &Erode_b1, &UpliftInc, &AreaTerm2})
      a->allocate(1, n, 1, n);
    for (auto* a : {&g.Direct, &g.Domain, &g.DirectDinf, &g.Region}) a->allocate(1, n, 1, n);
    w = {2, k, 2, k};
    for (int j = 1; j <= n; ++j) {
      for (int i = 1; i <= n; ++i) {
        // A plane rising 0.02 per column and 0.013 per row, with ripples of up to 0.8 on top.
        g.Z(i, j) = 0.02 * i + 0.013 * j + 0.6 * std::sin(0.37 * i) * std::cos(0.23 * j) +
                    0.2 * std::sin(0.11 * (i + 2 * j));
        // Directions start unset before the direction analysis fills them.
        g.Direct(i, j) = kDirNone;
        g.Domain(i, j) = i >= 2 && i <= k && j >= 2 && j <= k ? -1 : 0;
        g.Region(i, j) = -1;
      }
    }
    // The single fixed point sits at the window's first node, the low corner of the tilt.
    fixed.NFixed = 1;
    fixed.FixedI[0] = 2;
    fixed.FixedJ[0] = 2;
    bool changed = false;
    std::int32_t pits = 0;
    LANDRIX_DIRANAL(g, w, true, fixed, p, changed, pits);
    std::int32_t status = 0;
    // Areas are computed on the grids just given their directions.
    AreaAnalysis(g, status, true, w, InflowList{}, p);
    const double b3 = p.r(pn::b3), m3 = p.r(pn::m3);
    for (int j = 1; j <= n; ++j) {
      for (int i = 1; i <= n; ++i) {
        // Discharge is Area^m3 times b3; for example, area 100 with m3 = 0.5 and b3 = 1 gives 10.
        g.Discharge(i, j) = std::pow(g.Area(i, j), m3) * b3;
        g.Erode_m1(i, j) = p.r(pn::m1);
        g.Erode_n1(i, j) = p.r(pn::n1);
        Erode_b1(i, j) = p.r(pn::b1);
      }
    }
    erosion.allocate(w.i1, w.i2, w.j1, w.j2);
    potErosion.allocate(w.i1, w.i2, w.j1, w.j2);
  }
  SolverSettings Settings() const { return {p, flags, w, fixed, 0.0, AreaTerm2, {}}; }
};

constexpr int kSide = 1000;

void SetNodes(benchmark::State& state) {
  // Reports the window's 999 x 999 nodes for each iteration, so the rate is nodes per second.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSide - 1) * (kSide - 1));
}

void BM_DiffusionTerm(benchmark::State& state) {
  Stage s(kSide);
  for (auto _ : state) {
    SedCapacityTerm(s.g.dZdX2, s.g, s.stage.dt, s.w, s.flags, s.p);
    benchmark::DoNotOptimize(s.g.dZdX2.data());
  }
  SetNodes(state);
}

void BM_DefaultSolver(benchmark::State& state) {
  Stage s(kSide);
  // The diffusion term is computed once outside the loop, so the timing covers only the solver.
  SedCapacityTerm(s.g.dZdX2, s.g, s.stage.dt, s.w, s.flags, s.p);
  for (auto _ : state) {
    SedSolver4(s.stage, s.g.Dsed, s.g, s.Settings(), s.layers);
    benchmark::DoNotOptimize(s.Sed.data());
  }
  SetNodes(state);
}

// The three powers the default solver takes per node (area term, slope term and the
// implicit update), alone, for comparison with the whole solver.
void BM_DefaultSolverPowers(benchmark::State& state) {
  Stage s(kSide);
  for (auto _ : state) {
    double sum = 0.0;
    for (int j = s.w.j1; j <= s.w.j2; ++j) {
      for (int i = s.w.i1; i <= s.w.i2; ++i) {
        const double n = s.g.Erode_n1(i, j);
        sum += std::pow(s.g.Discharge(i, j), s.g.Erode_m1(i, j)) * std::pow(s.g.s0(i, j), n) +
               std::pow(1.0 / (1.0 + 0.1 * s.g.s0(i, j)), 1.0 / (n - 1.0));
      }
    }
    // Passing the sum on keeps the compiler from dropping the pow calls.
    benchmark::DoNotOptimize(sum);
  }
  SetNodes(state);
}

}  // namespace

BENCHMARK(BM_DiffusionTerm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultSolver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultSolverPowers)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
