// Pit labels with their equivalences and limits, basin labels, the pass table and the
// depression filling: bowls, two basins spilling into each other, chains.
#include <gtest/gtest.h>

#include "channel_pipeline.h"
#include "flow_directions.h"
#include "pipeline_limits.h"
#include "streamweb_test_support.h"

namespace {

using namespace streamweb;
using streamweb_test::GridsOf;
using streamweb_test::Rows;
using streamweb_test::RowsOf;

// Directions, pit labels and basin labels of a surface.
struct Labelled {
  ChannelGrids g;
  PipelineWork work;
  explicit Labelled(const Rows& z) : g(GridsOf(z)) {
    ComputeDirections(g, streamweb_test::kUnitSpacing, work.flats);
    LabelPits(g, work.labels);
    LabelBasins(g, work.labels);
  }
  // Elevations after the passes and the depression filling.
  Rows Filled() {
    FindSpillPoints(g, work.passes);
    ResolveDepressions(g, work.passes, work.labels.labels, work.depressions);
    return RowsOf(g.Elevation, g);
  }
};

// A direction grid of positive codes with the given cells undrained (-300).
ChannelGrids Undrained(int nx, int ny, const std::vector<std::pair<int, int>>& cells) {
  ChannelGrids g;
  g.allocate(nx, ny);
  for (int r = 1; r <= ny; ++r)
    for (int c = 1; c <= nx; ++c) g.Direction(c, r) = 8;
  for (const auto& [c, r] : cells) g.Direction(c, r) = kPitCode;
  return g;
}

int ReturnCodeOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const LimitReached& limit) {
    return limit.returnCode;
  }
  return 0;
}

TEST(LabelPits, GroupsJoinedLaterShareTheirSmallestLabel) {
  // A U-shaped flat: its arms start apart (labels 1 and 2) and meet at the bottom.
  Labelled u({{9, 9, 9, 9, 9, 9, 9},
              {9, 5, 9, 9, 9, 5, 9},
              {9, 5, 9, 9, 9, 5, 9},
              {9, 5, 5, 5, 5, 5, 9},
              {9, 9, 9, 9, 9, 9, 9}});
  const Rows labels = RowsOf(u.g.Label, u.g);
  EXPECT_EQ(u.work.labels.labels, 2);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(labels[static_cast<std::size_t>(r)][1], 1);
    EXPECT_EQ(labels[static_cast<std::size_t>(r)][5], 1);
  }
  EXPECT_EQ(labels[3][3], 1);
  EXPECT_EQ(labels[0][0], 0);   // border cells drain out of the grid
}

TEST(LabelPits, LabelsUpToThe16BitLimitAndClassesOfAnySize) {
  // Isolated undrained cells on every second row and column: one label each.
  const auto grid_of_pits = [](int count) {
    std::vector<std::pair<int, int>> cells;
    for (int r = 2; r <= 400 && int(cells.size()) < count; r += 2)
      for (int c = 2; c <= 400 && int(cells.size()) < count; c += 2) cells.emplace_back(c, r);
    return Undrained(401, 401, cells);
  };
  for (const auto& [count, code] : {std::pair{kMostPitLabels, 0}, std::pair{kMostPitLabels + 1, kReturnLabels}}) {
    ChannelGrids g = grid_of_pits(count);
    PitLabelWork work;
    EXPECT_EQ(ReturnCodeOf([&] { LabelPits(g, work); }), code) << count;
  }
  // Teeth joined by a bar below them: the first tooth's label meets every other one, and the
  // whole comb takes the first label.
  constexpr int kTeeth = 300;
  std::vector<std::pair<int, int>> cells;
  for (int t = 0; t < kTeeth; ++t) cells.insert(cells.end(), {{2 + 2 * t, 2}, {2 + 2 * t, 3}});
  for (int c = 2; c <= 2 * kTeeth; ++c) cells.emplace_back(c, 4);
  ChannelGrids comb = Undrained(2 * kTeeth + 2, 6, cells);
  PitLabelWork work;
  LabelPits(comb, work);
  EXPECT_EQ(work.labels, kTeeth);
  for (const auto& [c, r] : cells) ASSERT_EQ(comb.Label(c, r), 1) << c << ", " << r;
}

// LabelBasins as plain passes, alternating, each row scanned until nothing changes.
void PlainBasinPasses(ChannelGrids& g) {
  for (int heading = 1, changed = 1; changed; heading = -heading) {
    changed = 0;
    for (int r = heading > 0 ? 1 : g.ny; r >= 1 && r <= g.ny; r += heading)
      for (bool rowChanged = true; rowChanged;) {
        rowChanged = false;
        for (int c = 1; c <= g.nx; ++c) {
          if (g.Label(c, r) != -1) continue;
          const int k = BitIndex(g.Direction(c, r));
          const int to = g.Direction(c, r) == 0 ? 0 : k < 0 ? -1 : g.Label(c + ColumnStep(k), r + RowStep(k));
          if (to >= 0) {
            g.Label(c, r) = static_cast<std::int16_t>(to);
            rowChanged = true;
            changed = 1;
          }
        }
      }
  }
}

