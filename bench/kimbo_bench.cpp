// kimbo: INPUT of model-written pyramid restart files (k x k nodes, areas included) and the
// area accumulation below its 350-node check, per node from 250^2 to 2000^2.
// The files are written once per size into a private temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "area_analysis.h"
#include "dataset_input.h"
#include "dem_restart.h"
#include "kimbo_state.h"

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
  const std::string& Restart(int k) {
    auto it = files_.find(k);
    if (it != files_.end()) return it->second;
    const std::string path = (folder_ / ("pyramid" + std::to_string(k) + ".rst2")).string();
    testkit::WriteSurfaceRestart(testkit::PyramidSurface(k), path, "");
    return files_[k] = path;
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

void BM_Input(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const std::string& path = Files().Restart(k);
  for (auto _ : state) {
    std::string console;
    kimbo::Console quiet("", &console);
    kimbo::KimboState s(quiet);
    ReadInto(s, path);
    benchmark::DoNotOptimize(s.current.Elevation.nodes());
  }
  state.SetItemsProcessed(state.iterations() * k * k);
  state.counters["per_node"] = PerNode(k);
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

BENCHMARK(BM_Input)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccumulateAreas)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
