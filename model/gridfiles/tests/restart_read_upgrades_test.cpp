/*
 * Tests ApplyRestartUpgrades and FixRestartVersion on a ParameterBlock whose touched fields hold
 * marked values, so each check shows whether a version-gated row reset a field or left it. The
 * table checks each row's cut-off with versions on both sides of it. The other tests check the
 * unset grid-spacing rule and that FixRestartVersion runs only the version 6 rows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model_parameters.h"
#include "restart_upgrades.h"

namespace landrix {
namespace {

// A block in which every field an upgrade row touches holds a recognisable value.
ParameterBlock Marked() {
  // b5 2, b3 4 and m5 0.5 make the b5 row's result, 2 / 4^0.5 = 1.0, distinct from the marked 2.0.
  ParameterBlock p = DefaultParameters();
  p.r(pn::b5) = 2.0;
  p.r(pn::b3) = 4.0;
  p.r(pn::m5) = 0.5;
  for (int n : {pn::dZTHold, pn::QsTHold, pn::b3SDs, pn::b3SDl, pn::UpAmp, pn::UpPeriod, pn::UpPhase}) p.r(n) = 7.0;
  p.r(36) = 7.0;
  p.r(pn::m3) = 7.0;
  p.r(pn::FactMax) = 7.0;
  p.r(pn::YFix) = 7.0;
  p.r(pn::GridXY) = 5.0;
  p.r(pn::East) = 7.0;
  p.r(pn::North) = 7.0;
  p.r(pn::BulkDen) = 7.0;
  p.r(pn::Cover) = 7.0;
  p.i(pn::ModeMCarlo) = 7;
  p.i(pn::DirReg) = 7;
  // Each name is 80 characters, "name" plus 76 blanks, so a name reset to blanks is visible.
  for (std::string& n : p.names) n = std::string("name") + std::string(76, ' ');
  return p;
}

TEST(RestartUpgrades, EachRowAppliesUpToItsVersion) {
  struct Case {
    // Versions are floats widened to double at the call, so cut-offs are checked at values such as
    // double(6.33f).
    float version;
    bool b5, thresholds, factMax, yFix, v707, v816;
  };
  // Each flag is true where its row applies. b5 applies up to 6.33, the thresholds up to 6.38,
  // FactMax up to 6.41, YFix and name -10 up to 6.99, the 7.07 row up to 7.07, and DirReg up to
  // 8.16. A nonzero GridXY and East are never touched.
  const Case cases[] = {
      {6.33f, true, true, true, true, true, true},     {6.34f, false, true, true, true, true, true},
      {6.38f, false, true, true, true, true, true},    {6.39f, false, false, true, true, true, true},
      {6.41f, false, false, true, true, true, true},   {6.42f, false, false, false, true, true, true},
      {6.99f, false, false, false, true, true, true},  {7.0f, false, false, false, false, true, true},
      {7.07f, false, false, false, false, true, true}, {7.08f, false, false, false, false, false, true},
      {8.16f, false, false, false, false, false, true}, {8.17f, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ParameterBlock p = Marked();
    ApplyRestartUpgrades(double(c.version), p);
    EXPECT_EQ(p.r(pn::b5), c.b5 ? 2.0 / std::pow(4.0, 0.5) : 2.0);
    EXPECT_EQ(p.r(pn::UpPhase), c.thresholds ? 0.0 : 7.0);
    EXPECT_EQ(p.r(pn::dZTHold), c.thresholds ? 0.0 : 7.0);
    EXPECT_EQ(p.r(36), c.thresholds ? 1.0 : 7.0);
    EXPECT_EQ(p.r(pn::m3), c.thresholds ? 1.0 : 7.0);
    EXPECT_EQ(p.r(pn::FactMax), c.factMax ? 1.0e6 : 7.0);
    EXPECT_EQ(p.r(pn::YFix), c.yFix ? 1.0 : 7.0);
    EXPECT_EQ(p.name(-10), c.yFix ? std::string(80, ' ') : Marked().name(-10));
    EXPECT_EQ(p.r(pn::BulkDen), c.v707 ? 1.0 : 7.0);
    EXPECT_EQ(p.r(pn::Cover), c.v707 ? 1.0 : 7.0);
    EXPECT_EQ(p.i(pn::ModeMCarlo), c.v707 ? 0 : 7);
    EXPECT_EQ(p.i(pn::DirReg), c.v816 ? 1 : 7);
    EXPECT_EQ(p.r(pn::GridXY), 5.0);
    EXPECT_EQ(p.r(pn::East), 7.0);
  }
}

// A GridXY of 0 becomes 1, and East and North are zeroed, in every version tried.
TEST(RestartUpgrades, UnsetGridSpacingBecomesOneInEveryVersion) {
  for (double v : {6.0, 7.5, 8.33}) {
    ParameterBlock p = Marked();
    p.r(pn::GridXY) = 0.0;
    ApplyRestartUpgrades(v, p);
    EXPECT_EQ(p.r(pn::GridXY), 1.0);
    EXPECT_EQ(p.r(pn::East), 0.0);
    EXPECT_EQ(p.r(pn::North), 0.0);
  }
}

TEST(RestartUpgrades, FixRestartVersionAppliesOnlyTheVersion6Rows) {
  ParameterBlock p = Marked();
  p.r(pn::GridXY) = 0.0;
  // At 6.33 the b5 row gives 2 / sqrt(4) = 1.0. GridXY stays 0 and the later rows are skipped.
  FixRestartVersion(double(6.33f), p);
  EXPECT_EQ(p.r(pn::b5), 1.0);
  EXPECT_EQ(p.r(pn::FactMax), 1.0e6);
  EXPECT_EQ(p.r(pn::GridXY), 0.0);
  EXPECT_EQ(p.i(pn::DirReg), 7);
  EXPECT_EQ(p.r(pn::BulkDen), 7.0);

  ParameterBlock q = Marked();
  // At 7.0 no version 6 row applies, so the block is unchanged.
  FixRestartVersion(7.0, q);
  EXPECT_EQ(q, Marked());
}

}  // namespace
}  // namespace landrix
