#include <gtest/gtest.h>

#include <string>

#include "diranal.h"
#include "messages.h"
#include "methods.h"
#include "model_test.h"

namespace landrix {
namespace {

// The model's grids on a 6 x 5 grid (window 2..5 by 2..4, all active), Z falling east.
struct Model : testkit::SupportSession {
  ModelGrids g;
  Window w{2, 5, 2, 4};
  FixedPoints fixed;
  ParameterBlock p;

  Model() : SupportSession("") {
    ResetDirectionFirstCallFlags();
    g.nx = 6;
    g.ny = 5;
    for (Grid<double>* a : {&g.Z, &g.Y, &g.cDepth, &g.s0, &g.DirWeights}) *a = Grid<double>(g.nx, g.ny);
    for (Grid<std::int32_t>* a : {&g.Direct, &g.Domain, &g.DirectDinf}) *a = Grid<std::int32_t>(g.nx, g.ny);
    g.Direct.fill(kDirNone);
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) g.Domain(i, j) = -1;
    for (int j = 1; j <= g.ny; ++j)
      for (int i = 1; i <= g.nx; ++i) g.Z(i, j) = 10.0 - i;
  }

  bool run(std::int32_t* pits = nullptr) {
    bool changed = true;
    std::int32_t pitCount = -99;
    LANDRIX_DIRANAL(g, w, true, fixed, p, changed, pitCount);
    if (pits) *pits = pitCount;
    return changed;
  }
  void fix(int i, int j) {
    fixed.FixedI[static_cast<std::size_t>(fixed.NFixed)] = i;
    fixed.FixedJ[static_cast<std::size_t>(fixed.NFixed)] = j;
    ++fixed.NFixed;
  }
};

TEST(DirAnal, FixedNodesEndWithCode5AndReportOnlyRealChanges) {
  // An interior fixed node: the method gives it a downhill code at every call, the rule
  // overrules it and reports the change each time.
  {
    Model m;
    m.fix(-4, 3);  // a stored index may carry a minus sign
    for (int call = 0; call < 2; ++call) {
      EXPECT_TRUE(m.run());
      EXPECT_EQ(m.g.Direct(4, 3), kDirNone);
      EXPECT_EQ(m.g.s0(4, 3), 0.0);
      EXPECT_EQ(m.g.Direct(3, 3), 3);
      EXPECT_EQ(m.g.Direct(4, 2), 3);
    }
  }
  // An outlet on the window's edge already holds 5: nothing to report.
  {
    Model m;
    m.fix(5, 3);
    EXPECT_TRUE(m.run());
    EXPECT_FALSE(m.run());
    EXPECT_EQ(m.g.Direct(5, 3), kDirNone);
  }
}

TEST(DirAnal, PitCountComesFromTheMethod) {
  Model m;
  m.g.Z(3, 3) = -50.0;
  std::int32_t pits = 0;
  m.run(&pits);
  EXPECT_EQ(pits, 1);
}

TEST(DirAnal, ChannelDepthLowersChannelNodesButNotFixedOnes) {
  // The centre (3,3) is a channel node 0.5 above its west neighbour; its channel depth
  // 1.0 puts it below, so it no longer drains west.
  for (int ModeChanel : {0, 1, 2}) {
    Model m;
    m.p.i(pn::ModeChanel) = ModeChanel;
    m.g.Z.fill(20.0);
    m.g.Z(3, 3) = 10.5;
    m.g.Z(2, 3) = 10.0;
    m.g.Y(3, 3) = 0.9;
    m.g.cDepth(3, 3) = 1.0;
    m.run();
    EXPECT_EQ(m.g.Direct(3, 3), ModeChanel == 0 ? 1 : kDirNone) << ModeChanel;
    EXPECT_EQ(m.g.s0(3, 3), ModeChanel == 0 ? 0.5 : 0.0) << ModeChanel;
  }
  // A fixed channel node keeps its full elevation in its neighbours' comparison.
  Model m;
  m.p.i(pn::ModeChanel) = 1;
  m.g.Y(4, 3) = 0.9;
  m.g.cDepth(4, 3) = 1.0;
  m.g.Y(3, 2) = 0.85;  // exactly the threshold reads as below 0.85f
  m.g.cDepth(3, 2) = 5.0;
  m.fix(4, 3);
  m.run();
  // East at full elevation (drop 1, not 2); south (3,2) not lowered, as 0.85 < 0.85f.
  EXPECT_EQ(m.g.Direct(3, 3), 3);
  EXPECT_EQ(m.g.s0(3, 3), 1.0);
  EXPECT_EQ(m.g.Direct(4, 3), kDirNone);
}

TEST(DirAnal, WorkElevationsBeyondTheWidenedWindowAreThoseOfZ) {
  // The regional stencil of a node on the window's east edge reaches two nodes east, one
  // beyond the widened window. A first call over the whole window sees a deep trench
  // there; the second, over a narrower window, must see the wall that replaced it.
  Model m;
  m.p.i(pn::ModeDir) = 6;
  m.p.i(pn::DirReg) = 1;
  m.p.r(pn::YHold) = 0.25;
  for (int j = 1; j <= m.g.ny; ++j) m.g.Z(5, j) = -100.0;
  bool changed = false;
  std::int32_t pits = 0;
  LANDRIX_DIRANAL(m.g, m.w, false, m.fixed, m.p, changed, pits);
  for (int j = 1; j <= m.g.ny; ++j) m.g.Z(5, j) = 200.0;
  const Window narrow{2, 3, 2, 4};
  LANDRIX_DIRANAL(m.g, narrow, false, m.fixed, m.p, changed, pits);

  Grid<std::int32_t> direct = m.g.Direct;
  Grid<double> slope = m.g.s0;
  DirectionModuleState fresh;
  fresh.regionalFirstCall = false;
  DirectionOutput out{&direct, &slope, 0, false};
  DirAnalRegional(DirectionInput{false, &m.g.Domain, &m.g.Z, &m.g.Y, &m.g.cDepth, narrow, m.g.nx, m.g.ny}, m.p, out,
                  fresh);
  for (int j = narrow.j1; j <= narrow.j2; ++j) {
    EXPECT_NE(m.g.Direct(3, j), kDirEast) << j;
    for (int i = narrow.i1; i <= narrow.i2; ++i) {
      EXPECT_EQ(m.g.Direct(i, j), direct(i, j)) << i << "," << j;
      EXPECT_EQ(m.g.s0(i, j), slope(i, j)) << i << "," << j;
    }
  }
}

TEST(DirAnal, ModeDir1IsReportedOnceAndRunsAsSteepestDescent) {
  Model m;
  m.p.i(pn::ModeDir) = 1;
  m.run();
  EXPECT_EQ(m.p.i(pn::ModeDir), 0);
  EXPECT_EQ(m.g.Direct(3, 3), 3);
  m.run();
  const std::string text = "ModeDir=1 no longer supported ... changing to ModeDir=0";
  const auto first = m.console.find(text);
  ASSERT_NE(first, std::string::npos) << m.console;
  EXPECT_EQ(m.console.find(text, first + 1), std::string::npos);
}

TEST(DirAnal, ModesSelectTheirMethods) {
  // 4 is steepest descent too; 7 and 8 write the second receiver.
  for (int mode : {0, 4, 7, 8}) {
    Model m;
    m.p.i(pn::ModeDir) = mode;
    for (int j = 1; j <= m.g.ny; ++j)
      for (int i = 1; i <= m.g.nx; ++i) m.g.Z(i, j) = 10.0 - i - 0.3 * j;
    m.g.DirectDinf.fill(-7);
    m.run();
    EXPECT_EQ(m.g.Direct(3, 3), 3) << mode;
    EXPECT_EQ(m.g.DirectDinf(3, 3), mode >= 7 ? 14 : -7) << mode;
    EXPECT_EQ(m.g.DirWeights(3, 3) > 0.0, mode >= 7) << mode;
  }
}

TEST(DirAnal, UserModeKeepsDirectionsButStillFixesNodes) {
  Model m;
  m.p.i(pn::ModeDir) = -1;
  m.g.Direct.fill(2);
  m.fix(3, 3);
  EXPECT_TRUE(m.run());
  EXPECT_EQ(m.g.Direct(4, 3), 2);
  EXPECT_EQ(m.g.Direct(3, 3), kDirNone);
  EXPECT_NE(m.console.find(" -- User defined mode not implemented"), std::string::npos);
}

TEST(DirAnal, InvalidModesEndTheRunWithoutTouchingDirections) {
  for (int mode : {10, 11, 123}) {
    Model m;
    m.p.i(pn::ModeDir) = mode;
    m.g.Direct.fill(2);
    m.fix(3, 3);
    EXPECT_THROW(m.run(), support::ProgramExit) << mode;
    EXPECT_NE(m.console.find("Invalid Directions Analysis Mode ="), std::string::npos) << m.console;
    EXPECT_NE(m.console.find(std::to_string(mode)), std::string::npos) << m.console;
    EXPECT_EQ(m.g.Direct(3, 3), 2);
  }
}

}  // namespace
}  // namespace landrix
