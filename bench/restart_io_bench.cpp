// Times writing a restart file of a large grid, reading it back and writing it again, with
// and without the syncs that put a restart on the disk before and after its rename; then the
// restart's exponent fields alone, in memory, as Ew.d and with the letter of a three-digit
// exponent kept, for ordinary values and for values of three-digit exponents.
// Usage: restart_io_bench [k] [folder]   (k by k node intervals, default 1000)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "messages.h"
#include "model_parameters.h"
#include "model_state.h"
#include "recordio.h"
#include "restart_read.h"
#include "restart_write.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Allocate(landrix::ModelGrids& g, int n) {
  g.nx = n;
  g.ny = n;
  for (auto* a : {&g.Z, &g.Y, &g.s0, &g.Area, &g.RanField, &g.cDepth, &g.SoilDepth}) a->allocate(1, n, 1, n);
  for (auto* a : {&g.Direct, &g.Domain}) a->allocate(1, n, 1, n);
}

// The least time of three, in ns a field, of formatting every value (scaled into
// three-digit exponents for ThreeDigits) into the restart's exponent fields (E9.4, E16.10,
// E10.4) through Put. One instance per formatter and row, so that a profile (valgrind
// --tool=callgrind) gives each its own instruction count.
template <void (*Put)(std::string&, double, int, int), bool ThreeDigits>
[[gnu::noinline]] double NanosecondsAField(const std::vector<double>& values) {
  std::string line;
  double least = 1e30;
  for (int round = 0; round < 3; ++round) {
    std::size_t bytes = 0;
    const auto t = std::chrono::steady_clock::now();
    for (const double value : values) {
      const double v = ThreeDigits ? value * 1e-150 : value;
      line.clear();
      Put(line, v, 9, 4);
      Put(line, v, 16, 10);
      Put(line, v, 10, 4);
      bytes += line.size();
    }
    least = std::min(least, Seconds(t));
    if (bytes == 0) std::abort();  // keeps the loop
  }
  return least * 1e9 / (3.0 * static_cast<double>(values.size()));
}

template <bool ThreeDigits>
void ExponentFieldRow(const char* what, const std::vector<double>& values) {
  const double plain = NanosecondsAField<rio::put_E, ThreeDigits>(values);
  const double lettered = NanosecondsAField<rio::put_E_lettered, ThreeDigits>(values);
  std::printf("exponent fields of %s in memory, least of 3: Ew.d %.1f ns, letter kept %.1f ns a field\n", what,
              plain, lettered);
}

}  // namespace

int main(int argc, char** argv) {
  const int k = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::filesystem::path folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path();
  const std::string first = (folder / "restart-bench-a.rst2").string();
  const std::string second = (folder / "restart-bench-b.rst2").string();
  const std::string third = (folder / "restart-bench-c.rst2").string();
  return support::RunProgram([&] {
    landrix::ParameterBlock p = landrix::DefaultParameters();
    p.i(landrix::pn::Domain_X) = k;
    p.i(landrix::pn::Domain_Y) = k;
    landrix::ModelGrids g;
    Allocate(g, k + 1);
    for (int j = 1; j <= k; ++j)
      for (int i = 1; i <= k; ++i) {
        g.Z(i, j) = 100.0 + 0.01 * i + 0.02 * j + std::sin(0.1 * i) * std::cos(0.07 * j);
        g.s0(i, j) = 0.01 + 0.001 * (i % 7);
        g.Y(i, j) = 0.5;
        g.Area(i, j) = 1 + (i * j) % 500;
        g.Direct(i, j) = 3;
        g.Domain(i, j) = -1;
      }
    landrix::FixedPoints fixed;
    const landrix::RestartWriteOptions options;

    auto t = std::chrono::steady_clock::now();
    landrix::WriteRST2(g, first, fixed, p, options);
    const double write1 = Seconds(t);

    landrix::ModelParameters() = p;
    landrix::ModelGrids back;
    Allocate(back, k + 1);
    landrix::Window window;
    t = std::chrono::steady_clock::now();
    landrix::ReadRestart(landrix::RestartGridsOf(back), first, fixed, false, false, window);
    const double read = Seconds(t);

    // Synced and plain writes taken in turn, so that a busy machine slows both alike; the
    // least of each counts.
    landrix::RestartWriteOptions plain = options;
    plain.sync = rio::Sync::Plain;
    double synced = 1e30, unsynced = 1e30;
    for (int round = 0; round < 3; ++round) {
      t = std::chrono::steady_clock::now();
      landrix::WriteRST2(back, second, fixed, landrix::ModelParameters(), options);
      synced = std::min(synced, Seconds(t));
      t = std::chrono::steady_clock::now();
      landrix::WriteRST2(back, third, fixed, landrix::ModelParameters(), plain);
      unsynced = std::min(unsynced, Seconds(t));
    }

    const double megabytes = static_cast<double>(std::filesystem::file_size(first)) / 1e6;
    std::printf("%d x %d restart (%.0f MB): write %.3f s, read %.3f s; written again, least of 3: %.3f s synced, "
                "%.3f s without the syncs\n",
                k, k, megabytes, write1, read, synced, unsynced);
    std::filesystem::remove(first);
    std::filesystem::remove(second);
    std::filesystem::remove(third);

    // The node values of the file: ordinary values, of two-digit exponents.
    std::vector<double> values;
    for (int j = 1; j <= k; ++j)
      for (int i = 1; i <= k; ++i)
        for (const double v : {g.s0(i, j), g.Z(i, j), g.Y(i, j)}) values.push_back(v);
    ExponentFieldRow<false>("ordinary values", values);
    ExponentFieldRow<true>("three-digit exponents", values);
  });
}
