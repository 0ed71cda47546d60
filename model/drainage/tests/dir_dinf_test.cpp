#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <cstdint>
#include <numbers>

#include "dinf.h"
#include "dir_surface.h"

namespace landrix {
namespace {

using testing::Surface;

struct PlaneCase {
  const char* name;
  double gx, gy;  // elevation falls by gx per step east and gy per step north
  bool angle;
  DirectionCode code, second;
  double weight, slope;
};

// A node inside a plane: exact codes, signed weights and slopes from the geometry.
TEST(Dinf, PlanesGiveCodesAndSignedWeights) {
  const double diag = double(0.70710677f);
  const double ratio03 = (1.3 * diag - diag) / double(0.58578646f);  // b/s = 1.3 * diag
  const double angle03 = std::atan(0.3) * 4.0 / std::numbers::pi;
  const PlaneCase cases[] = {
      {"angle, east-north-east", 1.0, 0.3, true, 3, 14, angle03, std::sqrt(1.09)},
      {"angle, east-south-east", 1.0, -0.3, true, 3, 13, -angle03, std::sqrt(1.09)},
      {"ratio, east-north-east", 1.0, 0.3, false, 3, 14, ratio03, 1.0},
      {"ratio, east-south-east", 1.0, -0.3, false, 3, 13, -ratio03, 1.0},
      {"angle, north-north-west", -0.3, 1.0, true, 4, 11, angle03, std::sqrt(1.09)},
      {"ratio, west-south-west", -1.0, -0.3, false, 1, 12, ratio03, 1.0},
      // Dipping exactly east: the side drops tie; the angle rule takes t-1 with an angle a
      // hair below zero, the ratio rule finds no second receiver.
      {"angle, due east", 1.0, 0.0, true, 3, 13, 0.0, 1.0},
      {"ratio, due east", 1.0, 0.0, false, 3, 0, 0.0, 1.0},
  };
  for (const PlaneCase& c : cases) {
    Surface s(7, 7);
    s.set([&](int i, int j) { return 100.0 - c.gx * i - c.gy * j; });
    DirectionOutput out = s.output();
    DirAnalDinf(s.input(), c.angle, out, s.DirectDinf, s.DirWeights);
    EXPECT_EQ(s.Direct(4, 4), c.code) << c.name;
    EXPECT_EQ(s.DirectDinf(4, 4), c.second) << c.name;
    EXPECT_NEAR(s.DirWeights(4, 4), c.weight, 2e-6) << c.name;
    EXPECT_NEAR(s.s0(4, 4), c.slope, 1e-6) << c.name;
  }
}

TEST(Dinf, SteepestFacetComesJustShortOfTheCap) {
  // East and north-east drops equal after weighting: the largest angle a facet can have.
  Surface s(5, 5);
  s.set([](int, int) { return 50.0; });
  s.Z(3, 3) = 10.0;
  s.Z(4, 3) = 9.0;
  s.Z(4, 4) = 10.0 - 1.0 / double(0.70710677f);
  DirectionOutput out = s.output();
  DirAnalDinf(s.input(), true, out, s.DirectDinf, s.DirWeights);
  EXPECT_EQ(s.Direct(3, 3), 3);
  EXPECT_EQ(s.DirectDinf(3, 3), 14);
  EXPECT_GT(s.DirWeights(3, 3), 0.4999);
  EXPECT_LE(s.DirWeights(3, 3), 0.5);
}

TEST(Dinf, RatioRuleGivesAFullHalfWhenTheSideDropEqualsTheSteepest) {
  // East 2 x 0.70710677 lower and a diagonal 2.0 lower: equal drops, east wins the tie, and
  // b / s = 1 gives exactly 0.5 (the angle rule stays just below it, see above).
  struct Case {
    int di, dj;  // the diagonal beside east
    DirectionCode second;
    double weight;
  };
  const double drop = 2.0 * double(0.70710677f);
  for (const Case c : {Case{1, 1, 14, 0.5}, Case{1, -1, 13, -0.5}}) {
    Surface s(5, 5);
    s.set([](int, int) { return 50.0; });
    s.Z(3, 3) = 10.0;
    s.Z(4, 3) = 10.0 - drop;
    s.Z(3 + c.di, 3 + c.dj) = 8.0;
    DirectionOutput out = s.output();
    DirAnalDinf(s.input(), false, out, s.DirectDinf, s.DirWeights);
    EXPECT_EQ(s.Direct(3, 3), kDirEast);
    EXPECT_EQ(s.DirectDinf(3, 3), c.second);
    EXPECT_EQ(s.DirWeights(3, 3), c.weight);
    EXPECT_EQ(s.s0(3, 3), drop);
  }
}

TEST(Dinf, PitsAndNodesOutsideTheDomain) {
  Surface s(5, 5);
  s.set([](int i, int j) { return (i == 3 && j == 3) ? 0.0 : 5.0; });
  s.DirectDinf.fill(9);
  s.DirWeights.fill(0.25);
  s.Domain(2, 2) = 0;
  s.Direct(2, 2) = 14;
  s.s0(2, 2) = 3.0;
  s.Direct(3, 3) = 3;
  DirectionOutput out = s.output();
  DirAnalDinf(s.input(), false, out, s.DirectDinf, s.DirWeights);
  EXPECT_EQ(s.Direct(3, 3), kDirNone);
  EXPECT_EQ(s.DirectDinf(3, 3), 0);
  EXPECT_EQ(s.DirWeights(3, 3), 0.0);
  EXPECT_EQ(s.s0(3, 3), 0.0);
  EXPECT_EQ(out.PitCount, 1);
  // Outside: second direction and weight cleared, code and slope kept.
  EXPECT_EQ(s.DirectDinf(2, 2), 0);
  EXPECT_EQ(s.DirWeights(2, 2), 0.0);
  EXPECT_EQ(s.Direct(2, 2), 14);
  EXPECT_EQ(s.s0(2, 2), 3.0);
  // Without a domain the slope is the best drop itself: no drop beats the initial -1.0.
  DirectionOutput all = s.output();
  DirAnalDinf(s.input(false), false, all, s.DirectDinf, s.DirWeights);
  EXPECT_EQ(s.s0(3, 3), -1.0);
}

TEST(Dinf, WithoutDomainTheGhostRingNeverTakesPartAndRatioBelowOffsetGives5) {
  Surface s(5, 5);
  s.set([](int i, int) { return 100.0 - i; });
  s.Z(5, 3) = -1000.0;  // ghost node east of (4, 3)
  DirectionOutput out = s.output();
  DirAnalDinf(s.input(false), false, out, s.DirectDinf, s.DirWeights);
  EXPECT_EQ(s.Direct(4, 3), kDirNone);  // every window neighbour is higher or equal
  EXPECT_EQ(s.Direct(3, 3), 3);
  EXPECT_EQ(s.DirectDinf(3, 3), kDirNone);  // r = 0 without a domain
  EXPECT_EQ(s.DirWeights(3, 3), 0.0);
}

TEST(Dinf, DirChangedAfterEveryCall) {
  Surface s(5, 5);
  s.set([](int i, int j) { return 100.0 - i - 0.2 * j; });
  for (bool angle : {true, false, true}) {
    DirectionOutput out = s.output();
    DirAnalDinf(s.input(), angle, out, s.DirectDinf, s.DirWeights);
    EXPECT_TRUE(out.DirChanged);
  }
}

// Nodes deep inside a wide window are computed two at a time; each must get exactly the
// bits it gets alone, as the middle node of a 3 x 3 window whose neighbours are its own.
// The rows are long enough for the arctangents awaited by a run to be taken in batches.
TEST(Dinf, EveryNodeOfAWideWindowAsComputedAlone) {
  std::uint32_t seed = 12345u;
  const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  const auto unit = [&] { return static_cast<double>(next() >> 8) / double(1u << 24); };
  const double inf = std::numeric_limits<double>::infinity();
  struct SurfaceCase {
    const char* name;
    std::function<double(int, int)> z;
    bool holes;  // with UseDomain, about one node in eight outside the domain
  };
  const SurfaceCase surfaces[] = {
      // Small integers give ties and flats; the fractions give facets of every angle.
      {"ties", [&](int, int) { return static_cast<double>(next() >> 29) + ((next() >> 28) % 3) * 0.37; }, false},
      // Nearly every node has its facet angle between 0 and pi/8.
      {"cone", [&](int i, int j) { return 0.01 * std::hypot(i, j) + 0.002 * unit(); }, false},
      {"cone with holes", [&](int i, int j) { return 0.01 * std::hypot(i, j) + 0.002 * unit(); }, true},
      // Steepest to the east with the facet's p / s spread over -0.04 .. 0.36: nearly every
      // node needs the arctangent, on both sides of 1/16.
      {"tilted", [&](int i, int j) { return -1.0 * i - 0.16 * j + 0.1 * unit(); }, false},
      {"non-finite",
       [&](int i, int j) {
         const std::uint32_t r = next() >> 27;
         return r == 0 ? std::nan("") : r == 1 ? inf : r == 2 ? -inf : 0.01 * (i + j) + 0.01 * unit();
       },
       true},
  };
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (const SurfaceCase& c : surfaces)
    for (bool angle : {true, false})
      for (bool useDomain : {true, false}) {
        Surface wide(300, 7);
        wide.set(c.z);
        if (c.holes)
          for (int j = wide.w.j1; j <= wide.w.j2; ++j)
            for (int i = wide.w.i1; i <= wide.w.i2; ++i)
              if (next() >> 29 == 0) wide.Domain(i, j) = 0;
        DirectionOutput out = wide.output();
        DirAnalDinf(wide.input(useDomain), angle, out, wide.DirectDinf, wide.DirWeights);
        std::int32_t pits = 0;
        for (int j = wide.w.j1; j <= wide.w.j2; ++j)
          for (int i = wide.w.i1; i <= wide.w.i2; ++i) {
            if (useDomain && !Active(wide.Domain(i, j))) continue;
            bool pit = true;  // no neighbour taking part lies lower or level
            for (int k = 1; k <= 8; ++k) {
              const int ni = i + RingOffsetI[static_cast<std::size_t>(k)];
              const int nj = j + RingOffsetJ[static_cast<std::size_t>(k)];
              const bool takes = useDomain ? Active(wide.Domain(ni, nj))
                                            : ni >= wide.w.i1 && ni <= wide.w.i2 && nj >= wide.w.j1 && nj <= wide.w.j2;
              if (takes && wide.Z(i, j) - wide.Z(ni, nj) >= 0.0) pit = false;
            }
            pits += pit;
          }
        const std::string name = std::string(c.name) + (angle ? ", angle" : ", ratio") + (useDomain ? ", domain" : "");
        EXPECT_EQ(out.PitCount, pits) << name;
        for (int j = wide.w.j1 + 1; j < wide.w.j2; ++j)
          for (int i = wide.w.i1 + 1; i < wide.w.i2; ++i) {
            Surface alone(5, 5);
            alone.set([&](int a, int b) { return wide.Z(i + a - 3, j + b - 3); });
            for (int b = 1; b <= 5; ++b)
              for (int a = 1; a <= 5; ++a) alone.Domain(a, b) = wide.Domain(i + a - 3, j + b - 3);
            DirectionOutput one = alone.output();
            DirAnalDinf(alone.input(useDomain), angle, one, alone.DirectDinf, alone.DirWeights);
            const std::string at = name + " at " + std::to_string(i) + "," + std::to_string(j);
            ASSERT_EQ(wide.Direct(i, j), alone.Direct(3, 3)) << at;
            ASSERT_EQ(wide.DirectDinf(i, j), alone.DirectDinf(3, 3)) << at;
            ASSERT_EQ(bits(wide.DirWeights(i, j)), bits(alone.DirWeights(3, 3))) << at;
            ASSERT_EQ(bits(wide.s0(i, j)), bits(alone.s0(3, 3))) << at;
          }
      }
}

}  // namespace
}  // namespace landrix
