// Upstream counts: chains, cycles, the whole pipeline against plain sweeps, and the
// thresholds of the "grid" records.
#include <gtest/gtest.h>

#include "channel_output.h"
#include "channel_pipeline.h"
#include "flow_counts.h"
#include "streamweb_test_support.h"

namespace {

using namespace streamweb;
using streamweb_test::GridsOf;
using streamweb_test::RowsOf;

// The counts as plain alternating sweeps, each row scanned until nothing changes.
void PlainCountSweeps(ChannelGrids& g) {
  // Cells whose direction is 0 start and stay at 0; every other cell starts at -1, meaning not yet
  // known.
  for (int r = 1; r <= g.ny; ++r)
    for (int c = 1; c <= g.nx; ++c) g.Count(c, r) = g.Direction(c, r) == 0 ? 0 : -1;
  // Sweeps alternate north-first (heading 1) and south-first (heading -1) and stop after the first
  // sweep that resolves no cell, so cells on a cycle never resolve and keep -1.
  for (int heading = 1, computed = 1; computed; heading = -heading) {
    computed = 0;
    for (int r = heading > 0 ? 1 : g.ny; r >= 1 && r <= g.ny; r += heading)
      for (bool rowComputed = true; rowComputed;) {
        rowComputed = false;
        for (int c = 1; c <= g.nx; ++c) {
          if (g.Count(c, r) != -1) continue;
          int sum = 0;
          bool known = true;
          for (int k = 0; k < kNeighbours; ++k) {
            const int nc = c + ColumnStep(k), nr = r + RowStep(k);
            // Neighbour k drains into this cell only when its code is the bit of the heading back
            // toward this cell.
            if (g.Direction(nc, nr) != kBit[Opposite(k)]) continue;
            if (g.Count(nc, nr) < 0) known = false;
            // Each draining neighbour adds its own count plus itself, and the sum is kept only if
            // every one of them is known: in the east-draining chain below, cell 1 gets 0, cell 2
            // gets 0 + 1 = 1 and cell 3 gets 1 + 1 = 2.
            sum += g.Count(nc, nr) + 1;
          }
          if (known) {
            g.Count(c, r) = sum;
            rowComputed = true;
            computed = 1;
          }
        }
      }
  }
}

TEST(AccumulateFlowCounts, StraightChainAndCycles) {
  ChannelGrids g;
  g.allocate(6, 3);
  for (int c = 1; c <= 6; ++c) {
    g.Direction(c, 1) = 2;   // row 1: a chain of 6 draining east
    g.Direction(c, 3) = 0;
  }
  g.Direction(2, 2) = 2;    // a pair pointing at each other
  g.Direction(3, 2) = 32;
  g.Direction(4, 2) = 32;   // draining into the pair
  g.Direction(5, 2) = 8;    // draining into a cell outside the area
  FlowCountWork work;
  AccumulateFlowCounts(g, work);
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(g.Count(c, 1), c - 1);
  // The pair drains into itself, so neither cell ever becomes known and both keep -1.
  EXPECT_EQ(g.Count(2, 2), -1);
  EXPECT_EQ(g.Count(3, 2), -1);
  EXPECT_EQ(g.Count(5, 2), 0);
  // (5, 3) stays 0 even though (5, 2) drains into it, because a direction of 0 fixes the count at
  // 0.
  EXPECT_EQ(g.Count(5, 3), 0);
}

// The copy keeps the pipeline's directions, so the sweeps recompute only the counts from the same
// directions, and any difference is reported with its seed.
TEST(AccumulateFlowCounts, PipelineSameAsPlainSweeps) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    ChannelGrids g = GridsOf(streamweb_test::TerracedRows(45, 31, seed, 5));
    PipelineWork work;
    RunChannelPipeline(g, streamweb_test::kUnitSpacing, work, [](ScratchFile) {});
    ChannelGrids plain = g;
    PlainCountSweeps(plain);
    ASSERT_EQ(RowsOf(g.Count, g), RowsOf(plain.Count, plain)) << seed;
  }
}

// A flag is set for each threshold of 5, 10, 20, 50, 100 and 200 that the count exceeds: 51 passes
// four, 200 passes five, and -1 (a cell on a cycle) passes none.
TEST(GridRecord, FlagsAboveEachThreshold) {
  const std::pair<int, const char*> cases[] = {
      {-1, "grid  0  0  0  0  0  0"}, {5, "grid  0  0  0  0  0  0"},   {6, "grid  1  0  0  0  0  0"},
      {10, "grid  1  0  0  0  0  0"}, {11, "grid  1  1  0  0  0  0"},  {51, "grid  1  1  1  1  0  0"},
      {200, "grid  1  1  1  1  1  0"}, {201, "grid  1  1  1  1  1  1"}};
  for (const auto& [count, record] : cases) {
    std::string out;
    AppendGridRecord(out, count);
    EXPECT_EQ(out, record) << count;
  }
}

}  // namespace