TEST(LabelBasins, SameAsPlainPassesAndCyclesStayUnlabelled) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    ChannelGrids g = GridsOf(streamweb_test::TerracedRows(37, 29, seed, 6));
    PipelineWork work;
    ComputeDirections(g, streamweb_test::kUnitSpacing, work.flats);
    LabelPits(g, work.labels);
    ChannelGrids plain = g;
    LabelBasins(g, work.labels);
    PlainBasinPasses(plain);
    ASSERT_EQ(RowsOf(g.Label, g), RowsOf(plain.Label, plain)) << seed;
  }
  // Two cells pointing at each other, a third draining into them, a border cell flowing
  // back in: all stay -1.
  ChannelGrids g = Undrained(5, 4, {});
  g.Direction(2, 2) = 2;    // E
  g.Direction(3, 2) = 32;   // W
  g.Direction(3, 3) = 128;  // N into the pair
  PitLabelWork work;
  LabelPits(g, work);
  LabelBasins(g, work);
  EXPECT_EQ(g.Label(2, 2), -1);
  EXPECT_EQ(g.Label(3, 2), -1);
  EXPECT_EQ(g.Label(3, 3), -1);
  EXPECT_EQ(g.Label(4, 3), 0);   // draining south out of the grid
}

TEST(FindSpillPoints, PairsInOrderOfFirstMeetingLowestHeightAndNoUnlabelledCells) {
  ChannelGrids g = GridsOf({{7, 7, 7, 7}, {7, 3, 4, 7}, {7, 5, 6, 7}});
  const Rows labels = {{0, 0, 0, 0}, {0, 1, 2, -1}, {0, 1, 2, -1}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 4; ++c)
      g.Label(c, r) = static_cast<std::int16_t>(labels[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]);
  PassTable t;
  FindSpillPoints(g, t);
  // (2, 2) meets 0 above it, then 2 east of it; (3, 2) meets 0 above it. The cells below
  // the last row meet the outside (elevation 0). Cells labelled -1 make no pair.
  ASSERT_EQ(t.entries.size(), 3u);
  const std::array<int, 3> expected[] = {{0, 1, 5}, {1, 2, 4}, {0, 2, 6}};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(t.entries[k].first, expected[k][0]) << k;
    EXPECT_EQ(t.entries[k].second, expected[k][1]) << k;
    EXPECT_EQ(t.entries[k].height, expected[k][2]) << k;
  }
}

TEST(RecordPass, OneEntryPerPairInOrderOfFirstMeeting) {
  PassTable t;
  for (int k = 1; k <= 5000; ++k) RecordPass(t, 0, static_cast<std::int16_t>(k), 10);
  RecordPass(t, 5, 0, 3);    // a known pair: lower height kept, no new entry
  RecordPass(t, 0, 5, 7);    // a higher one changes nothing
  RecordPass(t, 9, 8, 10);
  ASSERT_EQ(t.entries.size(), 5001u);
  EXPECT_EQ(t.entries[4].height, 3);
  EXPECT_EQ(t.entries[5000].first, 8);
  EXPECT_EQ(t.entries[5000].second, 9);
}

TEST(ResolveDepressions, BowlFillsToItsRim) {
  Labelled bowl({{500, 500, 500, 500, 500},
                 {500, 300, 300, 300, 500},
                 {500, 300, 100, 300, 500},
                 {500, 300, 300, 300, 500},
                 {500, 500, 500, 500, 500}});
  EXPECT_EQ(bowl.Filled(), Rows(5, std::vector<int>(5, 500)));
}

// Basins A (200, west) and B (300, east) in a plain of 800, joined over a saddle, B with a
// way out over its east border; a basin's cells and the saddle then filled to levels a, b.
Rows TwoBasins(int saddle, int wayOut, int a = 200, int b = 300) {
  const std::vector<int> wall(9, 800);
  const std::vector<int> side = {800, a, a, a, 800, b, b, b, 800};
  std::vector<int> middle = {800, a, a, a, saddle, b, b, b, wayOut};
  return {wall, side, middle, side, wall};
}

TEST(ResolveDepressions, TwoBasinsAsCycleOrChain) {
  struct Case {
    const char* what;
    int saddle, wayOut;
    Rows filled;
    std::size_t merges;
  } cases[] = {
      // Each basin's lowest pass leads into the other: merged, both filled to the way out.
      {"spilling into each other", 400, 700, TwoBasins(700, 700, 700, 700), 1},
      // A spills over 500 into B, which spills out over 400: each to its own pass.
      {"chain", 500, 400, TwoBasins(500, 400, 500, 400), 0},
  };
  for (const Case& c : cases) {
    Labelled basins(TwoBasins(c.saddle, c.wayOut));
    EXPECT_EQ(basins.Filled(), c.filled) << c.what;
    EXPECT_EQ(basins.work.depressions.labelMerge.size(), c.merges) << c.what;
  }
}

}  // namespace
