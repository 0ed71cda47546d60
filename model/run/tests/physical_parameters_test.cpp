/*
 * Checks how PHYSICALPARAMETERS1 rewrites slope and area grids and real parameters from metres
 * into grid-spacing units, storing in Program() one factor per real parameter plus a length scale
 * and an area scale. Erosion modes 4 and 24 change nothing and reset every factor to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "physical_parameters.h"
#include "run_fixture.h"

namespace landrix::testing {
namespace {

class PhysicalParametersTest : public RunTest {
 protected:
  PhysicalParametersTest() {
    p.i(pn::Domain_X) = 4;
    p.i(pn::Domain_Y) = 3;
    slope = Grid<double>(5, 4);
    area = Grid<double>(5, 4);
    slope.fill(0.05);
    area.fill(2500.0);
  }
  // Real parameters start at number 21, which takes scale slot 0.
  double Factor(int number) const { return Program().scale[static_cast<std::size_t>(number - 21)]; }

  ParameterBlock p = DefaultParameters();
  Grid<double> slope, area;
};

// Compares raw bytes, so a grid counts as unchanged only if each double keeps its exact bit
// pattern.
bool SameBits(const Grid<double>& a, const Grid<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST_F(PhysicalParametersTest, GridUnitsChangeNothing) {
  p.i(pn::ModeErode) = 4;
  p.r(pn::GridXY) = 10.0;
  // Factors preset to 3 and 7 show that the call sets them back to 1 rather than leaving them as
  // they were.
  Program().scale.fill(3.0);
  Program().areaScale = 7.0;
  const ParameterBlock before = p;
  const Grid<double> s0 = slope, a0 = area;
  PHYSICALPARAMETERS1(slope, area, p);
  EXPECT_EQ(p, before);
  EXPECT_TRUE(SameBits(slope, s0));
  EXPECT_TRUE(SameBits(area, a0));
  for (double f : Program().scale) EXPECT_EQ(f, 1.0);
  EXPECT_EQ(Program().areaScale, 1.0);
  EXPECT_EQ(Program().lengthScale, 1.0);
}

TEST_F(PhysicalParametersTest, MetresConvertedToGridUnits) {
  p.i(pn::ModeErode) = 20;
  p.r(pn::GridXY) = 10.0;
  p.r(pn::s0max) = 0.05;
  p.r(pn::dZ) = 3.0;
  const ParameterBlock before = p;
  PHYSICALPARAMETERS1(slope, area, p);
  // A 10 m spacing gives a length scale of 1/10 and an area scale of 100: slope 0.05 times 10 is
  // 0.5, and area 2500 over 100 is 25.
  EXPECT_EQ(Program().lengthScale, 0.1);
  EXPECT_EQ(Program().areaScale, 100.0);
  EXPECT_DOUBLE_EQ(slope(2, 2), 0.5);
  EXPECT_EQ(area(2, 2), 25.0);
  // Nodes 1..Domain_X by 1..Domain_Y only.
  EXPECT_EQ(slope(5, 2), 0.05);
  EXPECT_EQ(area(2, 4), 2500.0);
  EXPECT_DOUBLE_EQ(p.r(pn::s0max), 0.5);
  EXPECT_DOUBLE_EQ(p.r(pn::dZ), 0.3);
  // b1 and b1(2) by 10^(m1 - 1 - n1) with the record's unconverted exponents.
  const double transport = std::pow(10.0, before.r(pn::m1) - 1.0 - before.r(pn::n1));
  EXPECT_DOUBLE_EQ(p.r(pn::b1) / before.r(pn::b1), transport);
  EXPECT_EQ(Factor(pn::b1), Factor(pn::b1_2));
  EXPECT_EQ(p.r(pn::b3), before.r(pn::b3));   // m3 = 1: g^0
  EXPECT_DOUBLE_EQ(Factor(pn::b5), 1.0 / std::pow(10.0, before.r(pn::m5) - 1.0 - before.r(pn::n5)));
  // The stored factor turns a converted length back into metres: dZ 0.3 times 10 gives back the 3
  // set above.
  for (int n : {pn::dZ, pn::dZTHold, pn::QsTHold}) EXPECT_EQ(Factor(n), 10.0);
  for (int n : {pn::m1, pn::n1, pn::GridXY, pn::b6, pn::TimeStep}) {
    EXPECT_EQ(Factor(n), 1.0) << n;
    EXPECT_EQ(p.r(n), before.r(n)) << n;
  }
  EXPECT_EQ(ModelParameters(), DefaultParameters());
}

TEST_F(PhysicalParametersTest, ChannelGeometryFactorByChannelModel) {
  struct Case {
    int modeChanel;
    double factor;
  };
  p.r(pn::m6) = 1.5;
  // With m6 = 1.5, channel model 1 gives 1/10^2 and model 2 gives 1/10^0.5; models 0, 3, 4 and 5
  // leave b6 unscaled.
  const Case cases[] = {{0, 1.0}, {3, 1.0}, {4, 1.0}, {5, 1.0},
                        {1, 1.0 / std::pow(10.0, 2.0 * 1.5 - 1.0)}, {2, 1.0 / std::pow(10.0, 1.5 - 1.0)}};
  for (const Case& c : cases) {
    ParameterBlock q = p;
    q.i(pn::ModeErode) = 21;
    q.i(pn::ModeChanel) = c.modeChanel;
    q.r(pn::GridXY) = 10.0;
    PHYSICALPARAMETERS1(slope, area, q);
    EXPECT_EQ(Factor(pn::b6), c.factor) << c.modeChanel;
  }
}

TEST_F(PhysicalParametersTest, UnknownChannelModelEndsPhysicalRunsOnly) {
  p.i(pn::ModeChanel) = 6;
  // Under the default erosion mode the unknown channel model passes; only under physical mode 20
  // does the call exit with status 1.
  PHYSICALPARAMETERS1(slope, area, p);
  p.i(pn::ModeErode) = 20;
  EXPECT_EQ(ExitStatus([&] { PHYSICALPARAMETERS1(slope, area, p); }), 1);
  EXPECT_TRUE(ConsoleHas("  --- ERROR ---  Unimplemented mode for ModeChannel in SUBROUTINE  PHYSICALPARAMETERS16"))
      << console;
}

TEST_F(PhysicalParametersTest, UnitSpacingInMetresChangesNothing) {
  p.i(pn::ModeErode) = 24;
  // With unit spacing every power of it is 1, so even m3 = 1.7 rescales nothing.
  p.r(pn::m3) = 1.7;
  const ParameterBlock before = p;
  PHYSICALPARAMETERS1(slope, area, p);
  EXPECT_EQ(p, before);
  for (double f : Program().scale) EXPECT_EQ(f, 1.0);
  EXPECT_EQ(slope(2, 2), 0.05);
}

}  // namespace
}  // namespace landrix::testing
