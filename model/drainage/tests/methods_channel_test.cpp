// The channel-bound forms of steepest descent: ModeDir 9 (threshold 0.85) and the
// channel-keeping form with the YHold threshold.
#include "method_test_support.h"
#include "methods.h"

namespace landrix::testing {
namespace {

// The single visited node (3, 3) at 10 among nodes at 20.
class ChannelTest : public CentreNodeTest {
 protected:
  DirectionOutput Mode9() {
    return RunMethod([](const DirectionInput& in, DirectionOutput& out) { DirAnalMode9(in, out); });
  }
  DirectionOutput Keep() {
    return RunMethod([&](const DirectionInput& in, DirectionOutput& out) { DirAnalChannelKeep(in, params, out); });
  }
};

TEST_F(ChannelTest, Mode9ChannelNodeAmongLowerHillslopeIsAPit) {
  s.Z.fill(5.0);
  s.Z(3, 3) = 10.0;
  s.Y.fill(0.84);
  s.Y(3, 3) = 0.9;
  const DirectionOutput out = Mode9();
  EXPECT_EQ(s.Direct(3, 3), kDirNone);
  EXPECT_EQ(s.s0(3, 3), 0.0);
  EXPECT_EQ(out.PitCount, 1);
  // A neighbour at exactly 0.85 (single precision) counts as channel.
  s.Y(2, 3) = double(0.85f);
  Mode9();
  EXPECT_EQ(s.Direct(3, 3), kDirWest);
  EXPECT_EQ(s.s0(3, 3), 5.0);
}

TEST_F(ChannelTest, Mode9HillslopeNodeTakesAnyNeighbourAsSteepestDescent) {
  s.Y.fill(0.9);
  s.Y(3, 3) = 0.85;   // at the threshold: still hillslope
  s.Z(3, 2) = 9.0;
  s.Z(4, 4) = 8.0;    // weighted 1.414 beats 1.0, and lies below both flanks
  const DirectionOutput out = Mode9();
  EXPECT_EQ(s.Direct(3, 3), kDirNorthEast);
  EXPECT_EQ(s.s0(3, 3), 2.0 * kDiag);
  EXPECT_TRUE(out.DirChanged);
}

TEST_F(ChannelTest, Mode9DiagonalMustLieBelowBothFlanks) {
  // Channel node; north-east is a lower channel node, but the north flank (a hillslope
  // node that cannot receive) lies lower still.
  s.Y.fill(0.9);
  s.Y(3, 4) = 0.0;
  s.Z(4, 4) = 5.0;
  s.Z(3, 4) = 4.9;
  s.Z(4, 3) = 9.5;
  Mode9();
  EXPECT_EQ(s.Direct(3, 3), kDirEast);
  EXPECT_EQ(s.s0(3, 3), 0.5);
  // An inactive flank takes no part in the test.
  s.Domain(3, 4) = 0;
  Mode9();
  EXPECT_EQ(s.Direct(3, 3), kDirNorthEast);
  EXPECT_EQ(s.s0(3, 3), 5.0 * kDiag);
}

TEST_F(ChannelTest, KeepBarsADiagonalAcrossAChannel) {
  s.Z(4, 4) = 5.0;
  s.Z(4, 3) = 9.9;
  s.Z(3, 4) = 9.9;
  s.Y(4, 3) = 0.5;
  s.Y(3, 4) = 0.5;
  Keep();
  EXPECT_EQ(s.Direct(3, 3), kDirEast);   // ties go to the first in scan order
  s.Y(3, 4) = 0.25;                      // not above YHold: the diagonal is open
  Keep();
  EXPECT_EQ(s.Direct(3, 3), kDirNorthEast);
  s.Y(3, 4) = 0.5;
  s.Domain(3, 4) = 0;                    // an inactive flank does not bar it
  Keep();
  EXPECT_EQ(s.Direct(3, 3), kDirNorthEast);
}

TEST_F(ChannelTest, KeepChannelNodeChangesOnlyTowardsAChannel) {
  s.Y(3, 3) = 0.5;
  s.Direct(3, 3) = kDirWest;
  s.Z(4, 3) = 9.0;
  s.Y(4, 3) = 0.25;   // receives (not below YHold) but is no channel node
  s.Z(3, 2) = 2.0;    // far lower, hillslope: never taken by a channel node
  DirectionOutput out = Keep();
  EXPECT_EQ(s.Direct(3, 3), kDirWest);
  EXPECT_EQ(s.s0(3, 3), 1.0);
  EXPECT_FALSE(out.DirChanged);

  s.Y(4, 3) = 0.26;
  out = Keep();
  EXPECT_EQ(s.Direct(3, 3), kDirEast);
  EXPECT_TRUE(out.DirChanged);

  s.Z(4, 3) = 11.0;   // no admissible descent: code 5 is always stored
  out = Keep();
  EXPECT_EQ(s.Direct(3, 3), kDirNone);
  EXPECT_EQ(out.PitCount, 1);
}

TEST_F(ChannelTest, KeepHillslopeNodeStoresAnyChange) {
  s.Y.fill(0.0);
  s.Y(3, 3) = 0.2;
  s.Direct(3, 3) = kDirWest;
  s.Z(3, 2) = 9.0;
  Keep();
  EXPECT_EQ(s.Direct(3, 3), kDirSouth);
  EXPECT_EQ(s.s0(3, 3), 1.0);
}

}  // namespace
}  // namespace landrix::testing
