/*
 * Checks FillGhostCellsAlloc, which with UseDomain false fills the ring around a window from its
 * edge values and corner means, and BilinearInterpolate at the corners and centre of the unit
 * square.
 */
#include <gtest/gtest.h>

#include "stage_services.h"

namespace {

TEST(StageServices, GhostRingCopiesEdgesAndAveragesCorners) {
  support::DoubleHolder2D h;
  // Inside the window, h(i, j) = 10 * j + i, so h(2,2) = 22 and h(4,3) = 34.
  ASSERT_TRUE(h.allocate(1, 5, 1, 4));  // window 2..4 by 2..3
  const grid::Window w{2, 4, 2, 3};
  for (int j = 2; j <= 3; ++j)
    for (int i = 2; i <= 4; ++i) h(i, j) = 10 * j + i;
  landrix::FillGhostCellsAlloc(h, true, w);
  EXPECT_EQ(h(1, 1), 0.0);  // UseDomain: nothing filled
  landrix::FillGhostCellsAlloc(h, false, w);
  EXPECT_EQ(h(3, 1), 23.0);
  EXPECT_EQ(h(3, 4), 33.0);
  EXPECT_EQ(h(1, 2), 22.0);
  EXPECT_EQ(h(5, 3), 34.0);
  // Each corner is the mean of its two ghost neighbours. For (1,1), those are copies of 22.
  EXPECT_EQ(h(1, 1), 0.5 * (22.0 + 22.0));
  EXPECT_EQ(h(5, 4), 0.5 * (34.0 + 34.0));
  EXPECT_EQ(h(1, 4), 0.5 * (32.0 + 32.0));
}

TEST(StageServices, BilinearCornersAndCentre) {
  using landrix::BilinearInterpolate;
  // The four values belong to corners (0,0), (1,0), (1,1) and (0,1) in that order. The centre is
  // their mean, 2.5.
  EXPECT_EQ(BilinearInterpolate(0, 0, 1, 2, 3, 4), 1.0);
  EXPECT_EQ(BilinearInterpolate(1, 0, 1, 2, 3, 4), 2.0);
  EXPECT_EQ(BilinearInterpolate(1, 1, 1, 2, 3, 4), 3.0);
  EXPECT_EQ(BilinearInterpolate(0, 1, 1, 2, 3, 4), 4.0);
  EXPECT_EQ(BilinearInterpolate(0.5, 0.5, 1, 2, 3, 4), 2.5);
}

}  // namespace
