#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "model_test.h"
#include "pit_surface.h"
#include "pits.h"
#include "recordio.h"

namespace landrix {
namespace {

using testing::Noise;
using testing::PitSurface;

// The filling iteration written out step by step: every path followed anew, and "reached"
// kept in the sign of the elevation (negate = true, valid on positive surfaces only) or
// in a flag. Returns the region labels over the window.
Grid<std::int32_t> ReferenceIteration(PitSurface& s, bool negate) {
  const Window w = s.w;
  support::DoubleHolder2D& Z = s.Z;
  Grid<std::int32_t> label;
  label.allocate(w.i1, w.i2, w.j1, w.j2);
  Grid<std::int32_t> reached;
  reached.allocate(w.i1, w.i2, w.j1, w.j2);
  auto inWindow = [&](int i, int j) { return i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2; };
  auto takes = [&](int i, int j) { return !s.useDomain || Active(s.Domain(i, j)); };
  auto admissible = [&](int i, int j) { return inWindow(i, j) && takes(i, j); };

  std::vector<std::pair<int, int>> pits;
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) {
      if (!takes(i, j) || s.Dir(i, j) != kDirNone) continue;
      bool all = true;
      for (int k = 1; k <= 8 && all; ++k) all = admissible(i + RingOffsetI[k], j + RingOffsetJ[k]);
      if (!all) continue;
      pits.push_back({i, j});
      label(i, j) = -static_cast<int>(pits.size());
    }
  const int nodes = (w.i2 - w.i1 + 1) * (w.j2 - w.j1 + 1);
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) {
      if (!takes(i, j) || label(i, j) != 0) continue;
      int ci = i, cj = j, result = 0;
      for (int guard = 0; guard <= nodes; ++guard) {
        const int d = s.Dir(ci, cj);
        const int di = (d >= 0 && d <= 14) ? CodeOffsetI[d] : 0;
        const int dj = (d >= 0 && d <= 14) ? CodeOffsetJ[d] : 0;
        if (di == 0 && dj == 0) {
          result = std::abs(label(ci, cj));
          break;
        }
        ci += di;
        cj += dj;
        if (!inWindow(ci, cj)) break;
      }
      label(i, j) = result;
    }
  double sMin = 1.0e6, zMax = -1.0e6;
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (takes(i, j) && s.Slope(i, j) > 0.0) {
        sMin = std::min(sMin, s.Slope(i, j));
        zMax = std::max(zMax, Z(i, j));
      }
  struct Pass {
    int i = -1, j = -1;
    double h = 0.0;
  };
  std::vector<Pass> pass(pits.size() + 1, Pass{-1, -1, zMax});
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) {
      if (!takes(i, j) || label(i, j) == 0) continue;
      const int P = std::abs(label(i, j));
      for (int k = 1; k <= 8; ++k) {
        const int bi = i + RingOffsetI[k], bj = j + RingOffsetJ[k];
        if (!admissible(bi, bj)) break;
        if (std::abs(label(bi, bj)) == P) continue;
        const double zn = Z(bi, bj) + sMin * (k % 2 == 0 ? double(1.414f) : 1.0);
        const double c = Z(i, j) > zn ? Z(i, j) : zn;
        if (c < pass[P].h) pass[P] = {i, j, c};
      }
    }
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (takes(i, j) && label(i, j) != 0) Z(i, j) = std::max(Z(i, j), pass[std::abs(label(i, j))].h);
  auto isReached = [&](int i, int j) { return negate ? Z(i, j) <= 0.0 : reached(i, j) != 0; };
  for (std::size_t n = 1; n <= pits.size(); ++n) {
    if (pass[n].i < 0) continue;
    const int R = std::abs(label(pass[n].i, pass[n].j));
    std::vector<std::pair<int, int>> stack{{pass[n].i, pass[n].j}};
    while (!stack.empty()) {
      const auto [ti, tj] = stack.back();
      stack.pop_back();
      if (negate) {
        if (Z(ti, tj) > 0.0) Z(ti, tj) = -Z(ti, tj);
      } else {
        reached(ti, tj) = 1;
      }
      const double zt = negate ? -Z(ti, tj) : Z(ti, tj);
      for (int k = 1; k <= 8; ++k) {
        const int bi = ti + RingOffsetI[k], bj = tj + RingOffsetJ[k];
        if (!admissible(bi, bj) || std::abs(label(bi, bj)) != R || isReached(bi, bj)) continue;
        const double h = zt + sMin;
        if (!(h > Z(bi, bj))) continue;
        Z(bi, bj) = negate ? -h : h;
        reached(bi, bj) = 1;
        label(bi, bj) = -std::abs(label(bi, bj));
        stack.push_back({bi, bj});
      }
    }
  }
  if (negate)
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) Z(i, j) = std::abs(Z(i, j));
  return label;
}

