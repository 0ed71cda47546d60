// banksieve over 2000 concentric closed banks of 200 points (the program's limits), 1 m
// apart around a hill, each turned against the next: the whole run (reading, loop report,
// thinning, both outputs) and the thinning pass alone, reported per bank.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bank_thinning.h"
#include "thin_contour_banks.h"

namespace {

// The count that PerBank divides by: each ring written to the file and kept in memory is one bank.
constexpr int kBanks = 2000;
constexpr int kPoints = 200;

// Ring b has radius 10 + b and height 400 - 0.5 b, so ring 0 is 10 m across at 400 and ring 1999
// is 2009 m across at -599.5; kPoints - 1 steps go round the circle.
banksieve::ContourBank Ring(int b) {
  banksieve::ContourBank bank;
  // The same seven-character name that Survey writes before each bank's point count.
  bank.label = "RING   ";
  const double radius = 10.0 + b, pi = std::acos(-1.0);
  for (int k = 0; k < kPoints; ++k) {
    // The last point closes the ring; each ring turned against the one inside it.
    const double a = 2.0 * pi * ((k % (kPoints - 1)) + 0.618 * b) / (kPoints - 1);
    bank.points.push_back({500000.0 + radius * std::cos(a), 6200000.0 + radius * std::sin(a), 400.0 - 0.5 * b});
  }
  return bank;
}

// Builds the input once: rings.ctr in a folder named by process id, with the same banks kept in
// memory so that BM_ThinningPass skips reading.
struct Survey {
  std::filesystem::path folder;
  std::vector<banksieve::ContourBank> banks;

  Survey() {
    folder = std::filesystem::temp_directory_path() / ("banksieve_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::FILE* f = std::fopen((folder / "rings.ctr").c_str(), "wb");
    std::fputs("6300000 6100000 600000 400000\n", f);
    for (int b = 0; b < kBanks; ++b) {
      banks.push_back(Ring(b));
      std::fprintf(f, "RING   %9d\n", kPoints);
      for (const auto& p : banks.back().points) std::fprintf(f, "%.3f %.3f %.3f\n", p.x, p.y, p.z);
    }
    std::fclose(f);
  }
  // The error_code form keeps a failed removal from throwing out of the destructor.
  ~Survey() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

// A function-local static, so the file is written on first use and shared by both benchmarks.
const Survey& TheSurvey() {
  static const Survey survey;
  return survey;
}

// Milliseconds per bank over all timed iterations: with 2 iterations taking 8 s in all, 8e3 /
// (2000 x 2) gives 2 ms.
void PerBank(benchmark::State& state, double seconds) {
  state.counters["ms_per_bank"] = seconds * 1e3 / (double(kBanks) * double(state.iterations()));
}

void BM_WholeRun(benchmark::State& state) {
  const Survey& s = TheSurvey();
  std::filesystem::current_path(s.folder);   // "sloop.dxf" goes to the current folder
  std::FILE* console = std::fopen("/dev/null", "w");
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // The answers stand in for typed input, read in order: a first answer, the input file, then
    // the two output names.
    const auto answers = rio::LineSource::from_string("1\nrings.ctr\nrings.ctr.thn\nrings.ctr.thn.dxf\n");
    if (banksieve::ThinContourBanks(*answers, console) != 0) state.SkipWithError("the run failed");
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::fclose(console);
  PerBank(state, seconds);
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ThinningPass(benchmark::State& state) {
  const Survey& s = TheSurvey();
  banksieve::ThinningState thinning;
  double seconds = 0.0;
  std::size_t written = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // The same ThinningState is handed to every iteration; only the last pass's written count is
    // reported.
    written = banksieve::ThinBanks(s.banks, thinning).written.size();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["written"] = double(written);
  PerBank(state, seconds);
}
BENCHMARK(BM_ThinningPass)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
