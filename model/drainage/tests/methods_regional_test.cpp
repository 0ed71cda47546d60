// Regional slopes (ModeDir 6).
#include "method_test_support.h"
#include "methods.h"

namespace landrix::testing {
namespace {

constexpr double kW = double(0.33f);
constexpr double kOrthDiv = double(1.67f);

class RegionalTest : public SurfaceTest {
 protected:
  RegionalTest() : SurfaceTest(9, 9) { params.i(pn::DirReg) = 1; }

  DirectionOutput Run() {
    return RunMethod([&](const DirectionInput& in, DirectionOutput& out) { DirAnalRegional(in, params, out, state); });
  }
};

TEST_F(RegionalTest, PlaneDippingEastGivesTheStencilDropEast) {
  s.set([](int i, int j) { return 20.0 - 0.5 * i + 0.01 * j; });
  const DirectionOutput out = Run();
  const Grid<double>& z = s.Z;
  const double mean = z(6, 5) + z(7, 5) + 0.5 * (z(7, 6) + z(7, 4));
  EXPECT_EQ(s.Direct(5, 5), kDirEast);
  EXPECT_EQ(s.s0(5, 5), (z(5, 5) - kW * mean) / kOrthDiv);
  EXPECT_TRUE(out.DirChanged);
  // Next to the east edge the stencil would leave the grid: no eastward choice.
  EXPECT_EQ(s.Direct(7, 5), kDirEast);
  EXPECT_NE(s.Direct(8, 5), kDirEast);
}

TEST_F(RegionalTest, NodeWithoutAnyDirectionIsAPit) {
  s.set([](int i, int j) { return (i - 5.0) * (i - 5.0) + (j - 5.0) * (j - 5.0); });
  const DirectionOutput out = Run();
  EXPECT_EQ(s.Direct(5, 5), kDirNone);
  EXPECT_EQ(s.s0(5, 5), 0.0);
  EXPECT_EQ(out.PitCount, 1);
}

TEST_F(RegionalTest, DiagonalDropUsesItsOwnStencil) {
  s.set([](int i, int j) { return 20.0 - 0.5 * i - 0.5 * j; });
  Run();
  const Grid<double>& z = s.Z;
  const double mean = z(6, 6) + z(7, 7) + 0.5 * (z(7, 6) + z(6, 7));
  EXPECT_EQ(s.Direct(5, 5), kDirNorthEast);
  EXPECT_EQ(s.s0(5, 5), (z(5, 5) - kW * mean) * kDiag / double(1.5f));
}

TEST_F(RegionalTest, DiagonalNotBelowBothFlanksIsNotConsidered) {
  // A steep pit north-east of (5, 5), but the east flank (6, 5) is lower still at reach 1.
  s.set([](int i, int j) { return 20.0 - 0.01 * i - 0.01 * j; });
  s.Z(6, 6) = 0.0;
  s.Z(6, 5) = -1.0;
  s.Z(7, 7) = 0.0;
  Run();
  EXPECT_NE(s.Direct(5, 5), kDirNorthEast);
  // With that flank outside the domain the test skips it and the diagonal is taken.
  s.Direct.fill(kDirNone);
  s.Domain(6, 5) = 0;
  Run();
  EXPECT_EQ(s.Direct(5, 5), kDirNorthEast);
}

TEST_F(RegionalTest, ReachTestsUseDirRegNodes) {
  s.set([](int i, int) { return 20.0 - 0.5 * i; });
  params.i(pn::DirReg) = 2;
  s.Domain(7, 5) = 0;   // two nodes east of (5, 5): east is out of reach
  Run();
  EXPECT_NE(s.Direct(5, 5), kDirEast);
  EXPECT_EQ(s.Direct(4, 5), kDirEast);   // its node at distance 2 is (6, 5)

  // A channel node looks only towards a channel node at the reach distance.
  s.Domain(7, 5) = -1;
  s.Y(4, 4) = 0.5;
  s.Y(5, 4) = 0.5;   // one step east: not the reach node
  s.Y(6, 4) = 0.1;
  Run();
  EXPECT_NE(s.Direct(4, 4), kDirEast);
  s.Y(6, 4) = 0.25;
  Run();
  EXPECT_EQ(s.Direct(4, 4), kDirEast);
}

TEST_F(RegionalTest, DirRegAboveTwoIsWarnedOnceAndActsAsTwo) {
  s.set([](int i, int j) { return 20.0 - 0.5 * i + 0.3 * j * j - 0.05 * i * j; });
  params.i(pn::DirReg) = 2;
  DirectionModuleState reference;
  DirectionOutput ref = s.output();
  DirAnalRegional(s.input(), params, ref, reference);
  const Grid<std::int32_t> asTwo = s.Direct;
  const Grid<double> slopesTwo = s.s0;
  EXPECT_EQ(console, "");

  s.Direct.fill(kDirNone);
  s.s0.fill(0.0);
  params.i(pn::DirReg) = 3;
  Run();
  Run();
  EXPECT_EQ(params.i(pn::DirReg), 2);
  EXPECT_EQ(Occurrences(console, " --- WARNING --- DirReg > 2 not supported. Setting DirReg=2\n"), 1);
  for (std::size_t n = 0; n < asTwo.size(); ++n) {
    EXPECT_EQ(s.Direct.data()[n], asTwo.data()[n]);
    EXPECT_EQ(s.s0.data()[n], slopesTwo.data()[n]);
  }
  // The next run checks again.
  params.i(pn::DirReg) = 5;
  state.ResetFirstCall();
  Run();
  EXPECT_EQ(Occurrences(console, "DirReg > 2 not supported"), 2);
}

}  // namespace
}  // namespace landrix::testing
