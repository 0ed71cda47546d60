// Held directions (ModeDir 3) and random directions (ModeDir 5).
#include <vector>

#include "method_test_support.h"
#include "methods.h"
#include "random.h"
#include "support_state.h"

namespace landrix::testing {
namespace {

using HeldTest = MethodTest;

TEST_F(HeldTest, SlopesFollowHeldCodesWhichNeverChange) {
  Surface s(5, 5);
  s.set([](int i, int j) { return 10.0 + i + 2.0 * j; });
  s.Direct(2, 2) = kDirNone;       // held no-outflow: slope 0
  s.Direct(3, 2) = kDirWest;       // 1.0 lower
  s.Direct(4, 2) = kDirNorth;      // uphill: slope 0, code kept
  s.Direct(3, 3) = kDirSouthWest;  // 3.0 lower, diagonal
  s.Direct(4, 4) = 0;              // not a direction: slope 0
  s.s0.fill(-7.0);
  s.Domain(4, 3) = 0;              // outside the domain: untouched
  const Grid<std::int32_t> before = s.Direct;
  DirectionOutput out = s.output();
  out.PitCount = 99;
  DirAnalMode3(s.input(), out, state);

  for (std::size_t n = 0; n < before.size(); ++n) EXPECT_EQ(s.Direct.data()[n], before.data()[n]);
  EXPECT_EQ(s.s0(2, 2), 0.0);
  EXPECT_EQ(s.s0(3, 2), 1.0);
  EXPECT_EQ(s.s0(4, 2), 0.0);
  EXPECT_EQ(s.s0(3, 3), 3.0 * kDiag);
  EXPECT_EQ(s.s0(4, 4), 0.0);
  EXPECT_EQ(s.s0(4, 3), -7.0);
  EXPECT_EQ(out.PitCount, 0);
}

TEST_F(HeldTest, DirChangedOnlyOnTheFirstCallOfARun) {
  Surface s(4, 4);
  std::vector<bool> changed;
  for (int call = 0; call < 3; ++call) {
    DirectionOutput out = s.output();
    DirAnalMode3(s.input(), out, state);
    changed.push_back(out.DirChanged);
  }
  state.ResetFirstCall();
  DirectionOutput out = s.output();
  DirAnalMode3(s.input(), out, state);
  changed.push_back(out.DirChanged);
  EXPECT_EQ(changed, (std::vector<bool>{true, false, false, true}));
}

// The single visited node (3, 3); every node starts level at 10.
class RandomTest : public CentreNodeTest {
 protected:
  RandomTest() { s.Z.fill(10.0); }

  // The draws a fresh generator gives from the seed word 1.
  static std::vector<double> Draws(int n) {
    support::ResetSupportState();
    std::int32_t seed = 1;
    std::vector<double> r;
    for (int k = 0; k < n; ++k) r.push_back(support::Ran2(seed));
    support::ResetSupportState();
    return r;
  }

  DirectionOutput Run() {
    return RunMethod([&](const DirectionInput& in, DirectionOutput& out) { DirAnalRandom(in, params, out, state); });
  }
};

TEST_F(RandomTest, ChoiceIsProportionalToTheDropAlongTheRing) {
  s.Z(4, 4) = 8.0;  // north-east, ring 2: drop 2 x 0.707
  s.Z(3, 4) = 7.0;  // north, ring 3: drop 3.0
  const double dNE = 2.0 * kDiag;
  const int calls = 40;
  const std::vector<double> r = Draws(calls);
  support::CaptureConsole(&console);
  int ne = 0;
  for (int n = 0; n < calls; ++n) {
    const DirectionOutput out = Run();
    EXPECT_TRUE(out.DirChanged);
    EXPECT_EQ(out.PitCount, 0);
    // Ring order: north-east (2) is walked before north (3).
    const bool expectNE = dNE > r[static_cast<std::size_t>(n)] * (dNE + 3.0);
    EXPECT_EQ(s.Direct(3, 3), expectNE ? kDirNorthEast : kDirNorth) << "draw " << n;
    // The slope is the chosen neighbour's drop, not the largest one.
    EXPECT_EQ(s.s0(3, 3), expectNE ? dNE : 3.0);
    ne += expectNE;
  }
  EXPECT_GT(ne, 0);
  EXPECT_LT(ne, calls);
}

TEST_F(RandomTest, SinglePositiveDropIsChosenWhateverTheDraw) {
  s.Z(2, 2) = 8.0;  // south-west only: weighted drop 2 x 0.707
  for (int n = 0; n < 10; ++n) {
    Run();
    EXPECT_EQ(s.Direct(3, 3), kDirSouthWest);
    EXPECT_EQ(s.s0(3, 3), 2.0 * kDiag);
  }
}

TEST_F(RandomTest, NoPositiveDropGivesCode5YetDrawsANumber) {
  s.Z.fill(11.0);
  s.Z(3, 3) = 10.0;
  s.Z(2, 3) = 10.0;  // flat neighbour: not positive
  s.Direct(3, 3) = kDirEast;
  s.s0(3, 3) = 4.0;
  std::vector<std::int32_t> seeds;
  std::int32_t seed = 1;
  support::ResetSupportState();
  for (int n = 0; n < 3; ++n) {
    support::Ran2(seed);
    seeds.push_back(seed);
  }
  support::ResetSupportState();
  for (int n = 0; n < 3; ++n) {
    const DirectionOutput out = Run();
    EXPECT_EQ(s.Direct(3, 3), kDirNone);
    EXPECT_EQ(s.s0(3, 3), 0.0);
    EXPECT_EQ(out.PitCount, 0);
    EXPECT_TRUE(out.DirChanged);
    EXPECT_EQ(state.randomSeed, seeds[static_cast<std::size_t>(n)]);
  }
}

TEST_F(RandomTest, ChannelNodeNeverDrainsToAHillslopeNeighbour) {
  s.Y(3, 3) = 0.9;
  s.Z(4, 3) = 1.0;   // far lower, but a hillslope node (Y below YHold)
  s.Z(3, 2) = 9.5;   // south, a channel node at YHold exactly
  s.Y(3, 2) = 0.25;
  for (int n = 0; n < 20; ++n) {
    Run();
    EXPECT_EQ(s.Direct(3, 3), kDirSouth);
    EXPECT_EQ(s.s0(3, 3), 0.5);
  }
}

TEST_F(RandomTest, EveryVisitedNodeDrawsAndResetRestartsTheSeed) {
  Surface big(6, 6);
  big.set([](int i, int j) { return 0.1 * i * j; });
  DirectionOutput out = big.output();
  DirAnalRandom(big.input(), params, out, state);
  DirAnalRandom(big.input(), params, out, state);
  std::int32_t seed = 1;
  support::ResetSupportState();
  for (int n = 0; n < 32; ++n) support::Ran2(seed);   // 16 visited nodes, two calls
  EXPECT_EQ(state.randomSeed, seed);
  state.ResetFirstCall();
  EXPECT_EQ(state.randomSeed, 1);
}

}  // namespace
}  // namespace landrix::testing
