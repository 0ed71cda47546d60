/*
 * Checks ChannelModel on the fixture's grids. It covers the hill-channel factor taken from the
 * channel indicator Y, or from a normal tail when deterministic channels are off. It also covers
 * the channel depth for each ModeChanel, mode 0 clearing the depth once per run, and an unknown
 * mode ending the run after the factor is set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "process_fixture.h"
#include "random.h"

namespace landrix::testing {
namespace {

class ChannelModelTest : public ProcessTest {};

TEST_F(ChannelModelTest, DeterministicFactorFollowsTheChannelIndicator) {
  p.i(pn::ModeChanel) = 1;
  p.r(pn::YHold) = 0.5;
  const double ys[] = {0.75, 0.5, 1.2, 0.3};
  // These expectations fit (Y − YHold)/(1 − YHold) held to 0..1: 0.75 gives 0.25/0.5 = 0.5, 1.2
  // gives 1.4 and stays at 1, and Y at or below YHold gives 0.
  const double want[] = {0.5, 0.0, 1.0, 0.0};
  for (int k = 0; k < 4; ++k) g.Y(2 + k, 2) = ys[k];
  g.Domain(2, 3) = 0;
  g.Y(2, 3) = 1.0;
  g.Hill_Channel_Factor(2, 3) = -7.0;
  ChannelModel(g, flags, w, p);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(g.Hill_Channel_Factor(2 + k, 2), want[k]) << ys[k];
  EXPECT_EQ(g.Hill_Channel_Factor(2, 3), -7.0);   // inactive: untouched
}

TEST_F(ChannelModelTest, StochasticFactorIsTheUpperNormalTail) {
  flags.DeterministicChannels = false;
  p.i(pn::ModeChanel) = 1;
  p.r(pn::m5) = 2.0;
  p.r(pn::b5) = 0.5;
  p.r(pn::OneOverAt) = 8.0;
  p.r(pn::m3) = 0.5;
  p.r(pn::b3) = 150.0;
  p.r(pn::b3SDl) = 40.0;
  g.s0.fill(0.04);
  g.Area(3, 2) = 4.0;
  // A node with zero slope must get a factor of 0.
  g.s0(4, 2) = 0.0;
  ChannelModel(g, flags, w, p);
  // v = 400 * (0.5*8)^-0.5 * 4^-0.5 * 0.04^-0.5 = 400 * 0.5 * 0.5 * 5 = 500
  EXPECT_EQ(g.Hill_Channel_Factor(3, 2), support::NormalTail((500.0 - 150.0) / 40.0));
  // (2,2) keeps the fixture's area, so its expected 1000 is the product above with an area factor
  // of 1.
  EXPECT_EQ(g.Hill_Channel_Factor(2, 2), support::NormalTail((1000.0 - 150.0) / 40.0));
  EXPECT_EQ(g.Hill_Channel_Factor(4, 2), 0.0);
}

TEST_F(ChannelModelTest, ChannelDepthByMode) {
  g.Area.fill(100.0);
  p.r(pn::b6) = 0.1;
  p.r(pn::m6) = 0.5;
  p.i(pn::ModeChanel) = 1;
  ChannelModel(g, flags, w, p);
  // Mode 1 gives b6·Area^m6 = 0.1·100^0.5 = 1.
  EXPECT_EQ(g.cDepth(3, 3), 1.0);

  p.i(pn::ModeChanel) = 2;
  p.r(pn::b3) = 4.0;
  p.r(pn::m3) = 2.0;
  ChannelModel(g, flags, w, p);
  // Mode 2 gives 0.1·4^0.5·100^1 = 20, where the area exponent 1.0 equals m3·m6 here.
  EXPECT_EQ(g.cDepth(3, 3), (0.1 * std::pow(4.0, 0.5)) * std::pow(100.0, 1.0));
  EXPECT_EQ(g.cDepth(1, 1), 0.0);   // outside the window
}

TEST_F(ChannelModelTest, ModeZeroClearsDepthOnceAndTouchesNothingMore) {
  p.i(pn::ModeChanel) = 0;
  g.cDepth.fill(3.0);
  g.Domain(3, 3) = 0;
  g.Hill_Channel_Factor.fill(9.0);
  ChannelModel(g, flags, w, p);
  EXPECT_EQ(g.cDepth(3, 3), 0.0);   // every window node, active or not
  EXPECT_EQ(g.cDepth(1, 1), 3.0);
  // Only the first call of a run clears the depth. A later call leaves the refilled depth and the
  // factor alone until ResetChannelFirstCallFlags starts a new run.
  g.cDepth.fill(2.0);
  ChannelModel(g, flags, w, p);
  EXPECT_EQ(g.cDepth(3, 3), 2.0);
  EXPECT_EQ(g.Hill_Channel_Factor(3, 3), 9.0);

  ResetChannelFirstCallFlags();
  ChannelModel(g, flags, w, p);
  EXPECT_EQ(g.cDepth(3, 3), 0.0);
}

TEST_F(ChannelModelTest, UnknownModeEndsTheRunAfterTheFactor) {
  p.i(pn::ModeChanel) = 5;
  g.Y.fill(2.0);
  EXPECT_TRUE(EndsWith([&] { ChannelModel(g, flags, w, p); }, "  --- ERROR ---  -- This Channel model mode not implemented"));
  // The factor is still written before the unknown mode ends the run, with Y = 2 held at 1.
  EXPECT_EQ(g.Hill_Channel_Factor(3, 3), 1.0);
}

}  // namespace
}  // namespace landrix::testing
