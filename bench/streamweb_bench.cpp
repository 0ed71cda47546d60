// streamweb's pipeline (pit fill, both direction passes with their flats, labels, passes,
// depression filling, upstream counts) on n x n tilted planes cut into terraces (wide
// flats) and dotted with bowls, (n/100)^2 of them. Time per node should stay flat over n.
//
// Fields of contour banks as bankraster burns them: a rough slope with level banks standing
// on it, each pond behind a bank a basin of its own or several; the counters give the pit
// labels and basin passes the field needs and the heap it takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>

#include "bench_memory.h"

#include "channel_pipeline.h"
#include "pipeline_limits.h"

namespace {

streamweb::ChannelGrids Surface(int n) {
  streamweb::ChannelGrids g;
  g.allocate(n, n);
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      const long plane = 2000 + 10000L * (2L * n - c - r) / (2L * n);
      long z = plane - plane % 200;   // terraces 2 m high
      // A bowl of radius 8 in every 100 x 100 block.
      const int dc = (c - 1) % 100 - 50, dr = (r - 1) % 100 - 50;
      const int d2 = dc * dc + dr * dr;
      if (d2 < 64) z -= 400 - 5 * d2;
      g.Elevation(c, r) = static_cast<std::int16_t>(z);
    }
  return g;
}

void BM_Pipeline(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const streamweb::ChannelGrids surface = Surface(n);
  const streamweb::Spacing spacing = streamweb::MakeSpacing(0.0, n - 1.0, 0.0, n - 1.0, n, n);
  streamweb::PipelineWork work;
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    streamweb::ChannelGrids g = surface;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    try {
      streamweb::RunChannelPipeline(g, spacing, work, [](streamweb::ScratchFile) {});
    } catch (const streamweb::LimitReached& limit) {
      state.SkipWithError(("return code " + std::to_string(limit.returnCode)).c_str());
      return;
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(g.Count.data());
  }
  state.counters["ns_per_node"] = seconds * 1e9 / (double(n) * n * double(state.iterations()));
}
BENCHMARK(BM_Pipeline)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// A field of 10 m cells falling 1 % southward (at most 250 m over the field) with 3 cm of
// roughness, and `banks` level banks 40 cm high across it: each runs east 20 to 60 cells,
// winding a cell or two off its row, its crest the highest ground under it plus 40 cm, one
// centimetre more as bankraster marks bank cells.
streamweb::ChannelGrids TerracedField(int banks, int nx, int ny) {
  streamweb::ChannelGrids g;
  g.allocate(nx, ny);
  const double fall = std::min(10.0, 25000.0 / ny);   // cm per row
  std::mt19937 rng(47);
  std::uniform_int_distribution<int> rough(-3, 3);
  for (int r = 1; r <= ny; ++r)
    for (int c = 1; c <= nx; ++c)
      g.Elevation(c, r) = static_cast<std::int16_t>(1000 + std::lround(fall * (ny - r)) + rough(rng));
  std::uniform_int_distribution<int> row(3, ny - 2), column(2, nx - 1), length(20, 60);
  std::uniform_real_distribution<double> phase(0.0, 6.3);
  for (int b = 0; b < banks; ++b) {
    const int r0 = row(rng), c0 = column(rng), c1 = std::min(nx - 1, c0 + length(rng));
    const double p = phase(rng);
    const auto rowAt = [&](int c) { return std::clamp(r0 + int(std::lround(1.5 * std::sin(p + 0.2 * c))), 2, ny - 1); };
    int crest = 0;
    for (int c = c0; c <= c1; ++c) crest = std::max<int>(crest, g.Elevation(c, rowAt(c)));
    for (int c = c0; c <= c1; ++c) {
      // Consecutive cells of a winding bank touch at least diagonally.
      const int from = rowAt(c), to = c < c1 ? rowAt(c + 1) : from;
      for (int r = std::min(from, to); r <= std::max(from, to); ++r) g.Elevation(c, r) = static_cast<std::int16_t>(crest + 41);
    }
  }
  return g;
}

void BM_TerracedField(benchmark::State& state) {
  const int banks = static_cast<int>(state.range(0)), nx = static_cast<int>(state.range(1)),
            ny = static_cast<int>(state.range(2));
  const streamweb::ChannelGrids field = TerracedField(banks, nx, ny);
  const streamweb::Spacing spacing = streamweb::MakeSpacing(0.0, 10.0 * (nx - 1), 0.0, 10.0 * (ny - 1), nx, ny);
  std::size_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    streamweb::PipelineWork work;
    bench::ResetPeak();
    const std::size_t before = bench::LiveBytes();
    streamweb::ChannelGrids g = field;
    state.ResumeTiming();
    try {
      streamweb::RunChannelPipeline(g, spacing, work, [](streamweb::ScratchFile) {});
    } catch (const streamweb::LimitReached& limit) {
      state.SkipWithError(("return code " + std::to_string(limit.returnCode)).c_str());
      return;
    }
    state.PauseTiming();
    peak = bench::PeakBytes() - before;
    state.counters["labels"] = work.labels.labels;
    state.counters["passes"] = static_cast<double>(work.passes.entries.size());
    state.ResumeTiming();
  }
  state.counters["peak_MiB"] = double(peak) / (1024.0 * 1024.0);
}
// The field that ended with return code 72 before the pass table could grow (400 x 300,
// 360 banks), then larger ones at the same density of banks: 1500 x 1500 is about the last
// that the 16-bit labels hold, 1530 x 1530 needs more (return code 99).
BENCHMARK(BM_TerracedField)
    ->Args({360, 400, 300})
    ->Args({3000, 1000, 1000})
    ->Args({6750, 1500, 1500})
    ->Args({7000, 1530, 1530})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
