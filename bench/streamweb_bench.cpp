// streamweb's pipeline (pit fill, both direction passes with their flats, labels, passes,
// depression filling, upstream counts) on n x n tilted planes cut into terraces (wide
// flats) and dotted with bowls, (n/100)^2 of them: within the label and pass limits. Time
// per node should stay flat over n.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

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

}  // namespace

BENCHMARK_MAIN();
