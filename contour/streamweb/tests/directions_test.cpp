// Raw steepest-descent codes, the tie table, the recoding for "init.dir" and the one-sweep
// pit fill.
#include <gtest/gtest.h>

#include <bit>

#include "bit_directions.h"
#include "flow_directions.h"
#include "pit_fill.h"
#include "streamweb_test_support.h"

namespace {

using namespace streamweb;
using streamweb_test::GridsOf;
using streamweb_test::Rows;
using streamweb_test::RowsOf;

TEST(TieTable, EveryEntryIsOneOfItsSetsBits) {
  EXPECT_EQ(TieTable[0], 0);
  for (int set = 1; set < 256; ++set) {
    const int chosen = TieTable[static_cast<std::size_t>(set)];
    EXPECT_EQ(std::popcount(static_cast<unsigned>(chosen)), 1) << set;
    EXPECT_NE(chosen & set, 0) << "entry " << set << " points outside its set";
  }
  EXPECT_EQ(TieTable[162], 128);   // N of W, N, E
  EXPECT_EQ(TieTable[10], 8);      // S of E, S
  EXPECT_EQ(TieTable[255], 128);
}

TEST(BitDirections, StepsAndRecoding) {
  // NE is one column east and one row north (rows run north to south).
  EXPECT_EQ(ColumnStep(0), 1);
  EXPECT_EQ(RowStep(0), -1);
  EXPECT_EQ(RowStep(3), 1);   // S
  const std::pair<int, int> cases[] = {{1, 14}, {2, 3}, {4, 13}, {8, 2},   {16, 12}, {32, 1}, {64, 11},
                                       {128, 4}, {-8, 2}, {0, 5}, {-300, 5}, {300, 5},  {10, 5}, {-10, 5}};
  for (const auto& [bits, code] : cases) EXPECT_EQ(ToDirectionCode(bits), code) << bits;
}

TEST(SteepestDescentCode, TiesFlatsAndPits) {
  const auto distance = NeighbourDistances(MakeSpacing(0.0, 3.0, 0.0, 4.0, 2, 2));   // 3, 4, 5
  struct Case {
    std::int16_t centre;
    std::array<std::int16_t, 8> around;   // NE, E, SE, S, SW, W, NW, N
    std::int16_t code;
  } cases[] = {
      {100, {100, 94, 100, 92, 100, 100, 100, 100}, 2 + 8},            // 6/3 == 8/4 exactly
      {100, {90, 100, 100, 100, 100, 100, 100, 100}, 1},               // only the diagonal is lower
      {100, {100, 100, 100, 100, 100, 100, 120, 100}, -(255 - 64)},    // flat: every equal neighbour
      {100, {101, 101, 101, 101, 101, 101, 101, 101}, kPitCode},
      {-5, {0, 0, 0, 0, 0, 0, 0, 0}, kPitCode},                        // below the outside
  };
  for (const Case& c : cases) EXPECT_EQ(SteepestDescentCode(c.centre, c.around, distance), c.code);
}

TEST(SteepestDescentCode, SlopesAreSinglePrecision) {
  // 1/0.1f and 3/0.3f are equal in single precision (a tie), not in double precision.
  const auto distance = NeighbourDistances(MakeSpacing(0.0, 0.1, 0.0, 0.3, 2, 2));
  ASSERT_NE(1.0 / double(0.1f), 3.0 / double(0.3f));
  const std::array<std::int16_t, 8> around = {100, 99, 100, 97, 100, 100, 100, 100};
  EXPECT_EQ(SteepestDescentCode(100, around, distance), 2 + 8);
}

TEST(ComputeDirections, BorderCellsDrainOutAndZeroCellsGetZero) {
  auto g = GridsOf({{5, 5, 5, 5}, {5, 5, 0, 5}, {5, 5, 5, 5}});
  streamweb::FlatWork work;
  ComputeDirections(g, streamweb_test::kUnitSpacing, work);
  const Rows dir = RowsOf(g.Direction, g);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      if (r == 1 && c == 2) {
        EXPECT_EQ(dir[1][2], 0);
      } else {
        EXPECT_GT(dir[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], 0) << r << " " << c;
      }
    }
  EXPECT_EQ(dir[1][1], 2);   // towards the cell outside the area (E)
}

TEST(FillPitsInFile, SingleInteriorPitsOnly) {
  // A pit takes its lowest neighbour; a two-cell hollow and a border pit stay.
  auto g = GridsOf({{90, 90, 90, 90, 90, 90, 90},
                    {90, 10, 90, 40, 40, 90, 90},
                    {90, 90, 30, 90, 90, 90, 5},
                    {90, 90, 90, 90, 90, 90, 90}});
  FillPitsInFile(g);
  EXPECT_EQ(RowsOf(g.Elevation, g), (Rows{{90, 90, 90, 90, 90, 90, 90},
                                          {90, 30, 90, 40, 40, 90, 90},
                                          {90, 90, 30, 90, 90, 90, 5},
                                          {90, 90, 90, 90, 90, 90, 90}}));
}

}  // namespace
