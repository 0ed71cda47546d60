// The numbers of the distribution statistics: CAD bins and curves, the hypsometric curve,
// convergence, energy, width-function path lengths and bins.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flow_paths.h"
#include "scratch_dir.h"
#include "terrain_curves.h"

namespace kimbo {
namespace {

// A one-row dataset whose nodes carry the given areas (code -5 unless given) and
// elevations.
Dataset Row(const std::vector<std::int32_t>& areas, const std::vector<std::int32_t>& codes = {}) {
  Dataset d;
  d.kx = static_cast<int>(areas.size());
  d.ky = 1;
  d.NodeCount = d.kx;
  d.Direct.assign(d.NodeCount, -5);
  d.Elevation.assign(d.NodeCount, 0.0f);
  d.Area.assign(d.NodeCount, 0);
  for (int n = 1; n <= d.NodeCount; ++n) {
    d.Area(n) = areas[static_cast<std::size_t>(n - 1)];
    if (!codes.empty()) d.Direct(n) = codes[static_cast<std::size_t>(n - 1)];
  }
  return d;
}

// Areas 1..n in a scrambled node order, as along one flow path to a single outlet.
Dataset SingleOutlet(int n) {
  std::vector<std::int32_t> areas;
  for (int k = 0; k < n; ++k) areas.push_back((k * 37) % n + 1);
  return Row(areas);
}

TEST(CadBins, TenPerDecadeThenTheNodeCount) {
  std::vector<float> B;
  CadBinAreas(100, B);
  ASSERT_EQ(B.size(), 22u);
  EXPECT_EQ(B[0], 1.0f);
  EXPECT_EQ(B[1], 1.26f);
  EXPECT_EQ(B[10], 10.0f);
  EXPECT_EQ(B[19], 80.0f);
  EXPECT_EQ(B[20], 100.0f);
  EXPECT_EQ(B[21], 100.0f);
  CadBinAreas(90, B);
  ASSERT_EQ(B.size(), 21u);
  EXPECT_EQ(B[19], 80.0f);
  EXPECT_EQ(B[20], 90.0f);
  CadBinAreas(1, B);
  EXPECT_EQ(B, (std::vector<float>{1.0f, 1.0f}));
}

TEST(CadCurve, SingleOutletOfOneHundredNodes) {
  const Dataset d = SingleOutlet(100);
  CadWork w;
  CadCurve c;
  ASSERT_TRUE(CumulativeAreaCurve(d, w, false, c));
  EXPECT_FALSE(c.pits);
  EXPECT_EQ(c.MinimumPoints, 0);
  // The first record, bins 1.26 .. 80, the second 100 (the first one is skipped).
  ASSERT_EQ(c.points.size(), 21u);
  ASSERT_EQ(c.slopes.size(), 20u);
  EXPECT_EQ(c.points[0].area, 1.0f);
  EXPECT_EQ(c.points[0].F, 100.0f);
  EXPECT_EQ(c.points[0].scaledF, 1.0f);
  EXPECT_EQ(c.points[1].area, 1.26f);
  EXPECT_EQ(c.points[1].F, 100.0f + (1.26f - 1.0f) * (99.0f - 100.0f) / (2.0f - 1.0f));
  EXPECT_EQ(c.slopes[0].midArea, (1.0f + 1.26f) / 2.0f);
  EXPECT_EQ(c.slopes[0].slope, (std::log(c.points[1].F) - std::log(100.0f)) / (std::log(1.26f) - std::log(1.0f)));
  // At whole bin areas F counts the nodes of at least that area.
  EXPECT_EQ(c.points[10].area, 10.0f);
  EXPECT_EQ(c.points[10].F, 91.0f);
  EXPECT_EQ(c.points[19].area, 80.0f);
  EXPECT_EQ(c.points[19].F, 21.0f);
  EXPECT_EQ(c.points[20].area, 100.0f);
  EXPECT_EQ(c.points[20].F, 1.0f);
  EXPECT_EQ(c.points[20].scaledF, 0.01f);
  EXPECT_EQ(c.slopes[19].slope, -100.0f);
  EXPECT_EQ(c.slopes[19].midArea, 90.0f);
  EXPECT_EQ(c.slopes[19].scaledMidArea, 0.9f);

  ASSERT_TRUE(CumulativeAreaCurve(SingleOutlet(90), w, false, c));
  EXPECT_EQ(c.points.back().area, 80.0f);
  EXPECT_NE(c.slopes.back().slope, -100.0f);
}

TEST(CadCurve, LargestAreaAboveTheNodeCountEndsAtNTwiceWithSlopeZero) {
  // n = 4: bins 1 .. 3.16, 4, 4; the largest area 9 passes them all.
  const Dataset d = Row({1, 9, 2, 1});
  CadWork w;
  CadCurve c;
  ASSERT_TRUE(CumulativeAreaCurve(d, w, false, c));
  EXPECT_TRUE(c.pits);
  ASSERT_EQ(c.points.size(), 8u);
  EXPECT_EQ(c.points[6].area, 4.0f);
  EXPECT_EQ(c.points[7].area, 4.0f);
  EXPECT_TRUE(std::isfinite(c.slopes[5].slope));
  EXPECT_NE(c.slopes[5].slope, 0.0f);
  EXPECT_EQ(c.slopes[6].slope, 0.0f);
}

TEST(CadCurve, RawCurveAndItsClosingRecord) {
  // Outside nodes (6 and -6) are no catchment nodes; outlets (5) are.
  const Dataset d = Row({3, 1, 50, 2, 3, 1, 50}, {5, -5, 6, 5, -5, 5, -6});
  CadWork w;
  CadCurve c;
  ASSERT_TRUE(CumulativeAreaCurve(d, w, true, c));
  EXPECT_EQ(c.n, 5);
  EXPECT_EQ(w.A, (std::vector<float>{1, 1, 2, 3, 3}));
  // The largest area is shared: every point, and a closing slope record of 0.
  EXPECT_EQ(c.rawPoints, 5);
  const float first = (std::log(3.0f) - std::log(5.0f)) / (std::log(2.0f) - std::log(1.0f));
  const float second = (std::log(2.0f) - std::log(3.0f)) / (std::log(3.0f) - std::log(2.0f));
  ASSERT_EQ(c.rawSlopes.size(), 4u);
  EXPECT_EQ(c.rawSlopes[0].midArea, 1.0f);
  EXPECT_EQ(c.rawSlopes[0].slope, first);
  EXPECT_EQ(c.rawSlopes[1].midArea, 1.5f);
  EXPECT_EQ(c.rawSlopes[1].slope, first);
  EXPECT_EQ(c.rawSlopes[2].midArea, 2.5f);
  EXPECT_EQ(c.rawSlopes[2].slope, second);
  EXPECT_EQ(c.rawSlopes[3].midArea, 3.0f);
  EXPECT_EQ(c.rawSlopes[3].slope, 0.0f);

  // A unique largest area: its point is not written and no closing record follows.
  ASSERT_TRUE(CumulativeAreaCurve(Row({1, 2}), w, true, c));
  EXPECT_EQ(c.rawPoints, 1);
  EXPECT_EQ(c.rawSlopes.size(), 2u);

  // One node: the first record alone.
  ASSERT_TRUE(CumulativeAreaCurve(Row({1}), w, true, c));
  EXPECT_EQ(c.points.size(), 1u);
  EXPECT_TRUE(c.slopes.empty());
  EXPECT_EQ(c.rawPoints, 0);
  EXPECT_TRUE(c.rawSlopes.empty());

  EXPECT_FALSE(CumulativeAreaCurve(Row({1, 1}, {6, 6}), w, true, c));
  EXPECT_EQ(c.n, 0);
}

// n nodes with elevations 1..n in a scrambled order; the codes of extra nodes follow.
Dataset Heights(int n, const std::vector<std::int32_t>& extraCodes = {}) {
  std::vector<std::int32_t> areas(static_cast<std::size_t>(n) + extraCodes.size(), 1);
  std::vector<std::int32_t> codes(static_cast<std::size_t>(n), 5);
  codes.insert(codes.end(), extraCodes.begin(), extraCodes.end());
  Dataset d = Row(areas, codes);
  for (int k = 1; k <= n; ++k) d.Elevation(k) = static_cast<float>((k * 7) % n + 1);
  for (int k = n + 1; k <= d.NodeCount; ++k) d.Elevation(k) = 1000.0f;
  return d;
}

TEST(Hypsometry, SamplesEverySthElevation) {
  HypsometryWork w;
  HypsometricCurve c;
  // The nodes of code 6 and -6 (elevation 1000) are no catchment nodes.
  ASSERT_TRUE(HypsometricCurveOf(Heights(100, {6, -6}), w, c));
  EXPECT_EQ(c.n, 100);
  EXPECT_EQ(c.P[0], 1.0f);
  EXPECT_EQ(c.H[0], 0.0f);
  EXPECT_EQ(c.P[1], 1.0f - 2.0f / 100.0f);
  EXPECT_EQ(c.H[1], 1.0f / 99.0f);
  EXPECT_EQ(c.P[2], 1.0f - 4.0f / 100.0f);
  EXPECT_EQ(c.H[2], 3.0f / 99.0f);
  EXPECT_EQ(c.P[50], 0.0f);
  EXPECT_EQ(c.H[50], 1.0f);
  EXPECT_EQ(c.P[51], 0.0f);
  EXPECT_EQ(c.H[51], 1.0f);
  EXPECT_EQ(c.integral, (5050.0f - 100.0f) / (100.0f * 99.0f));

  ASSERT_TRUE(HypsometricCurveOf(Heights(120), w, c));
  EXPECT_EQ(c.P[50], 1.0f - 100.0f / 120.0f);
  EXPECT_EQ(c.H[50], 99.0f / 119.0f);
  EXPECT_EQ(c.H[51], 1.0f);
}

TEST(Hypsometry, SmallAndFlatCatchments) {
  HypsometryWork w;
  HypsometricCurve c;
  // Fewer than 50 nodes: each node in turn, then the highest.
  ASSERT_TRUE(HypsometricCurveOf(Heights(10), w, c));
  EXPECT_EQ(c.P[1], 0.9f);
  EXPECT_EQ(c.H[1], 0.0f);
  EXPECT_EQ(c.H[2], 1.0f / 9.0f);
  EXPECT_EQ(c.P[10], 0.0f);
  EXPECT_EQ(c.H[10], 1.0f);
  EXPECT_EQ(c.P[50], 0.0f);
  EXPECT_EQ(c.H[50], 1.0f);

  Dataset flat = Heights(3);
  for (int k = 1; k <= 3; ++k) flat.Elevation(k) = 7.0f;
  ASSERT_TRUE(HypsometricCurveOf(flat, w, c));
  EXPECT_EQ(c.integral, 0.0f);
  for (int k = 0; k < 51; ++k) EXPECT_EQ(c.H[static_cast<std::size_t>(k)], 0.0f) << k;
  EXPECT_EQ(c.H[51], 1.0f);

  EXPECT_FALSE(HypsometricCurveOf(Heights(0, {6}), w, c));
}

// A kx x ky dataset of code -5 nodes.
Dataset Flat(int kx, int ky) {
  Dataset d = Row(std::vector<std::int32_t>(static_cast<std::size_t>(kx * ky), 1));
  d.kx = kx;
  d.ky = ky;
  return d;
}

TEST(Convergence, InflowCountsAndTheirEdges) {
  std::vector<std::int32_t> inflow;
  // A line of four nodes to one outlet: 3 of 4 receive inflow, one neighbour each.
  Dataset line = Row({1, 1, 1, 1}, {3, -3, 3, 5});
  ConvergenceFigures f = ConvergenceOf(line, inflow);
  EXPECT_EQ(f.N, 4);
  EXPECT_EQ(f.M, 3);
  EXPECT_EQ(f.percent, 75);
  EXPECT_EQ(f.value, 1.0f);

  // Four neighbours into the centre of a plus; the outside node counts for nothing.
  Dataset plus = Flat(3, 3);
  plus.Direct(plus.Node(2, 1)) = 4;    // (0, +1)
  plus.Direct(plus.Node(1, 2)) = 3;    // (+1, 0)
  plus.Direct(plus.Node(3, 2)) = -1;   // (-1, 0)
  plus.Direct(plus.Node(2, 3)) = 2;    // (0, -1)
  plus.Direct(plus.Node(3, 3)) = 6;
  f = ConvergenceOf(plus, inflow);
  EXPECT_EQ(f.N, 8);
  EXPECT_EQ(f.M, 1);
  EXPECT_EQ(f.S, 4);
  EXPECT_EQ(f.percent, 12);
  EXPECT_EQ(f.value, 4.0f);

  f = ConvergenceOf(Flat(2, 2), inflow);
  EXPECT_EQ(f.M, 0);
  EXPECT_EQ(f.value, 0.0f);
  f = ConvergenceOf(Row({1}, {6}), inflow);
  EXPECT_EQ(f.N, 0);
  EXPECT_EQ(f.percent, 0);
}

TEST(Energy, SquareRootsOfAreasWithDiagonalWeights) {
  const Dataset d = Row({4, 9, 0, 16, 25}, {3, -12, 11, 5, 6});
  const EnergySums e = EnergyOf(d);
  EXPECT_EQ(e.plain, 2.0 + 3.0 + 0.0 + 4.0);
  EXPECT_EQ(e.diagonal, 2.0 + 3.0 * double(1.4142f) + 0.0 + 4.0);
}

// WIDTH paths on a grid of code 6 nodes with a path laid in.
struct PathGrid {
  explicit PathGrid(int kx, int ky) : d(Flat(kx, ky)) {
    for (int n = 1; n <= d.NodeCount; ++n) d.Direct(n) = kCodeOutside;
  }
  PathGrid& at(int i, int j, std::int32_t code) {
    d.Direct(d.Node(i, j)) = code;
    return *this;
  }
  std::vector<float> Lengths(WidthPaths kind) {
    WidthPathLengths(console, w, d, kind);
    return w.L;
  }
  Dataset d;
  std::string output;
  Console console{"", &output};
  WidthWork w;
};

TEST(WidthPaths, StraightLineOfFiveNodes) {
  PathGrid g(7, 3);
  g.at(2, 2, 3).at(3, 2, -3).at(4, 2, 3).at(5, 2, 3).at(6, 2, 5);
  for (const WidthPaths kind : {WidthPaths::kLength, WidthPaths::kSteps, WidthPaths::kWeighted})
    EXPECT_EQ(g.Lengths(kind), (std::vector<float>{1, 1, 2, 3, 4}));
  EXPECT_EQ(g.w.w, (std::vector<float>{1, 1, 1, 1, 1}));
  int next = 0;
  g.Lengths(WidthPaths::kLength);
  const std::vector<WidthBin> bins = WidthBins(g.w, 1, next);
  ASSERT_EQ(bins.size(), 3u);
  EXPECT_EQ(bins[0].distance, 1);
  EXPECT_EQ(bins[0].count, 2);
  EXPECT_EQ(bins[1].distance, 2);
  EXPECT_EQ(bins[1].count, 1);
  EXPECT_EQ(bins[2].distance, 3);
  EXPECT_EQ(bins[2].count, 1);
  EXPECT_EQ(next, 4);
  EXPECT_EQ(CountSources(g.w, g.d), 1);
  EXPECT_EQ(g.w.sources, (std::vector<std::int32_t>{g.d.Node(2, 2)}));
  EXPECT_TRUE(g.output.empty());
}

TEST(WidthPaths, DiagonalStepsAndWeights) {
  // (2,2) -> (3,3) -> (4,4) diagonally (code 14: +1, +1), then east to the outlet (5,4).
  PathGrid g(6, 6);
  g.at(2, 2, 14).at(3, 3, 14).at(4, 4, 3).at(5, 4, 5);
  EXPECT_EQ(g.Lengths(WidthPaths::kLength), (std::vector<float>{1.0f, 1.0f, 1.414f + 1.0f, 1.414f + 1.414f + 1.0f}));
  EXPECT_EQ(g.Lengths(WidthPaths::kSteps), (std::vector<float>{1, 1, 2, 3}));
  g.Lengths(WidthPaths::kWeighted);
  EXPECT_EQ(g.w.w, (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
  // An outlet reached diagonally weighs 1.414.
  g.at(4, 4, 14).at(5, 5, 5).at(5, 4, 6);
  g.Lengths(WidthPaths::kWeighted);
  EXPECT_EQ(g.w.L, (std::vector<float>{1.0f, 1.414f, 1.414f + 1.414f, 1.414f + 1.414f + 1.414f}));
  EXPECT_EQ(g.w.w, (std::vector<float>{1.0f, 1.414f, 1.414f, 1.414f}));
}

TEST(WidthPaths, WalksEndWithoutDownstreamNodeAndCyclesAreCut) {
  PathGrid g(6, 3);
  // Codes 0 and 8 have no downstream node: walks end there as at an outlet.
  g.at(2, 2, 3).at(3, 2, 0).at(4, 2, 3).at(5, 2, -8);
  EXPECT_EQ(g.Lengths(WidthPaths::kLength), (std::vector<float>{1, 1, 1, 1}));
  EXPECT_TRUE(g.output.empty());
  // A two-node cycle fed by a third node: one warning, finite lengths.
  g.at(2, 2, 3).at(3, 2, 1).at(4, 2, 1).at(5, 2, 6);
  const std::vector<float> lengths = g.Lengths(WidthPaths::kLength);
  EXPECT_EQ(testkit::Occurrences(g.output, "cycle"), 1);
  EXPECT_EQ(lengths.size(), 3u);
  EXPECT_EQ(g.Lengths(WidthPaths::kSteps), lengths);
}

TEST(WidthBins, GapsShiftLaterRecordsAndWeightsSumFromTheNextEntry) {
  WidthWork w;
  w.L = {1, 2, 2, 6, 7, 7, 9};
  int next = 0;
  std::vector<WidthBin> bins = WidthBins(w, 1, next);
  // One record per entry that passes the counter, whatever the gap: the lengths 6, 7 and
  // 7 are counted at the distances 3, 4 and 5; the last entry (9) enters no record.
  const int counts[] = {1, 2, 1, 1, 1};
  ASSERT_EQ(bins.size(), 5u);
  for (std::size_t k = 0; k < bins.size(); ++k) {
    EXPECT_EQ(bins[k].distance, static_cast<int>(k) + 1);
    EXPECT_EQ(bins[k].count, counts[k]);
  }
  EXPECT_EQ(next, 6);

  w.w = {1, 2, 4, 8, 16, 32, 64};
  bins = WidthBins(w, 2, next);
  ASSERT_EQ(bins.size(), 4u);
  const float weights[] = {0.5f * 2, 0.5f * (4 + 8), 0.5f * 16, 0.5f * (32 + 64)};
  for (std::size_t k = 0; k < bins.size(); ++k) {
    EXPECT_EQ(bins[k].distance, 2 * static_cast<int>(k) + 1);
    EXPECT_EQ(bins[k].weight, weights[k]);
  }
  EXPECT_EQ(next, 9);

  w.L.clear();
  w.w.clear();
  EXPECT_TRUE(WidthBins(w, 1, next).empty());
  EXPECT_EQ(next, 1);
}

}  // namespace
}  // namespace kimbo
