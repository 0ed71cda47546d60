// The burn-in's numerical steps: which cells a bank marks, the crest, the raster, the pit
// sweep, the hand-back with the bank centimetre, and rebasing.
#include <gtest/gtest.h>

#include <random>

#include "bankraster_test_support.h"

namespace {

using namespace bankraster;
using namespace bankraster_test;

const BurnGeometry kUnit16x10{16, 10, 1.0, 0.0, 0.0};

struct MarkCase {
  const char* what;
  Bank bank;
  std::vector<std::pair<int, int>> cells;
};

TEST(BankCells, CrossingRuleWithItsEndSegmentException) {
  const std::vector<MarkCase> cases = {
      // End segments mark only the cells they pass through, not those they start or end in.
      {"four points along y = 5", BankAt({{0.7, 5}, {4.7, 5}, {8.7, 5}, {12.7, 5}}, 12), Row(3, 13, 6)},
      {"one segment needs two crossings", BankAt({{0.7, 5}, {4.7, 5}}, 12), Row(3, 5, 6)},
      // A middle segment marks the cells whose edge it crosses once.
      {"middle segment, one crossing", BankAt({{0.7, 5}, {1.2, 5}, {3.7, 5}, {4.2, 5}}, 12), Row(2, 5, 6)},
      {"vertical: north and south edges", BankAt({{5, 0.7}, {5, 4.7}}, 12), {{6, 3}, {6, 4}, {6, 5}}},
      {"one point", BankAt({{5, 5}}, 12), {}},
      {"zero length", BankAt({{5.2, 5.2}, {5.2, 5.2}}, 12), {}},
      {"zero-length middle segment", BankAt({{0.7, 5}, {2.3, 5}, {2.3, 5}, {4.7, 5}}, 12), Row(4, 5, 6)},
      {"diagonal through four cells", BankAt({{0.7, 0.7}, {1.9, 1.7}, {3.4, 2.9}, {4.2, 3.9}}, 12),
       {{3, 2}, {3, 3}, {4, 3}, {4, 4}, {5, 4}}},
      {"outside the grid", BankAt({{-40, 5}, {-30, 5}, {-20, 5}}, 12), {}},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.what);
    BurnGrids grids;
    const BurnCounts counts = BurnPass({c.bank}, kUnit16x10, Flat(16, 10, 10.0), grids);
    EXPECT_EQ(BankCells(grids), c.cells);
    EXPECT_EQ(counts.bankCells, static_cast<long long>(c.cells.size()));
    EXPECT_EQ(counts.raised, static_cast<long long>(c.cells.size()));
  }
}

TEST(BankCells, CrestRasterAndCellsAtOrBelowZero) {
  Grid<double> z = Flat(16, 10, 10.0);
  z(4, 6) = 0.0;
  z(5, 6) = -1.0;
  z(7, 6) = 13.004;   // above the crest: a bank cell, not raised
  Bank bank = BankAt({{0.7, 5}, {4.7, 5}, {8.7, 5}, {12.7, 5}}, 12.0);
  bank.z[2] = 12.125;   // the crest of segments 2 and 3: their higher end point
  bank.z[3] = 11.0;
  BurnGrids grids;
  const BurnCounts counts = BurnPass({bank}, kUnit16x10, z, grids);
  std::vector<std::pair<int, int>> cells = Row(3, 13, 6);
  cells.erase(cells.begin() + 1, cells.begin() + 3);
  EXPECT_EQ(BankCells(grids), cells);
  EXPECT_EQ(counts.bankCells, 9);
  EXPECT_EQ(counts.raised, 8);
  EXPECT_EQ(counts.maxInput, 13.004);
  EXPECT_EQ(grids.RasterCm(3, 6), 1200);
  EXPECT_EQ(grids.RasterCm(4, 6), 0);
  EXPECT_EQ(grids.RasterCm(5, 6), 0);
  EXPECT_EQ(grids.RasterCm(6, 6), 1213);   // 1212.5 rounds away from zero
  EXPECT_EQ(grids.RasterCm(7, 6), 1300);
  EXPECT_EQ(grids.RasterCm(13, 6), 1213);
  EXPECT_EQ(grids.RasterCm(14, 6), 1000);
  EXPECT_EQ(z(6, 6), 10.0);   // the pass leaves Z alone
}

// Only the cells near each segment are tested: the marks and crests must be those of
// testing every segment against every cell.
TEST(BankCells, WindowedTestsMatchEveryCellAgainstEverySegment) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int trial = 0; trial < 20; ++trial) {
    const BurnGeometry g{23, 17, 0.5 + 3.0 * u(rng), 1000.0 * u(rng), -500.0 * u(rng)};
    Grid<double> z(g.nx, g.ny);
    for (double& v : z) v = u(rng) < 0.1 ? 0.0 : 5.0 * u(rng);
    BankStore banks(4);
    for (Bank& b : banks) {
      const int n = 1 + static_cast<int>(8 * u(rng));
      double x = g.east + g.gridXY * (g.nx * u(rng)), y = g.north + g.gridXY * (g.ny * u(rng));
      for (int p = 0; p < n; ++p) {
        const bool grid_aligned = u(rng) < 0.3;   // on cell edges and axis-parallel steps
        b.x.push_back(grid_aligned ? g.east + g.gridXY * (std::round(x / g.gridXY) + 0.5) : x);
        b.y.push_back(y);
        b.z.push_back(10.0 * u(rng));
        x += g.gridXY * (6.0 * u(rng) - 3.0) * (u(rng) < 0.2 ? 0.0 : 1.0);
        y += g.gridXY * (6.0 * u(rng) - 3.0);
      }
    }
    BurnGrids grids;
    BurnPass(banks, g, z, grids);

    Grid<std::int32_t> cell(g.nx, g.ny);
    Grid<double> crest(g.nx, g.ny);
    crest.fill(-1e300);
    for (int j = 1; j <= g.ny; ++j)
      for (int i = 1; i <= g.nx; ++i)
        for (const Bank& b : banks)
          for (int s = 0; s + 1 < b.count(); ++s) {
            if (z(i, j) <= 0.0) continue;
            const int need = s == 0 || s == b.count() - 2 ? 2 : 1;
            const auto k = static_cast<std::size_t>(s);
            if (EdgeCrossings(BoxOf(g, i, j), b.x[k], b.y[k], b.x[k + 1], b.y[k + 1]) < need) continue;
            cell(i, j) = 1;
            crest(i, j) = std::max({crest(i, j), b.z[k], b.z[k + 1]});
          }
    for (int j = 1; j <= g.ny; ++j)
      for (int i = 1; i <= g.nx; ++i) {
        ASSERT_EQ(grids.BankCell(i, j), cell(i, j)) << trial << ": " << i << "," << j;
        if (cell(i, j) == 1) {
          ASSERT_EQ(grids.Crest(i, j), crest(i, j));
        }
      }
  }
}

