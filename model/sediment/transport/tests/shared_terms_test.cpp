#include <gtest/gtest.h>

#include <cmath>

#include "shared_terms.h"

namespace landrix {
namespace {

TEST(LocalImplicitUpdate, Cases) {
  struct Case {
    const char* what;
    double S, D, n, dt, area, expected;
  };
  const Case cases[] = {
      {"implicit form", 0.3, 2.0, 2.0, 0.1, 5.0, 0.025},
      {"area exactly 1 is explicit", 0.3, 2.0, 2.0, 0.1, 1.0, 0.3 * 0.1},
      {"no derivative, no change", 0.3, 0.0, 2.0, 0.1, 5.0, 0.0},
      {"n = 1 takes the limit exp(-D dt)", 0.3, 2.0, 1.0, 0.1, 5.0, (1.0 - std::exp(-0.2)) * 0.3 / 2.0},
      {"n < 1 with F exactly 1: P = 0", 0.3, 20.0, 0.5, 0.1, 5.0, 0.3 / 20.0},
      {"n < 1 with F above 1: P = 0, no NaN", 0.3, 30.0, 0.5, 0.1, 5.0, 0.3 / 30.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(LocalImplicitUpdate(c.S, c.D, c.n, c.dt, c.area), c.expected, 1e-15) << c.what;
  // The n = 1 limit joins the general form continuously.
  EXPECT_NEAR(LocalImplicitUpdate(0.3, 2.0, 1.0 + 1e-7, 0.1, 5.0), LocalImplicitUpdate(0.3, 2.0, 1.0, 0.1, 5.0), 1e-8);
  EXPECT_NEAR(LocalImplicitUpdate(0.3, 2.0, 1.0 - 1e-7, 0.1, 5.0), LocalImplicitUpdate(0.3, 2.0, 1.0, 0.1, 5.0), 1e-8);
  // n < 1 just below F = 1 approaches the same limit.
  EXPECT_NEAR(LocalImplicitUpdate(0.3, 19.999, 0.5, 0.1, 5.0), 0.3 / 19.999, 1e-3);
}

TEST(SharedTerms, WidthFactorByCode) {
  for (int d : {1, 2, 3, 4}) EXPECT_EQ(WidthFactor(d), 1.0) << d;
  for (int d : {5, 11, 12, 13, 14}) EXPECT_EQ(WidthFactor(d), 0.7071070075035095) << d;
  // Codes a grid should never hold lead nowhere instead of reading beyond the tables.
  EXPECT_EQ(StepI(-3), 0);
  EXPECT_EQ(StepJ(99), 0);
}

TEST(SharedTerms, ChannelThresholdAndClassification) {
  EXPECT_EQ(kChannelInitiationThreshold, 0.004999999888241291);
  ParameterBlock p = DefaultParameters();
  p.r(pn::OneOverAt) = 1.0;
  p.r(pn::b5) = 1.0;
  p.r(pn::b3) = 1.0;
  p.r(pn::m3) = 1.0;
  p.r(pn::m5) = 1.0;
  p.r(pn::n5) = 1.0;
  p.r(pn::YHold) = 0.5;
  // W = Area * s0 here: 0.01 * 0.5 = 0.005 exceeds the single-precision threshold.
  const ChannelClassifier stochastic(p, false);
  EXPECT_TRUE(stochastic(0.0, 0.01, 0.5));
  EXPECT_FALSE(stochastic(0.0, 0.004, 0.5));
  // Deterministic channels look at Y only.
  const ChannelClassifier deterministic(p, true);
  EXPECT_TRUE(deterministic(0.6, 0.0, 0.0));
  EXPECT_FALSE(deterministic(0.5, 100.0, 1.0));

  p.r(pn::b1) = 0.004;
  p.r(pn::b1_2) = 0.001;
  EXPECT_EQ(SecondProcessRatio(p, true), 0.25);
  EXPECT_EQ(SecondProcessRatio(p, false), 0.0);
}

}  // namespace
}  // namespace landrix