struct RandomCase {
  const char* name;
  int n;
  bool useDomain;
  bool island;   // an irregular active domain
  double bowl;   // depth of a tilted bowl under the noise
  double shift;  // added to every elevation
  bool negate;   // reference keeps "reached" in the sign
};

// Several filling iterations on rough surfaces (thousands of pits, paths through masked
// edges, large graded regions): elevations and labels equal the written-out steps.
TEST(PitFill, IterationsEqualTheStepsAsWritten) {
  const RandomCase cases[] = {
      {"noise over a plane", 120, true, false, 0.0, 100.0, true},
      {"masked island", 70, true, true, 0.0, 100.0, true},
      {"no mask, ghost ring filled", 60, false, false, 0.0, 100.0, true},
      {"deep tilted bowl", 90, true, false, 40.0, 100.0, true},
      {"entirely below zero", 70, true, true, 20.0, -200.0, false},
  };
  for (const RandomCase& c : cases) {
    testkit::SupportSession session("");
    PitSurface s(c.n, c.n, c.useDomain);
    PitSurface ref(c.n, c.n, c.useDomain);
    Noise noise{7u + static_cast<std::uint32_t>(c.n)};
    const double mid = 0.5 * (c.n + 1);
    s.set([&](int i, int j) {
      const double r2 = ((i - mid) * (i - mid) + (j - mid) * (j - mid)) / (mid * mid);
      return c.shift + 0.02 * i + 0.01 * j + c.bowl * (r2 - 1.0) + noise.next();
    });
    if (c.island) {
      for (int j = s.w.j1; j <= s.w.j2; ++j)
        for (int i = s.w.i1; i <= s.w.i2; ++i) {
          const double r2 = ((i - mid) * (i - mid) + 1.7 * (j - mid) * (j - mid)) / (mid * mid);
          s.Domain(i, j) = (r2 < 0.8 && (i + 3 * j) % 17 != 0) ? -1 : 0;
        }
      ref.Domain = s.Domain;
    }
    std::int64_t pitsFirst = 0;
    for (int pass = 1; pass <= 4; ++pass) {
      s.Directions();
      ref.Z = s.Z;
      ref.Directions();
      const Grid<std::int32_t> labels = ReferenceIteration(ref, c.negate);
      const PitPassResult r = pitanal2(s.Z, s.Slope, s.Dir, s.useDomain, s.Domain, s.w);
      if (pass == 1) pitsFirst = r.pits;
      const PitModuleState& st = PitState();
      int zDiffers = 0, labelDiffers = 0;
      for (int j = s.w.j1; j <= s.w.j2; ++j)
        for (int i = s.w.i1; i <= s.w.i2; ++i) {
          zDiffers += s.Z(i, j) != ref.Z(i, j) ? 1 : 0;
          if (r.pits > 0) labelDiffers += st.label.data()[st.Index(i, j)] != labels(i, j) ? 1 : 0;
        }
      EXPECT_EQ(zDiffers, 0) << c.name << " pass " << pass;
      EXPECT_EQ(labelDiffers, 0) << c.name << " pass " << pass;
    }
    if (c.n == 120) {
      EXPECT_GT(pitsFirst, 1000) << "the pit list grows past its first capacity";
    }
  }
}

TEST(PitFill, SurfaceWithoutPitsIsUnchangedBitForBit) {
  PitSurface s(30, 20);
  Noise noise{99};
  s.set([&](int i, int j) { return 3.0 * i + 0.1 * j + noise.next(); });
  const support::DoubleHolder2D before = s.Z;
  const PitPassResult r = s.Fill();
  EXPECT_EQ(r.pits, 0);
  EXPECT_EQ(r.raised, 0);
  for (std::size_t n = 0; n < s.Z.size(); ++n) ASSERT_EQ(s.Z.data()[n], before.data()[n]);
}

