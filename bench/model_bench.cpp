// The model's stage, component by component, on generated surfaces, and one whole default
// sub-step through the time-stepping driver. Counters:
//   ns_per_node      time per node of the window (per sub-step, per filling pass);
//   work_B_per_node  heap a component's first call adds at its peak (its work arrays);
//   heap_B_per_node  peak heap of a whole run (model grids, driver copies, work arrays);
//   MB_per_s         restart text written or read.
// Sizes 250 and 1000 run by default; LANDRIX_BENCH_LARGE=1 adds 4000 (and 7000 for the
// per-component benchmarks).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "areas.h"
#include "bench_memory.h"
#include "channel_model.h"
#include "compute.h"
#include "console.h"
#include "diranal.h"
#include "elevation_update.h"
#include "finite_values.h"
#include "first_call_flags.h"
#include "layers.h"
#include "output_options.h"
#include "physical_parameters.h"
#include "pits.h"
#include "process_state.h"
#include "transport_state.h"
#include "restart_read.h"
#include "restart_write.h"
#include "sedanal.h"
#include "soilanal.h"
#include "stage_routines.h"
#include "starting_surface.h"

namespace {

using namespace landrix;

enum class Kind { Cone, NoisyCone, Plane };
const char* KindName(Kind k) { return k == Kind::Cone ? "cone" : k == Kind::NoisyCone ? "noisycone" : "plane"; }

// A reproducible noise value in [0, 1) per node.
double Noise(int i, int j) {
  std::uint32_t h = static_cast<std::uint32_t>(i) * 73856093u ^ static_cast<std::uint32_t>(j) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return (h >> 8) * (1.0 / 16777216.0);
}

// The model's state on a k x k generated surface, allocated as the main program does, with
// the outlet at (2, 2). The cone falls towards the outlet corner; the noisy cone's noise
// leaves many pits; the plane tilts towards the outlet.
struct Model {
  int k;
  Kind kind;
  ModelGrids g;
  Grid<double> SoilZ;
  Window w;
  FixedPoints fixed;
  RunFlags flags;
  RegionList regions;
  InflowList inflow;
  ParameterBlock p = DefaultParameters();

  Model(int kIn, Kind kindIn, int modeDir, int modeSoil = 0) : k(kIn), kind(kindIn) {
    const std::size_t before = bench::LiveBytes();
    bench::ResetPeak();
    p.i(pn::Domain_X) = k;
    p.i(pn::Domain_Y) = k;
    p.i(pn::ModeDir) = modeDir;
    p.i(pn::ModeSoil) = modeSoil;
    p.r(pn::dZ) = double(0.01f);
    ModelParameters() = p;
    AllocateMaskGrids(g, k + 1, k + 1);
    DomainWithoutBoundaryFile(g, k, k, w);
    AllocateModelGrids(g, k + 1, k + 1, modeDir);
    SoilZ.allocate(1, k + 1, 1, k + 1);
    fixed.NFixed = 1;
    fixed.FixedI[0] = 2;
    fixed.FixedJ[0] = 2;
    for (int j = 1; j <= k + 1; ++j)
      for (int i = 1; i <= k + 1; ++i) {
        const double r = std::hypot(i - 2.0, j - 2.0);
        const double n = Noise(i, j);
        g.Z(i, j) = kind == Kind::Cone        ? 10.0 + 0.01 * r + 0.002 * n
                    : kind == Kind::NoisyCone ? 10.0 + 0.001 * r + 0.05 * n
                                              : 10.0 + 0.01 * i + 0.007 * j + 0.005 * n;
        g.SoilDepth(i, j) = modeSoil != 0 ? 1.0 : 0.0;
      }
    gridBytes = bench::LiveBytes() - before;
  }
  std::size_t gridBytes = 0;
  double windowNodes() const { return double(w.i2 - w.i1 + 1) * double(w.j2 - w.j1 + 1); }
  double gridNodes() const { return double(k + 1) * double(k + 1); }

