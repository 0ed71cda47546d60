// The front end's run preparation from a gridded input: choosing the file (the gridded XYZ
// or raw reader) and writing the starting restart and boundary files, on n x n nodes of a
// tilted plane with a masked corner. Time per node should stay flat over n.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "dialog_toolkit.h"
#include "gridded_raw_input.h"
#include "gridded_xyz_input.h"
#include "output_details.h"
#include "recording_backend.h"
#include "recordio.h"
#include "run_prep_state.h"
#include "scratch_dir.h"
#include "starting_files.h"

namespace {

double Elevation(int c, int r) { return c + r < 20 ? -9999.0 : 1000.0 + 0.37 * c + 0.21 * r; }

// The points of a grid of n x n nodes: n - 1 a side (the first row and column are masked).
void WriteGriddedXyz(const std::string& path, int n) {
  rio::TextWriter out;
  out.open(path);
  for (int r = 0; r < n - 1; ++r)
    for (int c = 0; c < n - 1; ++c) out.line(rio::FreeRecord().i(10 * c).i(10 * r).d_exact(Elevation(c, r)).str());
  out.close();
}

void WriteGriddedRaw(const std::string& path, int n) {
  rio::TextWriter out;
  out.open(path);
  const std::string side = rio::free_real64_exact(10.0 * (n - 1));
  out.line("par er=0.0," + side + " nr=0.0," + side + " var=elevation,area");
  out.line("line " + std::to_string(n) + " " + std::to_string(n));
  out.line("time 0");
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      out.line("grid " + rio::free_real64_exact(Elevation(c, r)) + " " + std::to_string(c + r));
  out.close();
}

// One choice and preparation: the reader of the input, then the starting files.
template <class Choose>
void Prepare(benchmark::State& state, const testkit::ScratchDir& folder, const std::string& input, Choose choose) {
  const int n = static_cast<int>(state.range(0));
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    shell::RecordingBackend gui;
    shell::UseBackend(gui);
    shell::InitDialogTables();
    prep::RunPrep().Reset();
    shell::OutputDetails().Reset();
    shell::OutputDetails().outputName = rio::fixed(folder.file("run"), prep::kNameWidth);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    choose(rio::fixed(input, prep::kNameWidth));
    const bool written = prep::CreateRst2();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!written) {
      state.SkipWithError("CreateRst2 failed");
      return;
    }
  }
  state.counters["ns_per_node"] = seconds * 1e9 / (double(n) * n * double(state.iterations()));
}

void BM_GriddedXyz(benchmark::State& state) {
  const testkit::ScratchDir folder;
  const std::string input = folder.file("plane.grid.xyz");
  WriteGriddedXyz(input, static_cast<int>(state.range(0)));
  Prepare(state, folder, input, [](const std::string& name) {
    prep::RunPrep().GriddedXyzName = name;
    prep::GridXYZ();
  });
}
BENCHMARK(BM_GriddedXyz)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_GriddedRaw(benchmark::State& state) {
  const testkit::ScratchDir folder;
  const std::string input = folder.file("plane.grid.raw");
  WriteGriddedRaw(input, static_cast<int>(state.range(0)));
  Prepare(state, folder, input, [](const std::string& name) {
    prep::RunPrep().RawGridName = name;
    prep::ReadRawGrid();
  });
}
BENCHMARK(BM_GriddedRaw)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