// Window 2..6 by 2..6 tilted west (Z = 10 + i + shift) with a pit of 5 + shift at
// (4, 4). Its region (the pit, its ring and the east edge nodes (6, 3..5)) passes at
// (3, 3): the first of the ties (3, 3) and (3, 4) at 13 + shift over their west
// neighbours 12 + 1. The pit fills to 13 and the descent from (3, 3) grades the region
// upwards by s_min = 1 per step, deepest along the most recently raised neighbour.
TEST(PitFill, SinglePitFillsToItsPassAndIsGradedFromThePassNode) {
  const double expected[5][5] = {
      // i = 2..6 for j = 2 .. j = 6
      {12, 13, 14, 15, 16},
      {12, 13, 15, 16, 17},
      {12, 14, 14, 16, 17},
      {12, 15, 15, 17, 17},
      {12, 13, 14, 15, 16},
  };
  for (const double shift : {0.0, -13.0, -1000.0}) {
    testkit::SupportSession session("");
    PitSurface s(7, 7);
    s.set([&](int i, int) { return 10.0 + i + shift; });
    s.Z(4, 4) = 5.0 + shift;
    const PitPassResult r = s.Fill();
    EXPECT_EQ(r.pits, 1);
    EXPECT_EQ(r.sMin, 1.0);
    EXPECT_EQ(r.zMax, 16.0 + shift);
    EXPECT_EQ(r.raised, 11);
    EXPECT_EQ(r.volume, 21.0);
    for (int j = 2; j <= 6; ++j)
      for (int i = 2; i <= 6; ++i) EXPECT_EQ(s.Z(i, j), expected[j - 2][i - 2] + shift) << i << "," << j << " " << shift;
    s.Directions();
    EXPECT_EQ(s.Pits(), 0) << shift;
  }
}

// No slope is positive: s_min stays 1e6 and z_max -1e6. Every interior node of a flat
// window is a pit of its own, but each pass record starts at z_max, below every
// candidate: no region finds a pass, the fill to z_max raises nothing, and the surface
// stays as it was.
TEST(PitFill, FlatSurfaceKeepsTheInitialScaleAndFindsNoPass) {
  testkit::SupportSession session("");
  PitSurface s(8, 8);
  s.set([](int, int) { return 2.0; });
  const PitPassResult r = s.Fill();
  EXPECT_EQ(r.pits, 16);
  EXPECT_EQ(r.sMin, 1.0e6);
  EXPECT_EQ(r.zMax, -1.0e6);
  EXPECT_EQ(r.raised, 0);
  EXPECT_TRUE(r.ungraded);
  for (int j = 1; j <= 8; ++j)
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(s.Z(i, j), 2.0) << i << "," << j;
  EXPECT_EQ(testkit::Occurrences(session.console, "WARNING"), 1);
}

// Hand-set directions: row 4 drains west off the window except into the pit (4, 4); two
// nodes of row 3 point at each other. Neither kind of path belongs to a region, and the
// labelling ends.
TEST(PitFill, PathsLeavingTheWindowOrClosingACycleBelongToNoRegion) {
  testkit::SupportSession session("");
  PitSurface s(7, 7, false);
  s.set([](int i, int j) { return 10.0 + i + j; });
  s.Z(4, 4) = 1.0;
  s.Slope.fill(1.0);
  s.Dir.fill(kDirWest);
  s.Dir(4, 4) = kDirNone;
  s.Slope(4, 4) = 0.0;
  s.Dir(3, 3) = kDirEast;  // (3, 3) <-> (4, 3)
  const PitPassResult r = pitanal2(s.Z, s.Slope, s.Dir, false, s.Domain, s.w);
  EXPECT_EQ(r.pits, 1);
  const PitModuleState& st = PitState();
  auto label = [&](int i, int j) { return st.label.data()[st.Index(i, j)]; };
  EXPECT_EQ(label(2, 4), 0);
  EXPECT_EQ(label(3, 4), 0);
  EXPECT_EQ(label(3, 3), 0);
  EXPECT_EQ(label(4, 3), 0);
  EXPECT_EQ(label(2, 3), 0);
  EXPECT_EQ(std::abs(label(5, 4)), 1);
  EXPECT_EQ(std::abs(label(6, 4)), 1);
  EXPECT_EQ(label(4, 4), -1);
}

