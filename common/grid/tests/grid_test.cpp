/*
 * Tests BoundedArray. A Grid is 1-based with the first index fastest in memory. Arrays may carry
 * their own bounds, including empty dimensions. Reallocation replaces the bounds, release zeroes
 * them, and copies carry the contents.
 */
#include "grid.h"

#include <gtest/gtest.h>

using grid::BoundedArray;
using grid::Grid;

TEST(BoundedArray, GridIsOneBasedWithIFastest) {
  Grid<int> g(3, 2);
  EXPECT_EQ(g.lower(1), 1);
  EXPECT_EQ(g.upper(1), 3);
  EXPECT_EQ(g.upper(2), 2);
  g(2, 1) = 5;
  g(1, 2) = 7;
  // With extent 3 in i, element (2,1) sits at offset 1 and element (1,2) at offset 3.
  EXPECT_EQ(g.data()[1], 5);
  EXPECT_EQ(g.data()[3], 7);
}

TEST(BoundedArray, OwnBoundsEmptyDimensionsAndReallocation) {
  BoundedArray<double, 2> h;
  EXPECT_FALSE(h.allocated());
  ASSERT_TRUE(h.allocate(0, 41, 0, 41));
  EXPECT_EQ(h.size(), 42u * 42u);
  h(0, 0) = 1.0;
  h(41, 41) = 2.0;
  EXPECT_EQ(h.data()[h.size() - 1], 2.0);
  // An upper bound below its lower one gives an empty dimension, but the array still counts as
  // allocated.
  ASSERT_TRUE(h.allocate(5, 4, -1, 1));
  EXPECT_TRUE(h.allocated());
  EXPECT_EQ(h.size(), 0u);
  EXPECT_EQ(h.lower(2), -1);
  h.release();
  EXPECT_EQ(h.upper(2), 0);
  EXPECT_FALSE(h.allocated());
}

TEST(BoundedArray, ThreeDimensionsAndCopies) {
  BoundedArray<bool, 3> a;
  ASSERT_TRUE(a.allocate(1, 8, 0, 2, 0, 1));
  a(8, 2, 1) = true;
  BoundedArray<bool, 3> b = a;
  EXPECT_TRUE(b(8, 2, 1));
  EXPECT_FALSE(b(1, 0, 0));
  EXPECT_TRUE(b.contains(1, 0, 0));
  EXPECT_FALSE(b.contains(9, 0, 0));
}
