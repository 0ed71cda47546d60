// The point extractor's DXF scan over a generated drawing of 10^6 POINT entities, each
// written as it would come from a survey package (layer, x, y, z). Reported per input line.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "dxf_scan.h"

namespace {

// The check after the loop compares the written count with this.
constexpr int kPoints = 1000000;

// Writes survey.dxf once: a 4-line header, 10 lines per point and a 4-line trailer, so lines ends
// at 10,000,008 for ns_per_line.
struct Drawing {
  std::filesystem::path folder;
  std::string dxf, points;
  long long lines = 0;

  Drawing() {
    folder = std::filesystem::temp_directory_path() / ("cadharvest_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    dxf = (folder / "survey.dxf").string();
    points = (folder / "survey.raw").string();
    std::FILE* f = std::fopen(dxf.c_str(), "wb");
    std::fputs("  0\nSECTION\n  2\nENTITIES\n", f);
    lines = 4;
    // Points lie on a 1000-wide grid 1.25 apart: i = 1234 gives x = 672500 + 234 x 1.25 + 0.002 =
    // 672792.502 and y = 6242000 + 1.25.
    for (int i = 0; i < kPoints; ++i) {
      const double x = 672500.0 + (i % 1000) * 1.25 + 0.001 * (i % 7);
      const double y = 6242000.0 + (i / 1000) * 1.25;
      const double z = 250.0 + (i % 997) * 0.137;
      std::fprintf(f, "  0\nPOINT\n  8\nSPOT_HEIGHTS\n 10\n%.4f\n 20\n%.4f\n 30\n%.3f\n", x, y, z);
      lines += 10;
    }
    std::fputs("  0\nENDSEC\n  0\nEOF\n", f);
    lines += 4;
    std::fclose(f);
  }
  ~Drawing() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void BM_ScanPointDrawing(benchmark::State& state) {
  static const Drawing drawing;
  cadharvest::ExtractionWindow w;
  // Only the left and bottom limits are on, below the smallest generated x (672500) and y
  // (6242000), so every point falls inside.
  w.left_on = w.bottom_on = true;
  w.left = 672000.0;
  w.bottom = 6240000.0;
  std::int64_t written = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // Input, point file, console, log and context are made afresh each iteration, so each pass
    // rewrites survey.raw from the start.
    const auto input = rio::LineSource::open_file(drawing.dxf);
    cadharvest::PointFile points;
    points.open(drawing.points);
    cadharvest::Console console;
    cadharvest::ErrorLog log((drawing.folder / "cadharvestError.log").string());
    cadharvest::ReaderContext ctx(*input, points, console, log);
    cadharvest::ExtractionExtent extent;
    benchmark::DoNotOptimize(cadharvest::ScanDxf(ctx, w, extent));
    points.close();
    // Kept from the last iteration only.
    written = ctx.PointCount;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (written != kPoints) state.SkipWithError("not every point was written");
  // Wall-clock time, reading and writing included.
  state.counters["ns_per_line"] =
      seconds * 1e9 / (static_cast<double>(drawing.lines) * static_cast<double>(state.iterations()));
  state.counters["lines"] = static_cast<double>(drawing.lines);
}
BENCHMARK(BM_ScanPointDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
