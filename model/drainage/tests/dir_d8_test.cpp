#include <gtest/gtest.h>

#include <cstdint>

#include "diranal.h"
#include "dir_surface.h"

namespace landrix {
namespace {

using testing::Surface;

// A 3x3 window in a 5x5 grid; the centre (3, 3) at elevation 1, ring neighbour k at
// the given elevation, everything else high.
Surface CentreWithRing(const double (&ring)[9]) {
  Surface s(5, 5);
  s.set([](int, int) { return 100.0; });
  s.Z(3, 3) = 1.0;
  for (int k = 1; k <= 8; ++k) s.Z(3 + RingOffsetI[k], 3 + RingOffsetJ[k]) = ring[k];
  return s;
}

struct RingCase {
  const char* name;
  double ring[9];  // entry 0 unused
  DirectionCode code;
  double slope;
};

TEST(Steepest, ChoosesByWeightedDropWithStrictOrdering) {
  const double h = 5.0;
  const double d707 = double(0.707f);
  const RingCase cases[] = {
      {"east and north tie: east", {0, 0.5, h, 0.5, h, h, h, h, h}, 3, 0.5},
      {"orthogonal beats diagonal of equal weighted drop", {0, h, 0.0, h, h, 1.0 - d707, h, h, h}, 1, d707},
      {"diagonal 1.0 lower beats orthogonal 0.70 lower", {0, h, h, h, 0.0, h, h, 1.0 - 0.70, h}, 11, d707},
      {"diagonal beats orthogonal exactly 0.707 lower", {0, h, h, h, h, h, 0.0, 1.0 - 0.707, h}, 12, d707},
      {"orthogonal 0.71 lower beats diagonal", {0, h, h, h, h, h, h, 1.0 - 0.71, 0.0}, 2, 1.0 - (1.0 - 0.71)},
      {"south-east alone", {0, h, h, h, h, h, h, h, 0.0}, 13, d707},
      {"flat: code 5", {0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, 5, 0.0},
      {"pit: code 5", {0, h, h, h, h, h, h, h, h}, 5, 0.0},
  };
  for (const RingCase& c : cases) {
    Surface s = CentreWithRing(c.ring);
    DirectionOutput out = s.output();
    DirAnalSteepest(s.input(), out);
    EXPECT_EQ(s.Direct(3, 3), c.code) << c.name;
    EXPECT_EQ(s.s0(3, 3), c.slope) << c.name;
  }
}

TEST(Steepest, PitCountTakesOnlyNodesWithEveryNeighbourHigher) {
  // Flat node: code 5, not a pit.
  {
    Surface s(5, 5);
    s.set([](int, int) { return 1.0; });
    s.Domain.fill(0);
    s.Domain(3, 3) = -1;
    s.Domain(4, 3) = -1;
    DirectionOutput out = s.output();
    DirAnalSteepest(s.input(), out);
    EXPECT_EQ(out.PitCount, 0);
    EXPECT_EQ(s.Direct(3, 3), kDirNone);
  }
  // A single low node and a node with no active neighbour are pits.
  {
    Surface s(8, 5);
    s.set([](int i, int) { return i == 3 ? 0.0 : 2.0; });
    s.Domain.fill(0);
    s.Domain(3, 3) = s.Domain(4, 3) = s.Domain(3, 2) = -1;  // (3,3) and (3,2) are low
    s.Domain(7, 4) = -1;                                   // isolated
    DirectionOutput out = s.output();
    DirAnalSteepest(s.input(), out);
    EXPECT_EQ(s.Direct(4, 3), 1);
    EXPECT_EQ(out.PitCount, 1);  // the isolated node; (3,3)/(3,2) are flat against each other
    EXPECT_EQ(s.s0(7, 4), 0.0);
    EXPECT_EQ(s.Direct(7, 4), kDirNone);
  }
}

TEST(Steepest, DomainMasksNodesAndNeighbours) {
  Surface s(5, 5);
  s.set([](int i, int) { return 10.0 - i; });  // falls to the east
  s.Domain(4, 3) = 0;                           // east of the centre: outside
  s.Direct(4, 3) = 12;
  s.s0(4, 3) = 7.5;
  DirectionOutput out = s.output();
  DirAnalSteepest(s.input(), out);
  // The centre ignores its lower east neighbour and takes the best remaining one.
  EXPECT_EQ(s.Direct(3, 3), 14);  // north-east, still lower
  EXPECT_EQ(s.Direct(4, 3), 12);
  EXPECT_EQ(s.s0(4, 3), 7.5);
  // Without a domain every window node and all eight neighbours take part.
  DirectionOutput all = s.output();
  DirAnalSteepest(s.input(false), all);
  EXPECT_EQ(s.Direct(3, 3), 3);
  EXPECT_EQ(s.Direct(4, 3), 3);
  EXPECT_EQ(s.s0(4, 3), 1.0);
}

TEST(Steepest, DirChangedOnlyWhenACodeChanges) {
  Surface s(6, 6);
  s.set([](int i, int j) { return 3.0 * i + 3.0 * j; });
  DirectionOutput first = s.output();
  DirAnalSteepest(s.input(), first);
  EXPECT_TRUE(first.DirChanged);
  EXPECT_EQ(s.Direct(3, 3), 12);
  DirectionOutput second = s.output();
  s.Z(3, 3) += 0.5;  // slopes change, codes do not
  DirAnalSteepest(s.input(), second);
  EXPECT_FALSE(second.DirChanged);
}

// Random rough surface with flats, pits and a ragged domain.
Surface RoughSurface(int nx, int ny, std::uint32_t seed) {
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 16;
  };
  Surface s(nx, ny);
  s.set([&](int, int) { return static_cast<double>(next() % 6); });
  for (int j = s.w.j1; j <= s.w.j2; ++j)
    for (int i = s.w.i1; i <= s.w.i2; ++i)
      if (next() % 7 == 0) s.Domain(i, j) = 0;
  return s;
}

TEST(Steepest, RowCarryingTwinGivesIdenticalResults) {
  for (bool useDomain : {true, false}) {
    Surface a = RoughSurface(23, 17, 7u);
    Surface b = RoughSurface(23, 17, 7u);
    DirectionOutput oa = a.output(), ob = b.output();
    DirAnalSteepest(a.input(useDomain), oa);
    DirAnalMode4(b.input(useDomain), ob);
    EXPECT_EQ(oa.PitCount, ob.PitCount);
    EXPECT_EQ(oa.DirChanged, ob.DirChanged);
    EXPECT_GT(oa.PitCount, 0);
    for (int j = 1; j <= a.ny; ++j)
      for (int i = 1; i <= a.nx; ++i) {
        ASSERT_EQ(a.Direct(i, j), b.Direct(i, j)) << i << "," << j;
        ASSERT_EQ(a.s0(i, j), b.s0(i, j)) << i << "," << j;
      }
  }
}

TEST(Steepest, HoldersUseTheirOwnBoundsAndCountCode5StrictlyInside) {
  // Holders over the window widened by one, which starts at 2 here, not at 1.
  Surface s(10, 8);
  const Window w{3, 8, 3, 6};
  Grid<double> z, slope;
  Grid<std::int32_t> dir;
  ASSERT_TRUE(z.allocate(w.i1 - 1, w.i2 + 1, w.j1 - 1, w.j2 + 1));
  ASSERT_TRUE(slope.allocate(w.i1 - 1, w.i2 + 1, w.j1 - 1, w.j2 + 1));
  ASSERT_TRUE(dir.allocate(w.i1 - 1, w.i2 + 1, w.j1 - 1, w.j2 + 1));
  dir.fill(kDirNone);
  z.fill(10.0);
  z(5, 4) = 5.0;  // pit strictly inside
  z(3, 4) = 4.0;  // on the window's edge
  DirectionInput in{true, &s.Domain, &z, nullptr, nullptr, w, s.nx, s.ny};
  DirectionOutput out{&dir, &slope, 0, false};
  SteepestDescentD8(in, out);
  EXPECT_EQ(dir(4, 4), 1);
  EXPECT_EQ(slope(4, 4), 6.0);
  EXPECT_EQ(dir(6, 5), 12);
  // Strictly inside (4..7 by 4..5): the pit (5,4) and the flats (7,4), (7,5). Code-5
  // nodes on the window's edge, such as (8,3), are not counted.
  EXPECT_EQ(dir(5, 4), kDirNone);
  EXPECT_EQ(dir(7, 4), kDirNone);
  EXPECT_EQ(dir(7, 5), kDirNone);
  EXPECT_EQ(dir(8, 3), kDirNone);
  EXPECT_EQ(out.PitCount, 3);
}

}  // namespace
}  // namespace landrix
