/*
 * Tests area accumulation, the area and mean-elevation analysis, node slopes and source finding on
 * small hand-built grids. ReferenceSweeps recomputes the areas the slow way, where each sweep
 * passes every node's previous area one step downstream. AccumulateAreas must match it exactly,
 * including on random codes with cycles and at the sweep limit. Accumulate captures the console,
 * turns a ProgramEnd into a status and records whether the sweep buffer was used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "area_analysis.h"
#include "flow_paths.h"
#include "kimbo_test_support.h"

namespace kimbo::testing {
namespace {

// Every node gets the same code, outlet by default, and a flat elevation; areas start at -7 so
// that any node the analysis never writes stands out.
Dataset Grid(int kx, int ky, std::int32_t code = kCodeOutlet) {
  Dataset d;
  d.kx = kx;
  d.ky = ky;
  d.NodeCount = kx * ky;
  d.Direct.assign(d.NodeCount, code);
  d.Elevation.assign(d.NodeCount, 0.0f);
  d.Area.assign(d.NodeCount, -7);
  return d;
}

// The sweeps exactly as the analysis defines them, one Jacobi step at a time; returns the
// number of sweeps made.
int ReferenceSweeps(const Dataset& d, std::vector<long long>& area) {
  area.assign(static_cast<std::size_t>(d.NodeCount) + 1, 0);
  for (int s = 1;; ++s) {
    std::vector<long long> work(area.size(), 0);
    // Each sweep starts every node from its own cell of 1, except those on the first row and
    // column, which start at 0.
    for (int j = 2; j <= d.ky; ++j)
      for (int i = 2; i <= d.kx; ++i) work[static_cast<std::size_t>(d.Node(i, j))] = 1;
    for (int j = 2; j <= d.ky; ++j)
      for (int i = 2; i <= d.kx; ++i) {
        const std::int32_t c = AbsCode(d.Direct(d.Node(i, j)));
        if (!IsFlowCode(c)) continue;
        const int ti = i + CodeOffsetI[static_cast<std::size_t>(c)], tj = j + CodeOffsetJ[static_cast<std::size_t>(c)];
        if (ti < 1 || ti > d.kx || tj < 1 || tj > d.ky) continue;
        work[static_cast<std::size_t>(d.Node(ti, tj))] += area[static_cast<std::size_t>(d.Node(i, j))];
      }
    long long change = 0;
    // Only nodes from the second row and column onward take the new values, so whatever flows into
    // the first row or column is lost and those nodes stay 0.
    for (int j = 2; j <= d.ky; ++j)
      for (int i = 2; i <= d.kx; ++i) {
        const auto n = static_cast<std::size_t>(d.Node(i, j));
        change = std::max(change, std::llabs(work[n] - area[n]));
        area[n] = work[n];
      }
    // The count includes the final sweep that finds no change, or it ends one past MaxAreaSweeps
    // when the limit is hit first.
    if (s > MaxAreaSweeps || change == 0) return s;
  }
}

struct AreaRun {
  std::string output;
  int status = -1;
  bool swept = false;   // the sweeps themselves ran, not the one pass over the flow tree
};

AreaRun Accumulate(Dataset& d) {
  AreaRun r;
  Console console("", &r.output);
  AreaModuleState work;
  try {
    AccumulateAreas(console, work, d);
  } catch (const ProgramEnd& e) {
    r.status = e.status;
  }
  // A non-empty sweep buffer shows that the analysis fell back on the sweeps.
  r.swept = !work.sweep.empty();
  return r;
}

TEST(AccumulateAreas, FivePathSettlesAfterSixSweepsAndTheOutletKeepsFive) {
  Dataset d = Grid(9, 5);
  for (int i = 3; i <= 6; ++i) d.Direct(d.Node(i, 3)) = -3;   // sign plays no part
  std::vector<long long> reference;
  // Path (3,3)..(6,3) flows into the outlet (7,3): the outlet reaches 5 on sweep 5, and sweep 6
  // finds no change.
  EXPECT_EQ(ReferenceSweeps(d, reference), 6);
  const AreaRun r = Accumulate(d);
  EXPECT_TRUE(d.AreasDone);
  EXPECT_FALSE(r.swept);   // a flow tree within the limit takes one pass
  for (int i = 3; i <= 7; ++i) EXPECT_EQ(d.Area(d.Node(i, 3)), i - 2) << i;
  EXPECT_EQ(d.Area(d.Node(8, 4)), 1);
  EXPECT_EQ(d.Area(d.Node(1, 1)), 0);
  EXPECT_EQ(rio::trim_left(r.output), "-- Area analysis\n");
}

TEST(AccumulateAreas, FirstRowAndColumnPassNothing) {
  Dataset d = Grid(5, 5);
  d.Direct(d.Node(1, 3)) = 3;    // first column, east into the grid
  d.Direct(d.Node(3, 1)) = 4;    // first row, north into the grid
  d.Direct(d.Node(2, 2)) = 12;   // swept, but its target lies on the first row and column
  d.Direct(d.Node(5, 3)) = 3;    // east off the grid
  Accumulate(d);
  // (2,3) keeps its own 1 and gains nothing from (1,3), and (5,3) keeps 1 because its target lies
  // off the grid.
  EXPECT_EQ(d.Area(d.Node(1, 3)), 0);
  EXPECT_EQ(d.Area(d.Node(2, 3)), 1);
  EXPECT_EQ(d.Area(d.Node(3, 2)), 1);
  EXPECT_EQ(d.Area(d.Node(1, 1)), 0);
  EXPECT_EQ(d.Area(d.Node(5, 3)), 1);
  EXPECT_TRUE(d.AreasDone);
}

TEST(AccumulateAreas, EqualsTheSweepsOnRandomDirectionsWithCycles) {
  std::mt19937 random(7);
  const std::int32_t codes[] = {1, 2, 3, 4, 5, 6, 0, 11, 12, 13, 14, -1, -3, -14, 9};
  for (int trial = 0; trial < 40; ++trial) {
    // Sizes from 2 to 13 on each side; the code list mixes the outside code, negative codes and
    // codes that are not flow codes, and random directions can form cycles.
    const int kx = 2 + static_cast<int>(random() % 12), ky = 2 + static_cast<int>(random() % 12);
    Dataset d = Grid(kx, ky);
    for (int n = 1; n <= d.NodeCount; ++n) d.Direct(n) = codes[random() % std::size(codes)];
    std::vector<long long> reference;
    const int sweeps = ReferenceSweeps(d, reference);
    Accumulate(d);
    // AreasDone must be set exactly when the reference settled within the limit, and the areas
    // must agree either way.
    EXPECT_EQ(d.AreasDone, sweeps <= MaxAreaSweeps) << trial;
    for (int n = 1; n <= d.NodeCount; ++n) ASSERT_EQ(d.Area(n), reference[static_cast<std::size_t>(n)]) << trial << " " << n;
  }
}

TEST(AccumulateAreas, PathsOf1300NodesReachTheSweepLimit) {
  for (const int length : {1299, 1300}) {
    SCOPED_TRACE(length);
    // A serpentine over 2..kx by 2..ky rows of 100 nodes, ending at an outlet.
    const int rows = (length + 99) / 100;
    Dataset d = Grid(101, rows + 1);
    int count = 0;
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < 100 && count < length; ++k, ++count) {
        const int j = r + 2;
        const int i = r % 2 == 0 ? 2 + k : 101 - k;
        const bool turn = k == 99;
        // Even rows run east from column 2 to 101, odd rows run west, the hundredth node of each
        // row turns north, and the last node of the path is the outlet.
        d.Direct(d.Node(i, j)) = count == length - 1 ? kCodeOutlet : turn ? 4 : r % 2 == 0 ? 3 : 1;
      }
    std::vector<long long> reference;
    ReferenceSweeps(d, reference);
    const AreaRun run = Accumulate(d);
    const bool limit = length >= 1300;
    EXPECT_EQ(d.AreasDone, !limit);
    EXPECT_EQ(run.swept, limit);
    EXPECT_EQ(run.output.find("No Loops exceeded   1300  in area analysis\n") != std::string::npos, limit) << run.output;
    for (int n = 1; n <= d.NodeCount; ++n) ASSERT_EQ(d.Area(n), reference[static_cast<std::size_t>(n)]) << n;
  }
}

TEST(AccumulateAreas, GridSidesAbove350EndTheProgramUntouched) {
  for (const auto& [kx, ky] : {std::pair{351, 3}, std::pair{3, 351}}) {
    Dataset d = Grid(kx, ky);
    const AreaRun r = Accumulate(d);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("gridsize kx,ky exceeds temp data storage  350"), std::string::npos) << r.output;
    // The program ends with status 1 before any area is written, so node 1 still holds -7.
    EXPECT_EQ(d.Area(1), -7);
  }
}

TEST(AreaElevationAnalysis, JunctionMeansItsWholeTreeWhicheverBranchArrivesFirst) {
  // (2,2) -> (3,2) <- (4,2); (3,2) -> (3,3) outlet; (2,4) outside with code 6 draining nowhere.
  Dataset d = Grid(5, 5);
  d.Direct(d.Node(2, 2)) = 3;
  d.Direct(d.Node(4, 2)) = -1;
  d.Direct(d.Node(3, 2)) = 4;
  d.Direct(d.Node(2, 4)) = kCodeOutside;
  d.Elevation(d.Node(2, 2)) = 4.0f;
  d.Elevation(d.Node(4, 2)) = 6.0f;
  d.Elevation(d.Node(3, 2)) = 2.0f;
  d.Elevation(d.Node(3, 3)) = 1.0f;
  d.Elevation(d.Node(2, 4)) = 9.0f;
  std::string output;
  Console console("", &output);
  AreaModuleState work;
  NodeArray<float> mean;
  NodeArray<std::int32_t> area;
  const std::vector<std::int32_t> before(d.Area.nodes(), d.Area.nodes() + d.NodeCount);
  // (3,2) averages 4, 6 and 2, giving 4, and (3,3) adds 1, giving 13/4, whichever branch reaches
  // the junction first.
  AreaElevationAnalysis(console, work, d, true, area, mean);
  EXPECT_EQ(rio::trim_left(output), "-- Area and average elevation analysis\n");
  EXPECT_EQ(area(d.Node(3, 2)), 3);
  EXPECT_EQ(mean(d.Node(3, 2)), 4.0f);
  EXPECT_EQ(area(d.Node(3, 3)), 4);
  EXPECT_EQ(mean(d.Node(3, 3)), 13.0f / 4.0f);
  EXPECT_EQ(area(d.Node(2, 4)), 1);
  EXPECT_EQ(mean(d.Node(2, 4)), 0.0f);   // excluded: never a source
  EXPECT_EQ(area(1), 1);
  EXPECT_EQ(mean(1), 0.0f);

  // The analysis fills its own arrays and leaves the dataset's areas as they were.
  EXPECT_EQ(std::vector<std::int32_t>(d.Area.nodes(), d.Area.nodes() + d.NodeCount), before);   // its own copy

  AreaElevationAnalysis(console, work, d, false, area, mean);
  // With false, the outside node's mean is its own elevation, 9, not 0.
  EXPECT_EQ(mean(d.Node(2, 4)), 9.0f);
}

TEST(AreaElevationAnalysis, CycleThroughTheFirstRowStopsWithAWarning) {
  // (3,2) -> (3,1) -> (4,2)... the first row is never counted, so a walk may enter a loop.
  Dataset d = Grid(5, 4);
  // (4,1) on the first row drains back into (3,2), so a walk from (2,2) circles until the cycle is
  // found.
  d.Direct(d.Node(2, 2)) = 3;    // source into (3,2)
  d.Direct(d.Node(3, 2)) = 13;   // to (4,1), first row
  d.Direct(d.Node(4, 1)) = 11;   // back to (3,2)
  std::string output;
  Console console("", &output);
  AreaModuleState work;
  NodeArray<float> mean;
  NodeArray<std::int32_t> area;
  AreaElevationAnalysis(console, work, d, false, area, mean);
  EXPECT_NE(output.find("form a cycle"), std::string::npos) << output;
}

TEST(NodeSlopes, DropPerSpacingWithTheDiagonalFactor) {
  Dataset d = Grid(3, 3);
  for (int n = 1; n <= 9; ++n) d.Elevation(n) = 10.0f * static_cast<float>(n);
  d.Direct(5) = 1;     // west: 50 - 40
  d.Direct(6) = -12;   // south-west to node 2, diagonal
  d.Direct(2) = 4;     // north: uphill
  d.Direct(8) = kCodeOutside;
  NodeArray<float> slope;
  NodeSlopes(d, slope);
  EXPECT_EQ(slope(5), 10.0f);
  // Node 6 drops 60 - 20 = 40 to node 2, a diagonal step, so the drop is scaled by 0.7071; node 2
  // flows north to node 5, which is uphill, so its slope is negative.
  EXPECT_EQ(slope(6), 40.0f * 0.7071f);
  EXPECT_EQ(slope(2), -30.0f);
  EXPECT_EQ(slope(1), 0.0f);
  EXPECT_EQ(slope(8), 0.0f);
}

TEST(FindSources, ChannelHeadsInNodeOrder) {
  // Every node starts as a non-channel outlet (-5), so only the positive codes set below count as
  // channel nodes.
  Dataset d = Grid(4, 2, -5);
  d.Direct(2) = 3;   // 2 -> 3 -> 4 outlet
  d.Direct(3) = 3;
  d.Direct(4) = 5;
  d.Direct(5) = 6;   // outside: never a source
  d.Direct(8) = 4;   // leads past the last node: no downstream node
  d.Direct(6) = -3;  // non-channel node into 7: 7 stays a head
  d.Direct(7) = 1;
  std::string output;
  Console console("", &output);
  FindSources(console, d);
  // Nodes 3 and 4 have channel inflow, so they are not heads; node 1 is not a channel node, and
  // node 5 is outside.
  EXPECT_EQ(d.Sources, (std::vector<std::int32_t>{2, 7, 8}));
  EXPECT_EQ(rio::trim_left(output), "-- Sources found  3\n");
}

}  // namespace
}  // namespace kimbo::testing
