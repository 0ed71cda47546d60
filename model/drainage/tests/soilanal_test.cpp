#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "pit_surface.h"
#include "soil_model.h"

namespace landrix {
namespace {

using testing::Noise;
using testing::SoilModel;

TEST(SoilAnalysis, ModesOutsideOneToThreeChangeNothing) {
  for (const int mode : {0, 4, -1}) {
    SoilModel m(6, 5);
    m.g.SoilDepth.fill(0.5);
    m.Sim_SM.fill(7.0);
    m.p.r(pn::SoilRate) = 1.0;
    m.Run(mode);
    for (const double d : m.g.SoilDepth) EXPECT_EQ(d, 0.5) << mode;
    for (const double v : m.Sim_SM) EXPECT_EQ(v, 7.0) << mode;
    EXPECT_FALSE(m.bedrock.BedRockZ.allocated()) << mode;
  }
}

struct NodeCase {
  const char* name;
  double A, S, h, E;
  double M, depth;  // expected Sim_SM and new soil depth
};

// ModeSoil 1 with exact numbers: dt 0.5, SoilRate 0.25, SoilExp2 0 (no decline with
// depth), SMTHold 0.25; production = 0.125 * (SoilSMWgt * M' + 1 - SoilSMWgt).
TEST(SoilAnalysis, SurfaceModeMoistureIndexAndProduction) {
  struct ParameterSet {
    double SoilExp1, SoilSMWgt;
    std::vector<NodeCase> nodes;
  };
  const ParameterSet sets[] = {
      {2.0,
       0.5,
       {
           {"zero slope: M = 1", 1.0, 0.0, 0.5, 0.0, 1.0, 0.625},
           {"zero depth: E + dt * SoilRate", 1.0, 1.0, 0.0, 0.0, 1.0, 0.125},
           {"index above 1 is capped", 100.0, 1.0, 0.5, 0.0, 1.0, 0.625},
           {"M = 0.5, M' = 0.25", 1.0, 1.0, 0.5, 0.0, 0.5, 0.578125},
           {"erosion added", 1.0, 1.0, 0.5, -0.25, 0.5, 0.328125},
           {"erosion beyond depth and production", 1.0, 1.0, 0.5, -5.0, 0.5, 0.0},
           {"deposition", 1.0, 0.0, 0.0, 0.25, 1.0, 0.375},
       }},
      {1.0, 0.5, {{"SoilExp1 1: M itself", 1.0, 1.0, 0.5, 0.0, 0.5, 0.59375}}},
      {2.0, 0.0, {{"SoilSMWgt 0: no moisture term", 1.0, 1.0, 0.5, 0.0, 0.5, 0.625}}},
      {2.0, 1.0, {{"SoilSMWgt 1: M' alone", 1.0, 1.0, 0.5, 0.0, 0.5, 0.53125}}},
  };
  for (const ParameterSet& set : sets) {
    const int n = static_cast<int>(set.nodes.size());
    SoilModel m(n + 2, 3);
    m.p.r(pn::SoilRate) = 0.25;
    m.p.r(pn::SoilExp1) = set.SoilExp1;
    m.p.r(pn::SoilExp2) = 0.0;
    m.p.r(pn::SMTHold) = 0.25;
    m.p.r(pn::SoilSMWgt) = set.SoilSMWgt;
    for (int k = 0; k < n; ++k) {
      const NodeCase& c = set.nodes[static_cast<std::size_t>(k)];
      m.g.Area(k + 2, 2) = c.A;
      m.g.s0(k + 2, 2) = c.S;
      m.g.SoilDepth(k + 2, 2) = c.h;
      m.erosion(k + 2, 2) = c.E;
    }
    m.Run(1, 0.5);
    for (int k = 0; k < n; ++k) {
      const NodeCase& c = set.nodes[static_cast<std::size_t>(k)];
      EXPECT_EQ(m.Sim_SM(k + 2, 2), c.M) << c.name;
      EXPECT_EQ(m.g.SoilDepth(k + 2, 2), c.depth) << c.name;
    }
  }
}

TEST(SoilAnalysis, ProductionDeclinesExponentiallyWithDepth) {
  SoilModel m(3, 3);
  m.p.r(pn::SoilRate) = 0.3;
  m.p.r(pn::SoilExp1) = 1.0;
  m.p.r(pn::SoilExp2) = 2.0;
  m.p.r(pn::SoilSMWgt) = 0.25;
  m.g.SoilDepth(2, 2) = 0.7;
  m.Run(1, 0.1);
  EXPECT_EQ(m.g.SoilDepth(2, 2), 0.7 + 0.1 * std::exp(-2.0 * 0.7) * 0.3 * (0.25 * 1.0 + (1.0 - 0.25)));
}

// An inactive node takes no part: its depth stays (a negative one becomes 0) and its
// index is 0.
TEST(SoilAnalysis, InactiveNodesKeepTheirDepthRaisedToZero) {
  SoilModel m(5, 3);
  m.p.r(pn::SoilRate) = 1.0;
  m.Sim_SM.fill(3.0);
  m.g.Domain(2, 2) = 0;
  m.g.Domain(3, 2) = 0;
  m.g.SoilDepth(2, 2) = 0.3;
  m.g.SoilDepth(3, 2) = -0.5;
  m.g.SoilDepth(4, 2) = 0.0;
  m.erosion.fill(-0.1);
  m.Run(1);
  EXPECT_EQ(m.g.SoilDepth(2, 2), 0.3);
  EXPECT_EQ(m.g.SoilDepth(3, 2), 0.0);
  EXPECT_EQ(m.Sim_SM(2, 2), 0.0);
  EXPECT_EQ(m.Sim_SM(3, 2), 0.0);
  EXPECT_EQ(m.Sim_SM(4, 2), 1.0);
  EXPECT_EQ(m.g.SoilDepth(4, 2), -0.1 + 1.0);
}

// Mode 2: the bedrock Z - SoilDepth as it was before the update, its directions and slopes
// by steepest descent, its areas by donor count; production from those.
TEST(SoilAnalysis, BedrockModeAnalysesTheSurfaceBeneathTheSoil) {
  SoilModel m(12, 10);
  Noise noise{5};
  for (int j = 1; j <= 10; ++j)
    for (int i = 1; i <= 12; ++i) {
      m.g.Z(i, j) = 0.3 * i + 0.2 * j + noise.next();
      m.g.SoilDepth(i, j) = 0.5 * noise.next();
    }
  m.p.r(pn::SoilRate) = 0.01;
  m.p.r(pn::SoilExp1) = 0.5;
  m.p.r(pn::SMTHold) = 0.02;
  m.p.r(pn::SoilSMWgt) = 0.4;
  const Grid<double> depthBefore = m.g.SoilDepth;
  m.Run(2);

  const BedrockHolders& b = m.bedrock;
  EXPECT_EQ(b.BedRockZ.bounds(), (std::array<int, 4>{1, 12, 1, 10}));
  EXPECT_EQ(b.BedRockArea.bounds(), (std::array<int, 4>{2, 11, 2, 9}));
  support::DoubleHolder2D bedrock, slope, area;
  support::IntHolder2D dir;
  bedrock.allocate(1, 12, 1, 10);
  for (int j = 2; j <= 9; ++j)
    for (int i = 2; i <= 11; ++i) bedrock(i, j) = m.g.Z(i, j) - depthBefore(i, j);
  m.Directions(bedrock, dir, slope);
  area.allocate(2, 11, 2, 9);
  BedrockArea(area, dir, m.g.Domain, true, m.w, InflowList{});
  for (int j = 2; j <= 9; ++j)
    for (int i = 2; i <= 11; ++i) {
      EXPECT_EQ(b.BedRockZ(i, j), bedrock(i, j));
      EXPECT_EQ(b.BedRockDirections(i, j), dir(i, j));
      EXPECT_EQ(b.BedRockSlope(i, j), slope(i, j));
      EXPECT_EQ(b.BedRockArea(i, j), area(i, j));
    }
  // Production used the bedrock's area and slope.
  SoilModel surface(12, 10);
  surface.p = m.p;
  surface.g.SoilDepth = depthBefore;
  for (int j = 2; j <= 9; ++j)
    for (int i = 2; i <= 11; ++i) {
      surface.g.Area(i, j) = area(i, j);
      surface.g.s0(i, j) = slope(i, j);
    }
  surface.Run(1);
  for (int j = 2; j <= 9; ++j)
    for (int i = 2; i <= 11; ++i) EXPECT_EQ(m.g.SoilDepth(i, j), surface.g.SoilDepth(i, j)) << i << "," << j;
}

// The holders are allocated on the first call of a run and reused after it; after the
// reset the next run allocates them over its own window.
TEST(SoilAnalysis, BedrockHoldersLiveForARun) {
  SoilModel m(8, 8);
  m.g.Z.fill(1.0);
  m.Run(2);
  const double* first = m.bedrock.BedRockArea.data();
  m.Run(3);
  EXPECT_EQ(m.bedrock.BedRockArea.data(), first);
  ResetSoilFirstCallFlags();
  m.w = Window{3, 6, 3, 6};
  m.erosion.allocate(3, 6, 3, 6);
  m.Sim_SM.allocate(3, 6, 3, 6);
  m.Run(2);
  EXPECT_EQ(m.bedrock.BedRockZ.bounds(), (std::array<int, 4>{2, 7, 2, 7}));
  EXPECT_EQ(m.bedrock.BedRockDirections.bounds(), (std::array<int, 4>{3, 6, 3, 6}));
}

// Mode 3 on a bedrock without pits: one filling iteration that changes nothing, and the
// same result as mode 2.
TEST(SoilAnalysis, FilledModeWithoutPitsEqualsBedrockMode) {
  SoilModel two(20, 15), three(20, 15);
  Noise noise{11};
  for (int j = 1; j <= 15; ++j)
    for (int i = 1; i <= 20; ++i) {
      two.g.Z(i, j) = three.g.Z(i, j) = 2.0 * i + 1.5 * j + noise.next();
      two.g.SoilDepth(i, j) = three.g.SoilDepth(i, j) = 0.2 * noise.next();
    }
  for (SoilModel* m : {&two, &three}) {
    m->p.r(pn::SoilRate) = 0.01;
    m->p.r(pn::SoilExp1) = 1.0;
    m->p.r(pn::SMTHold) = 0.05;
    m->p.r(pn::SoilSMWgt) = 0.5;
  }
  two.Run(2);
  three.Run(3);
  EXPECT_EQ(SoilState().lastFill.passes, 1);
  EXPECT_EQ(SoilState().lastFill.volume, 0.0);
  for (int j = 2; j <= 14; ++j)
    for (int i = 2; i <= 19; ++i) {
      EXPECT_EQ(three.bedrock.BedRockArea(i, j), two.bedrock.BedRockArea(i, j));
      EXPECT_EQ(three.bedrock.BedRockDirections(i, j), two.bedrock.BedRockDirections(i, j));
      EXPECT_EQ(three.g.SoilDepth(i, j), two.g.SoilDepth(i, j));
      EXPECT_EQ(three.Sim_SM(i, j), two.Sim_SM(i, j));
    }
}

struct FilledCase {
  const char* name;
  double shift;
  bool useDomain;
};

// A 200 x 200 noisy bedrock sloping to three low points on the window's edge: the filling
// ends when an iteration changes nothing. The filled surface keeps no pit and nothing is
// lowered; the areas follow its directions, the slopes and directions left behind are the
// unfilled bedrock's; the summed rises equal the filled volume.
TEST(SoilAnalysis, FilledModeOnNoisyBedrockTerminatesWithoutPits) {
  const FilledCase cases[] = {
      {"positive", 50.0, true},
      {"entirely below zero", -500.0, true},
      {"no mask", 50.0, false},
  };
  for (const FilledCase& c : cases) {
    SoilModel m(202, 202);
    m.useDomain = c.useDomain;
    Noise noise{23};
    const double outlets[3][2] = {{2, 60}, {150, 2}, {201, 201}};
    for (int j = 1; j <= 202; ++j)
      for (int i = 1; i <= 202; ++i) {
        double d = 1e9;
        for (const auto& o : outlets) d = std::min(d, std::hypot(i - o[0], j - o[1]));
        m.g.Z(i, j) = c.shift + 0.05 * d + 2.0 * noise.next();
        m.g.SoilDepth(i, j) = 0.1;
      }
    m.Run(3);
    const BedrockFillSummary& f = SoilState().lastFill;
    EXPECT_EQ(f.stop, BedrockFillStop::Unchanged) << c.name;
    EXPECT_LT(f.passes, 50) << c.name;
    EXPECT_GT(f.volume, 0.0) << c.name;

    const support::DoubleHolder2D& filled = SoilState().BedRockZPit;
    const support::DoubleHolder2D& bedrock = m.bedrock.BedRockZ;
    support::IntHolder2D dir, dirFilled;
    support::DoubleHolder2D slope, slopeFilled, area;
    m.Directions(bedrock, dir, slope);
    m.Directions(filled, dirFilled, slopeFilled);
    area.allocate(m.w.i1, m.w.i2, m.w.j1, m.w.j2);
    BedrockArea(area, dirFilled, m.g.Domain, c.useDomain, m.w, InflowList{});
    double volume = 0.0;
    int lowered = 0, pits = 0, differs = 0;
    for (int j = m.w.j1; j <= m.w.j2; ++j)
      for (int i = m.w.i1; i <= m.w.i2; ++i) {
        volume += filled(i, j) - bedrock(i, j);
        lowered += filled(i, j) < bedrock(i, j) ? 1 : 0;
        const bool interior = i > m.w.i1 && i < m.w.i2 && j > m.w.j1 && j < m.w.j2;
        pits += (interior && dirFilled(i, j) == kDirNone) ? 1 : 0;
        differs += (m.bedrock.BedRockDirections(i, j) != dir(i, j) || m.bedrock.BedRockSlope(i, j) != slope(i, j) ||
                    m.bedrock.BedRockArea(i, j) != area(i, j))
                       ? 1
                       : 0;
      }
    EXPECT_EQ(lowered, 0) << c.name;
    EXPECT_EQ(pits, 0) << c.name;
    EXPECT_EQ(differs, 0) << c.name;
    EXPECT_NEAR(volume, f.volume, 1e-9 * f.volume) << c.name;
  }
}

// After each iteration the directions are recomputed only around the raised nodes; at the
// end they, the slopes and the interior count equal a full steepest descent on the filled
// surface. An iteration limit ends the filling with a warning.
TEST(SoilAnalysis, FillingKeepsDirectionsOfTheFilledSurfaceAndStopsAtItsLimit) {
  for (const bool useDomain : {true, false}) {
    for (const int limit : {kMaxBedrockFillPasses, 1}) {
      SoilModel m(60, 50);
      m.useDomain = useDomain;
      if (useDomain)
        for (int j = 2; j <= 49; ++j)
          for (int i = 2; i <= 59; ++i)
            if ((i - 30) * (i - 30) + 2 * (j - 25) * (j - 25) > 700) m.g.Domain(i, j) = 0;
      Noise noise{3};
      support::DoubleHolder2D z;
      z.allocate(1, 60, 1, 50);
      for (double& v : z) v = noise.next() * 3.0;
      m.bedrock.BedRockDirections.allocate(2, 59, 2, 49);
      m.bedrock.BedRockSlope.allocate(2, 59, 2, 49);
      const BedrockFillSummary f = FillBedrockPits(SoilState(), z, m.bedrock, m.g.Domain, useDomain, m.w, limit);
      support::IntHolder2D dir;
      support::DoubleHolder2D slope;
      EXPECT_EQ(m.Directions(z, dir, slope), f.interiorNoOutflow);
      int differs = 0;
      for (int j = 2; j <= 49; ++j)
        for (int i = 2; i <= 59; ++i)
          if (!useDomain || Active(m.g.Domain(i, j)))
            differs += (m.bedrock.BedRockDirections(i, j) != dir(i, j) || m.bedrock.BedRockSlope(i, j) != slope(i, j));
      EXPECT_EQ(differs, 0) << useDomain << " " << limit;
      if (limit == 1) {
        EXPECT_EQ(f.stop, BedrockFillStop::PassLimit);
        EXPECT_NE(m.console.find("Bedrock pit filling stopped unfinished after iterations ="), std::string::npos);
      } else {
        EXPECT_EQ(f.stop, BedrockFillStop::Unchanged);
        EXPECT_GT(f.passes, 2);
        EXPECT_EQ(testkit::Occurrences(m.console, "WARNING"), 0);
      }
    }
  }
}

// A bowl draining to an interior node beside a masked node: no pit, one interior node
// without outflow, the filling's own stop condition after its single iteration.
TEST(SoilAnalysis, FillingStopsWithOneInteriorNodeWithoutOutflow) {
  SoilModel m(9, 9);
  m.g.Domain(6, 5) = 0;
  for (int j = 1; j <= 9; ++j)
    for (int i = 1; i <= 9; ++i) m.g.Z(i, j) = 1.0 + (i - 5) * (i - 5) + (j - 5) * (j - 5);
  m.Run(3);
  EXPECT_EQ(SoilState().lastFill.stop, BedrockFillStop::SingleNoOutflow);
  EXPECT_EQ(SoilState().lastFill.passes, 1);
  EXPECT_EQ(SoilState().lastFill.interiorNoOutflow, 1);
}

// Two pits side by side at the same height, each the other's pass: filled together they
// would rise in step and meet again as pits in every iteration, up to the iteration limit.
// One fills into the other, which is then the single interior node without outflow: the
// filling's own stop after its first iteration.
TEST(SoilAnalysis, LevelPitsSideBySideFillAsOne) {
  SoilModel m(12, 9);
  for (int j = 1; j <= 9; ++j)
    for (int i = 1; i <= 12; ++i) m.g.Z(i, j) = 10.0 + i + 0.1 * j;
  m.g.Z(6, 5) = m.g.Z(7, 5) = 3.0;
  m.Run(3);
  const BedrockFillSummary& f = SoilState().lastFill;
  EXPECT_EQ(f.stop, BedrockFillStop::SingleNoOutflow);
  EXPECT_EQ(f.passes, 1);
  support::IntHolder2D dir;
  support::DoubleHolder2D slope;
  const support::DoubleHolder2D& filled = SoilState().BedRockZPit;
  EXPECT_EQ(m.Directions(filled, dir, slope), 1);
  EXPECT_EQ(filled(7, 5), 3.0);   // the pit held, its neighbour drains into it
  EXPECT_GT(filled(6, 5), 3.0);
  EXPECT_EQ(dir(6, 5), kDirEast) << dir(6, 5);
  EXPECT_EQ(testkit::Occurrences(m.console, "WARNING"), 0) << m.console;
}

// A chain of level pits that leads into a ring: the first pit's level pass leads to the
// second, whose pass leads to the third and back. The ring's hold lets the three fill into
// one region, the single interior node without outflow, within a few iterations.
TEST(SoilAnalysis, LevelPitChainIntoARingFillsAsOne) {
  SoilModel m(14, 9);
  for (int j = 1; j <= 9; ++j)
    for (int i = 1; i <= 14; ++i) m.g.Z(i, j) = 10.0 + i + 0.1 * j;
  m.g.Z(5, 5) = m.g.Z(6, 5) = m.g.Z(7, 5) = 3.0;
  m.Run(3);
  const BedrockFillSummary& f = SoilState().lastFill;
  EXPECT_EQ(f.stop, BedrockFillStop::SingleNoOutflow);
  EXPECT_LT(f.passes, 5);
  support::IntHolder2D dir;
  support::DoubleHolder2D slope;
  const support::DoubleHolder2D& filled = SoilState().BedRockZPit;
  EXPECT_EQ(m.Directions(filled, dir, slope), 1);
  int atPitLevel = 0;
  for (int i = 5; i <= 7; ++i) atPitLevel += filled(i, 5) == 3.0 ? 1 : 0;
  EXPECT_EQ(atPitLevel, 1);   // one pit held, the others drain into it
  EXPECT_EQ(testkit::Occurrences(m.console, "WARNING"), 0) << m.console;
}

}  // namespace
}  // namespace landrix
