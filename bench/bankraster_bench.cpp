// The burn-in at its limits: 500 x 500 nodes, 2000 banks of 500 points (998000 segments),
// then the pit sweep, hand-back and rebasing. The counters give the time per segment and
// per node.
#include <benchmark/benchmark.h>

#include <cmath>

#include "burn.h"

namespace {

using bankraster::BankStore;
using bankraster::BurnGeometry;
using bankraster::BurnGrids;

constexpr int kNodes = 500;
constexpr int kBanks = 2000;
constexpr int kPoints = 500;

// Wavy banks running east, each about 0.8 of a cell per segment, spread over the grid.
BankStore Banks() {
  BankStore banks(kBanks);
  for (int b = 0; b < kBanks; ++b) {
    const double y0 = 2.0 + (kNodes - 4) * (b + 0.5) / kBanks;
    const double x0 = (b % 2) * 100.0;
    for (int p = 0; p < kPoints; ++p) {
      banks[b].x.push_back(x0 + 0.8 * p);
      banks[b].y.push_back(y0 + 3.0 * std::sin(0.05 * p + b));
      banks[b].z.push_back(50.0 + 0.01 * p);
    }
  }
  return banks;
}

grid::Grid<double> Surface() {
  grid::Grid<double> z(kNodes, kNodes);
  for (int j = 1; j <= kNodes; ++j)
    for (int i = 1; i <= kNodes; ++i) z(i, j) = 10.0 + 0.05 * i + 0.03 * j + 0.5 * std::sin(0.7 * i * j);
  return z;
}

void BM_BurnAtLimits(benchmark::State& state) {
  const BankStore banks = Banks();
  const grid::Grid<double> surface = Surface();
  const BurnGeometry g{kNodes, kNodes, 1.0, 0.0, 0.0};
  BurnGrids grids;
  for (auto _ : state) {
    grid::Grid<double> z = surface;
    const auto counts = bankraster::BurnPass(banks, g, z, grids);
    const auto pits = bankraster::FillSingleCellPits(grids.RasterCm, kNodes, kNodes);
    const auto range = bankraster::HandBack(z, grids, kNodes, kNodes);
    bankraster::Rebase(grids.RasterCm, range, kNodes, kNodes);
    benchmark::DoNotOptimize(counts.bankCells + pits.count);
  }
  const double segments = double(kBanks) * (kPoints - 1);
  state.counters["per_segment"] =
      benchmark::Counter(segments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["per_node"] = benchmark::Counter(double(kNodes) * kNodes,
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_BurnAtLimits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
