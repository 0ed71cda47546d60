/*
 * Checks the fixed direction lookup tables against each other. Each flow code must step to its own
 * neighbour, map to a ring position and back, and have an opposite that steps the other way. Codes
 * 5 to 10 must stay in place, ring entries 0 and 9 must copy entries 8 and 1, and each ring
 * neighbour's inflow code must lead back to the centre.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "direction_tables.h"

namespace landrix {
namespace {

constexpr int kFlowCodes[] = {1, 2, 3, 4, 11, 12, 13, 14};

TEST(DirectionTables, FlowCodesNameDistinctNeighboursAndRoundTripThroughTheRing) {
  std::set<std::pair<int, int>> steps;
  for (int d : kFlowCodes) {
    // Collecting the steps in a set lets the size check below show that no two codes share a
    // neighbour.
    steps.insert({CodeOffsetI[d], CodeOffsetJ[d]});
    EXPECT_NE(std::make_pair(CodeOffsetI[d], CodeOffsetJ[d]), std::make_pair(0, 0)) << d;
    EXPECT_EQ(RingOutflowCode[RingOfCode[d]], d);
    EXPECT_EQ(IsDiagonalCode(d), RingOfCode[d] % 2 == 0) << d;
    // The opposite code steps back.
    EXPECT_EQ(CodeOffsetI[OppositeCode(d)], -CodeOffsetI[d]);
    EXPECT_EQ(CodeOffsetJ[OppositeCode(d)], -CodeOffsetJ[d]);
  }
  EXPECT_EQ(steps.size(), 8u);
  EXPECT_EQ(OppositeCode(1), 3);
  EXPECT_EQ(OppositeCode(2), 4);
  EXPECT_EQ(OppositeCode(11), 13);
  EXPECT_EQ(OppositeCode(12), 14);
  EXPECT_EQ(OppositeCode(5), 5);
}

TEST(DirectionTables, CodesFiveToTenGoNowhereAndReadTheWrapEntry) {
  for (int d = 5; d <= 10; ++d) {
    EXPECT_EQ(CodeOffsetI[d], 0);
    EXPECT_EQ(CodeOffsetJ[d], 0);
    // Ring entry 0 copies entry 8, so reading a ring table with one of these codes stays in
    // bounds.
    EXPECT_EQ(RingOfCode[d], 0);
    EXPECT_FALSE(IsFlowCode(d));
  }
  EXPECT_TRUE(IsDirectionCode(5));
  for (int d : {0, 6, 10, 15, -1}) EXPECT_FALSE(IsDirectionCode(d)) << d;
  EXPECT_EQ(RingWidthWeight[RingOfCode[5]], RingWidthWeight[8]);
}

TEST(DirectionTables, RingWrapEntriesAndInflowCodesPointBack) {
  // With these copies, k - 1 and k + 1 are valid indices for every k from 1 to 8.
  EXPECT_EQ(RingOffsetI[0], RingOffsetI[8]);
  EXPECT_EQ(RingOffsetJ[0], RingOffsetJ[8]);
  EXPECT_EQ(RingOutflowCode[0], RingOutflowCode[8]);
  EXPECT_EQ(RingInflowCode[0], RingInflowCode[8]);
  EXPECT_EQ(RingWidthWeight[0], RingWidthWeight[8]);
  EXPECT_EQ(RingOffsetI[9], RingOffsetI[1]);
  EXPECT_EQ(RingOffsetJ[9], RingOffsetJ[1]);
  EXPECT_EQ(RingOutflowCode[9], RingOutflowCode[1]);
  EXPECT_EQ(RingInflowCode[9], RingInflowCode[1]);
  EXPECT_EQ(RingWidthWeight[9], RingWidthWeight[1]);
  for (int k = 1; k <= 8; ++k) {
    const int ni = RingOffsetI[k], nj = RingOffsetJ[k];
    const int in = RingInflowCode[k];
    // Stepping out to neighbour k and then following its inflow code must land on the centre
    // again.
    EXPECT_EQ(ni + CodeOffsetI[in], 0) << k;
    EXPECT_EQ(nj + CodeOffsetJ[in], 0) << k;
    // Odd ring positions are orthogonal and weigh 1.0; even ones take the diagonal width weight.
    EXPECT_EQ(RingWidthWeight[k], k % 2 == 1 ? 1.0 : 0.7071070075035095) << k;
  }
}

}  // namespace
}  // namespace landrix