// Two masked islands, each draining wholly into its centre pit: no region has a pass.
// Both fill to z_max; neither is graded, and one warning tells of it.
TEST(PitFill, RegionsWithoutAPassFillButAreNotGraded) {
  testkit::SupportSession session("");
  PitSurface s(13, 7);
  s.set([](int i, int j) {
    const int ci = i <= 6 ? 4 : 10;
    return 1.0 + (i - ci) * (i - ci) + (j - 4) * (j - 4);
  });
  for (int j = 2; j <= 6; ++j) s.Domain(7, j) = 0;
  const PitPassResult r = s.Fill();
  EXPECT_EQ(r.pits, 2);
  EXPECT_TRUE(r.ungraded);
  EXPECT_EQ(r.zMax, 9.0);
  for (int j = 2; j <= 6; ++j)
    for (int i = 2; i <= 12; ++i)
      if (i != 7) {
        EXPECT_EQ(s.Z(i, j), 9.0) << i << "," << j;
      }
  EXPECT_EQ(testkit::Occurrences(session.console, "WARNING"), 1);
  EXPECT_NE(session.console.find("Pit region without a pass left ungraded"), std::string::npos);
}

class PitListFile : public testkit::ModelTest {
 protected:
  // A 5 x 3 grid, all of it the window, with hand-set directions: (2, 2) and (4, 2) are
  // pits; columns 1-2 and the nodes (3, 1), (3, 3) drain into the first, the rest into
  // the second.
  PitListFile() : Z(5, 3), Slope(5, 3), Dir(5, 3), Domain(5, 3) {
    const double z[3][5] = {{9, 8, 9, 8, 9}, {8, 1, 7, 2, 8}, {9, 8, 9, 8, 9}};
    const int d[3][5] = {{14, 4, 11, 4, 11}, {3, 5, 3, 5, 1}, {13, 2, 12, 2, 12}};
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 5; ++i) {
        Z(i, j) = z[j - 1][i - 1];
        Dir(i, j) = d[j - 1][i - 1];
        Slope(i, j) = d[j - 1][i - 1] == kDirNone ? 0.0 : 1.0;
      }
  }
  Grid<double> Z, Slope;
  Grid<std::int32_t> Dir, Domain;
};

TEST_F(PitListFile, OnePitChangesNothingAndWritesNothing) {
  Dir(4, 2) = kDirWest;
  const Grid<double> before = Z;
  pitanal_rsu(Z, Slope, 5, 3, Dir, false, Domain, Path("one.rst2"));
  for (std::size_t n = 0; n < Z.size(); ++n) EXPECT_EQ(Z.data()[n], before.data()[n]);
  EXPECT_FALSE(rio::file_exists(Path("one.rsu")));
  EXPECT_FALSE(ConsoleHas("  -- Writing RSU file"));
}

// Region 1 passes at its pit (2, 2) at 7 + 1 = 8, region 2 at (3, 2) over the filled pit
// 1 + 1 = 2, so at its own 7. Graded nodes carry negative labels; the pass node (3, 2)
// keeps 2.
TEST_F(PitListFile, TwoPitsFillAndWriteLabelsWithPassHeights) {
  pitanal_rsu(Z, Slope, 5, 3, Dir, false, Domain, Path("two.rst2"));
  const double filled[3][5] = {{10, 9, 10, 9, 10}, {9, 8, 7, 8, 9}, {10, 9, 10, 9, 10}};
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Z(i, j), filled[j - 1][i - 1]) << i << "," << j;
  EXPECT_TRUE(ConsoleHas("  -- Writing RSU file"));
  const std::string p1 = " -1 8.00000000000000";
  const std::string p2 = " -2 7.00000000000000";
  const std::vector<std::string> expected = {
      "  LANDRIX    8.17", "", "", "", " 5 3  2", " Pit_No Pass_Hgt",
      p1, p1, p1, p2, p2,
      p1, p1, " 2 7.00000000000000", p2, p2,
      p1, p1, p1, p2, p2,
  };
  EXPECT_EQ(testkit::ReadLines(Path("two.rsu")), expected);
}

}  // namespace
}  // namespace landrix
