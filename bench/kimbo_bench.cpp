// kimbo: INPUT of model-written pyramid restart files (k x k nodes, areas included), the
// area accumulation below its 350-node check, and ANALYSE STRAHLER (magnitudes, links,
// orders, segments and the report), per node from 250^2 to 2000^2; the distribution
// statistics (ASE, CAD, HYPSOMETRY, CONVERGENCE, ENERGY, WIDTH1-3) likewise.
// The files are written once per size into a private temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "analyse_command.h"
#include "area_analysis.h"
#include "dataset_input.h"
#include "dem_restart.h"
#include "kimbo_state.h"
#include "terrain_curves.h"

namespace {

namespace fs = std::filesystem;

class BenchFiles {
 public:
  BenchFiles() : folder_(fs::temp_directory_path() / ("kimbo_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
  }
  ~BenchFiles() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // A pyramid: straight parallel flow paths, no confluence. With rough, noise below one
  // step of the pyramid lets paths wander and join: branching networks of several orders.
  const std::string& Restart(int k, bool rough = false) {
    const int key = rough ? -k : k;
    auto it = files_.find(key);
    if (it != files_.end()) return it->second;
    const std::string path = (folder_ / ((rough ? "rough" : "pyramid") + std::to_string(k) + ".rst2")).string();
    testkit::Surface surface = testkit::PyramidSurface(k);
    if (rough) {
      std::mt19937 random(11);
      std::uniform_real_distribution<double> noise(0.0, 9.0);
      for (double& z : surface.z) z += noise(random);
    }
    testkit::WriteSurfaceRestart(surface, path, "");
    return files_[key] = path;
  }

 private:
  fs::path folder_;
  std::map<int, std::string> files_;
};

BenchFiles& Files() {
  static BenchFiles files;
  return files;
}

// Seconds per node of one iteration.
benchmark::Counter PerNode(int k) {
  return benchmark::Counter(static_cast<double>(k) * k,
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One INPUT of the file into a fresh state; the console text is collected and dropped.
void ReadInto(kimbo::KimboState& s, const std::string& path) {
  const std::string line = "INPUT " + path;
  int pos = 7;
  bool done = false;
  kimbo::InputCommand(s, line, pos, s.current, done);
  if (!done || s.current.NodeCount == 0) throw std::runtime_error("INPUT failed: " + path);
}

void BM_AccumulateAreas(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  std::string console;
  kimbo::Console quiet("", &console);
  kimbo::KimboState s(quiet);
  ReadInto(s, Files().Restart(k));
  kimbo::NodeArray<std::int32_t> area;
  bool settled = false;
  for (auto _ : state) {
    settled = kimbo::AccumulateAreasCore(s.areaWork, s.current, area);
    benchmark::DoNotOptimize(area.nodes());
  }
  // The sweeps' areas are the model's own for these directions.
  for (int n = 1; n <= s.current.NodeCount; ++n)
    if (!settled || area(n) != s.current.Area(n)) {
      state.SkipWithError("areas differ from the model's");
      break;
    }
  state.SetItemsProcessed(state.iterations() * k * k);
  state.counters["per_node"] = PerNode(k);
}

// ANALYSE STRAHLER on a dataset already read (its areas are the file's).
void Strahler(kimbo::KimboState& s) {
  const std::string line = "ANALYSE STRAHLER";
  int pos = 8;
  kimbo::AnalyseCommand(s, line, pos);
}

// INPUT into a fresh state; with a second argument of 1, ANALYSE STRAHLER after it.
void BM_Input(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const bool strahler = state.range(1) != 0;
  const std::string& path = Files().Restart(k);
  for (auto _ : state) {
    std::string console;
    kimbo::Console quiet("", &console);
    kimbo::KimboState s(quiet);
    ReadInto(s, path);
    if (strahler) Strahler(s);
    benchmark::DoNotOptimize(s.current.Elevation.nodes());
    benchmark::DoNotOptimize(s.StrahlerOrder.nodes());
  }
  state.SetItemsProcessed(state.iterations() * k * k);
  state.counters["per_node"] = PerNode(k);
}

void BM_Strahler(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  std::string console;
  kimbo::Console quiet("", &console);
  kimbo::KimboState s(quiet);
  ReadInto(s, Files().Restart(k, state.range(1) != 0));
  for (auto _ : state) {
    console.clear();
    Strahler(s);
    benchmark::DoNotOptimize(s.StrahlerOrder.nodes());
  }
  if (s.MaxStrahlerOrder < 1) state.SkipWithError("no network");
  state.counters["orders"] = s.MaxStrahlerOrder;
  state.counters["segments"] = static_cast<double>(s.network.StrahlerSegments.size());
  state.SetItemsProcessed(state.iterations() * k * k);
  state.counters["per_node"] = PerNode(k);
}

BENCHMARK(BM_Input)->ArgsProduct({{250, 500, 1000, 2000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccumulateAreas)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strahler)->ArgsProduct({{250, 500, 1000, 2000}, {0, 1}})->Unit(benchmark::kMillisecond);

// ANALYSE ASE, CAD, HYPSOMETRY, CONVERGENCE, ENERGY and WIDTH1-3 on the rough network,
// writing their files (replaced each time) next to the restart files. Per node; the sorting
// ones also per n log2 n, and WIDTH1/3 per step of their unmemoised walks.
const char* const kCurveOptions[] = {"ASE", "CAD", "HYPSOMETRY", "CONVERGENCE", "ENERGY", "WIDTH1", "WIDTH2", "WIDTH3"};

// The rough network of k^2 nodes read for one ANALYSE option, whose files (replaced each
// time) go next to the restart file under stem and k; the console text is collected.
struct AnalyseRun {
  AnalyseRun(std::string analysed, int size, const char* stem) : option(std::move(analysed)), k(size) {
    const std::string& path = Files().Restart(k, true);
    ReadInto(s, path);
    s.Clobber = true;
    line = "ANALYSE " + option + " " + (fs::path(path).parent_path() / (stem + std::to_string(k))).string();
  }
  // Ends the benchmark with the console text when a command failed.
  void SkipOnError(benchmark::State& state) const {
    if (console.find("ERROR") != std::string::npos || console.find("rror opening") != std::string::npos)
      state.SkipWithError(console.c_str());
  }

  const std::string option;
  const int k;
  std::string console;
  kimbo::Console quiet{"", &console};
  kimbo::KimboState s{quiet};
  std::string line;
};

void BM_Curve(benchmark::State& state) {
  AnalyseRun run(kCurveOptions[state.range(0)], static_cast<int>(state.range(1)), "out");
  const std::string& option = run.option;
  const int k = run.k;
  kimbo::KimboState& s = run.s;
  auto analyse = [&] {
    run.console.clear();
    int pos = 8;
    kimbo::AnalyseCommand(s, run.line, pos);
  };
  analyse();   // the prerequisites of ASE, once
  run.SkipOnError(state);
  for (auto _ : state) analyse();
  const double n = static_cast<double>(k) * k;
  state.SetItemsProcessed(state.iterations() * k * k);
  state.counters["per_node"] = PerNode(k);
  if (option == "ASE" || option == "CAD" || option == "HYPSOMETRY" || option.starts_with("WIDTH"))
    state.counters["per_nlogn"] =
        benchmark::Counter(n * std::log2(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  if (option == "WIDTH1" || option == "WIDTH3") {
    kimbo::WidthPathLengths(run.quiet, s.curves.width, s.current, kimbo::WidthPaths::kSteps);
    double steps = 0;
    for (const float l : s.curves.width.L) steps += l;
    state.counters["steps_per_node"] = steps / n;
    state.counters["per_step"] =
        benchmark::Counter(steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
}

void CurveArgs(benchmark::internal::Benchmark* b) {
  for (const int k : {250, 350}) b->Args({0, k});
  for (int option = 1; option < 8; ++option)
    for (const int k : {250, 500, 1000, 2000}) b->Args({option, k});
}

BENCHMARK(BM_Curve)->Apply(CurveArgs)->Unit(benchmark::kMillisecond);

// The network statistics on the rough network: LINKS (all four), TOKUNAGA, FRACTAL,
// MAINSTREAM and SATURATION (three options) from 250^2 to 2000^2, HILLSLOPES at 250^2 and
// 350^2 (its limit is 123000 nodes). MAINSTREAM and HILLSLOPES change the dataset: it is
// restored, untimed, before each run. Per node.
const char* const kNetworkOptions[] = {"LINKS STRAHLER", "LINKS TOPOLOGICAL", "LINKS INTERIOR", "LINKS OUTPUT",
                                       "TOKUNAGA",       "FRACTAL",           "MAINSTREAM",     "SATURATION UNSCALED",
                                       "SATURATION SCALED", "SATURATION AREA-SLOPES", "HILLSLOPES"};

void BM_NetworkStatistic(benchmark::State& state) {
  AnalyseRun run(kNetworkOptions[state.range(0)], static_cast<int>(state.range(1)), "net");
  const int k = run.k;
  kimbo::KimboState& s = run.s;
  const int pos0 = 8;
  int pos = pos0;
  s.DatasetChanged = false;   // the prerequisites once, before timing
  kimbo::StrahlerPrerequisite(s, s.current);
  const kimbo::NodeArray<std::int32_t> direct = s.current.Direct, orders = s.StrahlerOrder;
  const std::vector<std::int32_t> sources = s.current.Sources;
  for (auto _ : state) {
    state.PauseTiming();
    run.console.clear();
    s.current.Direct = direct;
    s.current.Sources = sources;
    s.StrahlerOrder = orders;
    pos = pos0;
    state.ResumeTiming();
    kimbo::AnalyseCommand(s, run.line, pos);
  }
  run.SkipOnError(state);
  state.counters["orders"] = s.MaxStrahlerOrder;
  state.SetItemsProcessed(state.iterations() * k * k);
  state.counters["per_node"] = PerNode(k);
}

void NetworkArgs(benchmark::internal::Benchmark* b) {
  for (int option = 0; option < 10; ++option)
    for (const int k : {250, 500, 1000, 2000}) b->Args({option, k});
  for (const int k : {250, 350}) b->Args({10, k});
}

BENCHMARK(BM_NetworkStatistic)->Apply(NetworkArgs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
