// The direction placeholder of the user hooks (negative ModeDir).
#include "method_test_support.h"
#include "user_hooks.h"

namespace landrix::testing {
namespace {

using UserHookTest = MethodTest;

// With ModeDir -1 each call prints the notice once and leaves directions, slopes and DirChanged as
// they were.
TEST_F(UserHookTest, MinusOneReportsAndLeavesEverything) {
  Surface s(4, 4);
  s.Direct(2, 2) = kDirEast;
  s.s0(2, 2) = 0.5;
  params.i(pn::ModeDir) = -1;
  DirectionOutput out = s.output();
  UserHookStub(s.input(), params, out);
  UserHookStub(s.input(), params, out);
  EXPECT_EQ(console, "  -- User defined mode not implemented\n  -- User defined mode not implemented\n");
  EXPECT_EQ(s.Direct(2, 2), kDirEast);
  EXPECT_EQ(s.s0(2, 2), 0.5);
  EXPECT_FALSE(out.DirChanged);
}

TEST_F(UserHookTest, OtherValuesStopAtOnce) {
  Surface s(4, 4);
  params.i(pn::ModeDir) = -2;
  DirectionOutput out = s.output();
  // Any other negative mode is expected to end the run with a positive exit status.
  EXPECT_GT(ExitStatus([&] { UserHookStub(s.input(), params, out); }), 0);
  // A plain stop: no closing sequence.
  EXPECT_EQ(console, "  -- Internal error in user defined direction MODULE\n");
}

TEST_F(UserHookTest, DispatcherStillFixesTheFixedNodes) {
  ModelGrids g;
  g.nx = g.ny = 5;
  for (Grid<double>* a : {&g.Z, &g.Y, &g.cDepth, &g.s0}) *a = Grid<double>(5, 5);
  for (Grid<std::int32_t>* a : {&g.Direct, &g.Domain}) *a = Grid<std::int32_t>(5, 5);
  g.Domain.fill(-1);
  g.Direct.fill(kDirEast);
  g.s0.fill(1.0);
  FixedPoints fixed;
  fixed.NFixed = 1;
  // The fixed entry (-3, 2) is expected to end up at node (3, 2) with no outflow and slope 0.
  fixed.FixedI[0] = -3;
  fixed.FixedJ[0] = 2;
  ParameterBlock p;
  p.i(pn::ModeDir) = -1;
  bool changed = false;
  std::int32_t pits = 0;
  // Even though the stub changes nothing, the dispatcher still applies the fixed node and reports
  // a change, while the other nodes keep East.
  LANDRIX_DIRANAL(g, Window{2, 4, 2, 4}, true, fixed, p, changed, pits);
  EXPECT_EQ(console, "  -- User defined mode not implemented\n");
  EXPECT_EQ(g.Direct(3, 2), kDirNone);
  EXPECT_EQ(g.s0(3, 2), 0.0);
  EXPECT_EQ(g.Direct(4, 4), kDirEast);
  EXPECT_TRUE(changed);
}

}  // namespace
}  // namespace landrix::testing