  void Directions() {
    bool changed = false;
    std::int32_t pits = 0;
    LANDRIX_DIRANAL(g, w, flags.UseDomain, fixed, p, changed, pits);
  }
  void Areas(int mode) {
    std::int32_t status = 0;
    if (mode == 1) AreaByDonorCount(g.Area, g.Direct, g.Domain, true, w, inflow);
    if (mode == 2) AreaRecursive(g.Area, g.Direct, g.Domain, status, true, w);
    if (mode == 3) AreaWeighted(g.Area, g.Direct, g.DirectDinf, g.DirWeights, g.Domain, status, true, w);
  }
};

// Work arrays are kept between calls, so only the first run of a benchmark sees them
// allocated: its figure is kept for the later runs.
std::string g_running;  // name and size of the running benchmark

void KeepWorkBytes(benchmark::State& state, double perNode) {
  static std::map<std::string, double> seen;
  double& kept = seen[g_running];
  kept = std::max(kept, perNode);
  state.counters["work_B_per_node"] = kept;
}

// Runs `body` once untimed (first-call work arrays), reports what it kept, then times it.
void TimeComponent(benchmark::State& state, Model& m, const std::function<void()>& body) {
  const std::size_t before = bench::LiveBytes();
  bench::ResetPeak();
  body();
  KeepWorkBytes(state, double(bench::PeakBytes() - before) / m.gridNodes());
  for (auto _ : state) {
    body();
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_node"] = benchmark::Counter(
      m.windowNodes() * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct Quiet {
  std::string sink;
  Quiet() { support::CaptureConsole(&sink); }
  ~Quiet() { support::RestoreConsole(); }
};

void BM_Channel(benchmark::State& state, Kind kind) {
  Model m(int(state.range(0)), kind, 0);
  m.Directions();
  m.Areas(2);
  TimeComponent(state, m, [&] { ChannelModel(m.g, m.flags, m.w, m.p); });
}

void BM_Directions(benchmark::State& state, Kind kind, int modeDir) {
  Model m(int(state.range(0)), kind, modeDir);
  TimeComponent(state, m, [&] { m.Directions(); });
}

void BM_Areas(benchmark::State& state, Kind kind, int mode) {
  Model m(int(state.range(0)), kind, mode == 3 ? 7 : 0);
  m.Directions();
  AreaState() = AreaModuleState{};  // the modes share work arrays: count each mode's own
  TimeComponent(state, m, [&] { m.Areas(mode); });
}

// One sediment stage: process models (erosion, runoff, uplift) and the default solver.
struct SedimentParts {
  Grid<double> ZStart, Erode_b1, UpliftInc;
  support::DoubleHolder2D erosion, potErosion;
  explicit SedimentParts(const Model& m) {
    for (auto* a : {&ZStart, &Erode_b1, &UpliftInc}) a->allocate(1, m.k + 1, 1, m.k + 1);
    std::copy(m.g.Z.begin(), m.g.Z.end(), ZStart.begin());
    erosion.allocate(m.w.i1, m.w.i2, m.w.j1, m.w.j2);
    potErosion.allocate(m.w.i1, m.w.i2, m.w.j1, m.w.j2);
  }
};

void BM_SedimentStage(benchmark::State& state, Kind kind) {
  Model m(int(state.range(0)), kind, 0);
  m.Directions();
  m.Areas(2);
  SedimentParts parts(m);
  SedimentStage stage{m.g.Sed, parts.ZStart, parts.Erode_b1, parts.UpliftInc, parts.erosion, parts.potErosion,
                      0.0, 0.125, 0};
  SedimentTotals totals;
  bool changed = true;
  // Each benchmark builds a new model: the stage must read its parameters again.
  ResetProcessFirstCallFlags();
  ResetSedimentFirstCallFlags();
  TimeComponent(state, m, [&] {
    LANDRIX_SEDANAL(stage, totals, m.g, changed, m.fixed, m.regions, m.inflow, m.flags, m.w, m.p);
  });
}

void BM_SoilStage(benchmark::State& state, Kind kind, int modeSoil) {
  Model m(int(state.range(0)), kind, 0, modeSoil);
  m.Directions();
  m.Areas(2);
  support::DoubleHolder2D erosion, sm;
  erosion.allocate(m.w.i1, m.w.i2, m.w.j1, m.w.j2);
  sm.allocate(m.w.i1, m.w.i2, m.w.j1, m.w.j2);
  erosion.fill(-1e-4);
  BedrockHolders bedrock;
  ResetSoilFirstCallFlags();
  TimeComponent(state, m, [&] {
    LANDRIX_SOILANAL(m.g, m.g.Sed, m.SoilZ, true, 0.125, m.w, m.p, erosion, m.fixed, sm, bedrock);
  });
  if (modeSoil == 3) state.counters["passes"] = SoilState().lastFill.passes;
}

void BM_ElevationUpdate(benchmark::State& state, Kind kind) {
  Model m(int(state.range(0)), kind, 0);
  m.Directions();
  m.Areas(2);
  m.g.Sed.fill(0.0);  // Z stays the same surface from call to call
  ResetFiniteFirstCallFlags();
  TimeComponent(state, m, [&] { LANDRIX_Finite(true, 1.0, 0.125, m.g, m.g.Y, m.g.Sed, m.w, m.flags, m.p); });
}

// The driver's end-of-iteration check that elevations and both stages' changes are finite:
// three branch-free passes over the window (ns_per_node is for all three).
void BM_FiniteCheck(benchmark::State& state, Kind kind) {
  Model m(int(state.range(0)), kind, 0);
  Grid<double> corrector = m.g.Sed;
  bool finite = true;
  TimeComponent(state, m, [&] {
    finite = WindowFinite(m.g.Z, m.w) && WindowFinite(m.g.Sed, m.w) && WindowFinite(corrector, m.w);
    benchmark::DoNotOptimize(finite);
  });
  if (!finite) state.SkipWithError("surface not finite");
}

void BM_PredictorCorrectorAverage(benchmark::State& state, Kind kind) {
  Model m(int(state.range(0)), kind, 0);
  SubStepCopies copies;
  for (auto* a : {&copies.ZSaved, &copies.YSaved, &copies.SoilDepthSaved, &copies.SedCorrector})
    a->allocate(1, m.k + 1, 1, m.k + 1);
  std::copy(m.g.Z.begin(), m.g.Z.end(), copies.ZSaved.begin());
  support::DoubleHolder2D erosion, erosionC;
  erosion.allocate(m.w.i1, m.w.i2, m.w.j1, m.w.j2);
  erosionC.allocate(m.w.i1, m.w.i2, m.w.j1, m.w.j2);
  StageTotals first, second;
  StageAverages averages;
  TimeComponent(state, m, [&] {
    PredictorCorrectorAverage(m.g, m.SoilZ, copies, erosion, erosionC, first, second, averages, m.w, m.flags);
  });
}

// One filling pass of pitanal2 on the surface's D8 directions and slopes.
void BM_Pitanal2(benchmark::State& state, Kind kind) {
  Model m(int(state.range(0)), kind, 0);
  const Window& w = m.w;
  support::DoubleHolder2D z0, z, slope;
  support::IntHolder2D dir;
  z0.allocate(w.i1 - 1, w.i2 + 1, w.j1 - 1, w.j2 + 1);
  for (int j = w.j1 - 1; j <= w.j2 + 1; ++j)
    for (int i = w.i1 - 1; i <= w.i2 + 1; ++i) z0(i, j) = m.g.Z(i, j);
  z = z0;
  slope.allocate(w.i1, w.i2, w.j1, w.j2);
  dir.allocate(w.i1, w.i2, w.j1, w.j2);
  DirectionInput in{true, &m.g.Domain, &z0, nullptr, nullptr, w, m.k + 1, m.k + 1};
  DirectionOutput out{&dir, &slope, 0, false};
  SteepestDescentD8(in, out);
  std::int64_t pits = 0;
  const std::size_t before = bench::LiveBytes();
  bench::ResetPeak();
  pits = pitanal2(z, slope, dir, true, m.g.Domain, w).pits;
  KeepWorkBytes(state, double(bench::PeakBytes() - before) / m.gridNodes());
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(z0.begin(), z0.end(), z.begin());
    state.ResumeTiming();
    pits = pitanal2(z, slope, dir, true, m.g.Domain, w).pits;
    benchmark::DoNotOptimize(z.data());
  }
  state.counters["pits"] = double(pits);
  state.counters["ns_per_node"] = benchmark::Counter(
      m.windowNodes() * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A whole run of one iteration of 8 sub-steps (fixed step 1/8) with the default modes, as
// the main program starts it; ns_per_node is per sub-step (the run's set-up stage adds
// about 1/16 to it). The peak heap covers every grid of the run. With `adaptive` the year
// is the adaptive step's (its first year, with the check of the datum the count is
// measured against): the peak is the same as the fixed step's on a surface far above its
// datum, which no check copies; ns_per_node is then per node of the whole year, whose
// count the erodibility sets.
void BM_DefaultSubStep(benchmark::State& state, Kind kind, bool adaptive = false) {
  const int kSubSteps = adaptive ? 1 : 8;
  Quiet quiet;
  const std::size_t base = bench::LiveBytes();
  bench::ResetPeak();
  auto m = std::make_unique<Model>(int(state.range(0)), kind, 0);
  m->p.i(pn::RunTime) = 1;
  m->p.i(pn::StatsTime) = 1;
  m->p.r(pn::TimeStep) = adaptive ? 0.0 : 1.0 / kSubSteps;
  // A weak erodibility keeps the adaptive year to a few sub-steps: the peak is the run's grids.
  if (adaptive) m->p.r(pn::b1) *= 0.01;
  ModelParameters() = m->p;
  const Grid<double> z0 = m->g.Z;
  OutputRequests requests;
  ComponentTimers timers;
  const OutputPlan plan;
  std::size_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(z0.begin(), z0.end(), m->g.Z.begin());
    for (auto* a : {&m->g.Y, &m->g.Sed, &m->g.SoilDepth, &m->g.Area}) a->fill(0.0);
    quiet.sink.clear();
    ResetFirstCallFlags(requests);
    auto sim = std::make_unique<ParameterBlock>(m->p);
    PHYSICALPARAMETERS1(m->g.s0, m->g.Area, *sim);
    int status = 0;
    LayerStartRun();
    LayerSetMode(2, false, status);
    RunHolders holders;
    for (auto* h : {&holders.Sim_Erosion, &holders.Sim_ErosionC, &holders.Sim_SM}) {
      support::AllocateHolder(*h, m->w.i1, m->w.i2, m->w.j1, m->w.j2, status);
      h->fill(0.0);
    }
    RunState run{m->g, m->SoilZ, m->w, m->flags, m->fixed, m->regions, m->inflow, holders};
    state.ResumeTiming();
    LANDRIX_COMPUTE(run, *sim, plan, timers, 0);
    state.PauseTiming();
    peak = std::max(peak, bench::PeakBytes() - base);
    state.ResumeTiming();
  }
  // The copy of the starting surface is the benchmark's own.
  state.counters["heap_B_per_node"] = double(peak - z0.size() * sizeof(double)) / m->gridNodes();
  state.counters["ns_per_node"] = benchmark::Counter(
      m->windowNodes() * kSubSteps * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Restart text written and read back (the grids of a D8 run on the cone).
void BM_Restart(benchmark::State& state, bool write) {
  Model m(int(state.range(0)), Kind::Cone, 0);
  m.Directions();
  m.Areas(2);
  const std::string name =
      (std::filesystem::temp_directory_path() / ("model-bench-" + std::to_string(m.k) + ".rst2")).string();
  const RestartWriteOptions options;
  std::filesystem::remove(name);
  WriteRST2(m.g, name, m.fixed, m.p, options);
  const double bytes = double(std::filesystem::file_size(name));
  ModelGrids back;
  AllocateMaskGrids(back, m.k + 1, m.k + 1);
  AllocateModelGrids(back, m.k + 1, m.k + 1, 0);
  Window window;
  for (auto _ : state) {
    if (write) {
      state.PauseTiming();
      std::filesystem::remove(name);
      state.ResumeTiming();
      WriteRST2(m.g, name, m.fixed, m.p, options);
    } else {
      ReadRestart(RestartGridsOf(back), name, m.fixed, false, false, window);
    }
  }
  std::filesystem::remove(name);
  state.counters["MB_per_s"] =
      benchmark::Counter(bytes * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["ns_per_node"] = benchmark::Counter(
      m.gridNodes() * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Register(const std::string& name, const std::vector<int>& sizes,
              const std::function<void(benchmark::State&)>& f) {
  auto* b = benchmark::RegisterBenchmark(name.c_str(), [name, f](benchmark::State& st) {
    g_running = name + "/" + std::to_string(st.range(0));
    f(st);
  });
  for (int k : sizes) b->Arg(k);
  // Other work on the machine only ever slows a run: the minimum of the repetitions is
  // the figure to quote.
  b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->ComputeStatistics(
      "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

}  // namespace

int main(int argc, char** argv) {
  const bool large = std::getenv("LANDRIX_BENCH_LARGE") != nullptr;
  std::vector<int> parts = {250, 1000}, whole = {250, 1000};
  if (large) {
    parts.insert(parts.end(), {4000, 7000});
    whole.push_back(4000);
  }
  const Kind kinds[] = {Kind::Cone, Kind::NoisyCone, Kind::Plane};
  for (Kind kind : kinds) {
    const std::string s = KindName(kind);
    Register("Channel/" + s, parts, [kind](auto& st) { BM_Channel(st, kind); });
    Register("DirectionsD8/" + s, parts, [kind](auto& st) { BM_Directions(st, kind, 0); });
    Register("DirectionsDinf/" + s, parts, [kind](auto& st) { BM_Directions(st, kind, 7); });
    for (int mode : {1, 2, 3})
      Register("AreasMode" + std::to_string(mode) + "/" + s, parts, [kind, mode](auto& st) { BM_Areas(st, kind, mode); });
    Register("SedimentStage/" + s, parts, [kind](auto& st) { BM_SedimentStage(st, kind); });
    for (int soil : {0, 1, 2, 3})
      Register("SoilMode" + std::to_string(soil) + "/" + s, parts, [kind, soil](auto& st) { BM_SoilStage(st, kind, soil); });
    Register("ElevationUpdate/" + s, parts, [kind](auto& st) { BM_ElevationUpdate(st, kind); });
    Register("FiniteCheck/" + s, parts, [kind](auto& st) { BM_FiniteCheck(st, kind); });
    Register("PredictorCorrectorAverage/" + s, parts, [kind](auto& st) { BM_PredictorCorrectorAverage(st, kind); });
    Register("Pitanal2Pass/" + s, parts, [kind](auto& st) { BM_Pitanal2(st, kind); });
    Register("DefaultSubStep/" + s, whole, [kind](auto& st) { BM_DefaultSubStep(st, kind); });
    Register("AdaptiveYear/" + s, whole, [kind](auto& st) { BM_DefaultSubStep(st, kind, true); });
  }
  Register("RestartWrite", parts, [](auto& st) { BM_Restart(st, true); });
  Register("RestartRead", parts, [](auto& st) { BM_Restart(st, false); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