TEST(BankCells, ElevationBeyondTheRasterStopsThePass) {
  Grid<double> z = Flat(3, 3, 10.0);
  z(2, 2) = 1.0e5;
  BurnGrids grids;
  const BurnCounts counts = BurnPass({}, BurnGeometry{3, 3, 1.0, 0.0, 0.0}, z, grids);
  EXPECT_TRUE(counts.tooHigh);
  EXPECT_EQ(counts.tooHighValue, 1.0e5);
  z(2, 2) = 99999.98;   // 9999998 cm, the highest that takes the bank centimetre
  EXPECT_FALSE(BurnPass({}, BurnGeometry{3, 3, 1.0, 0.0, 0.0}, z, grids).tooHigh);
}

TEST(PitSweep, SingleCellPitFilledAndHandedBack) {
  Grid<double> z = Flat(16, 10, 10.0);
  z(5, 3) = 9.5;
  z(9, 7) = 0.0;   // a hole of raster 0 inside positive cells fills like any pit
  z(1, 5) = 9.0;   // border cells are never filled
  BurnGrids grids;
  BurnPass({}, kUnit16x10, z, grids);
  const PitCounts pits = FillSingleCellPits(grids.RasterCm, 16, 10);
  EXPECT_EQ(pits.count, 2);
  EXPECT_EQ(pits.largest, 1000);
  EXPECT_EQ(pits.smallest, 50);
  EXPECT_EQ(pits.average(), 525.0f);
  const RasterRange range = HandBack(z, grids, 16, 10);
  EXPECT_EQ(z(5, 3), 10.0);
  EXPECT_EQ(z(9, 7), 10.0);
  EXPECT_EQ(z(1, 5), 9.0);
  EXPECT_EQ(range.largest, 1000.0);
  EXPECT_EQ(range.smallest, 900.0);

  const PitCounts none = FillSingleCellPits(grids.RasterCm, 16, 10);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.largest, 0);
  EXPECT_EQ(none.smallest, 1073741824);
  EXPECT_EQ(none.average(), 0.0f);
}

TEST(PitSweep, BankCellsCarryOneCentimetreMoreThanTheirElevation) {
  Grid<double> z = Flat(16, 10, 10.0);
  z(2, 2) = 0.004;   // raster 0: keeps its elevation
  BurnGrids grids;
  BurnPass({BankAt({{0.7, 5}, {4.7, 5}, {8.7, 5}, {12.7, 5}}, 12.0)}, kUnit16x10, z, grids);
  HandBack(z, grids, 16, 10);
  EXPECT_EQ(z(5, 6), 12.0);
  EXPECT_EQ(grids.RasterCm(5, 6), 1201);
  EXPECT_EQ(grids.RasterCm(2, 6), 1000);
  EXPECT_EQ(z(2, 2), 0.004);
  EXPECT_EQ(grids.RasterCm(2, 2), 0);
}

// The lowest surveyed cell is rebased to 1, never to 0 (outside the surveyed area).
TEST(Rebasing, AboveThirtyThousandCentimetresOnly) {
  struct Case {
    double flat, high;
    std::int32_t flatAfter, highAfter;
  };
  for (const Case c : {Case{400.0, 401.0, 1, 101}, Case{300.0, 300.0, 30000, 30000}, Case{299.0, 300.01, 1, 102}}) {
    SCOPED_TRACE(c.high);
    Grid<double> z = Flat(5, 5, c.flat);
    z(3, 3) = c.high;
    z(4, 4) = 0.0;   // stays 0
    BurnGrids grids;
    BurnPass({}, BurnGeometry{5, 5, 1.0, 0.0, 0.0}, z, grids);
    grids.BankCell(2, 2) = 1;   // a bank cell of 40001 becomes 2
    const RasterRange range = HandBack(z, grids, 5, 5);
    Rebase(grids.RasterCm, range, 5, 5);
    EXPECT_EQ(grids.RasterCm(1, 1), c.flatAfter);
    EXPECT_EQ(grids.RasterCm(3, 3), c.highAfter);
    EXPECT_EQ(grids.RasterCm(2, 2), c.flatAfter + 1);
    EXPECT_EQ(grids.RasterCm(4, 4), 0);
    EXPECT_EQ(z(3, 3), c.high);   // the elevations are not rebased
  }
}

}  // namespace
