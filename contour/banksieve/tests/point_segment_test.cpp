// The perpendicular foot and distance: every branch, the sentinel, the inclusive extent,
// and the shortcut used by the thinning giving the very same value.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "point_segment.h"

namespace {

using banksieve::kNoFoot;
using banksieve::PointSegmentDistance;

TEST(PointSegmentDistance, FeetAndDistances) {
  struct Case {
    const char* what;
    double x1, x2, y1, y2, px, py;
    double fx, fy, d;
  };
  const Case cases[] = {
      {"horizontal", 0, 10, 0, 0, 4, 3, 4, 0, 3},
      {"vertical", 0, 0, 0, 10, 3, 4, 0, 4, 3},
      {"sloped", 0, 10, 0, 10, 0, 10, 5, 5, std::sqrt(50.0)},
      // Both x first, then both y: the segment (0,0)-(8,4), not (0,8)-(0,4).
      {"argument order", 0, 8, 0, 4, 2, 6, 4, 2, std::sqrt(20.0)},
      {"foot on an end point", 0, 10, 0, 0, 10, -3, 10, 0, 3},
      {"foot beyond an end", 0, 10, 0, 0, 10.5, 3, 10.5, 0, kNoFoot},
      {"foot before the start", 0, 10, 0, 10, -6, 2, -2, -2, kNoFoot},
      {"no length", 1, 1, 1, 1, 1, 1, -kNoFoot, -kNoFoot, kNoFoot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto f = PointSegmentDistance(c.x1, c.x2, c.y1, c.y2, c.px, c.py);
    EXPECT_DOUBLE_EQ(f.fx, c.fx);
    EXPECT_DOUBLE_EQ(f.fy, c.fy);
    EXPECT_DOUBLE_EQ(f.d, c.d);
  }
}

// The thinning compares distances exactly: the shortcut without the square root must give
// the bits of the full computation, sentinel and NaN included.
TEST(PointSegmentDistance, ShortcutGivesTheSameBits) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-50.0, 50.0);
  std::uniform_int_distribution<int> pick(0, 5);
  const auto coordinate = [&](double base) {
    switch (pick(rng)) {
      case 0: return base;                        // makes vertical and horizontal segments
      case 1: return base + 1.0E-9;               // nearly so
      case 2: return std::round(u(rng));          // lattice values, exact ties
      default: return 6.0E6 + u(rng);             // survey coordinates
    }
  };
  for (int n = 0; n < 200000; ++n) {
    const double x1 = coordinate(6.0E6), y1 = coordinate(6.0E6);
    const double x2 = coordinate(x1), y2 = coordinate(y1);
    const double px = coordinate(x1), py = coordinate(y2);
    const banksieve::SegmentForm form(x1, x2, y1, y2);
    const double full = PointSegmentDistance(x1, x2, y1, y2, px, py).d;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(form.Distance(px, py)), std::bit_cast<std::uint64_t>(full))
        << x1 << " " << x2 << " " << y1 << " " << y2 << " " << px << " " << py;
  }
  const double nan = std::nan("");
  EXPECT_TRUE(std::isnan(PointSegmentDistance(0, 10, 0, 5, nan, 1).d));
  EXPECT_TRUE(std::isnan(banksieve::SegmentForm(0, 10, 0, 5).Distance(nan, 1)));
}

}  // namespace
