// The fixed step an adaptive run advises: short, and never fewer sub-steps than asked.
#include <gtest/gtest.h>

#include <string>

#include "adaptive_step_datum.h"
#include "stage_routines.h"

namespace {

TEST(AdaptiveStepAdvice, StepIsShortAndTakesAtLeastTheCount) {
  const struct {
    long long count;
    const char* step;
  } cases[] = {{1, "1"}, {2, "0.5"}, {3, "0.33"}, {4, "0.25"}, {30, "0.033"}, {666, "0.0015"},
               {1000, "0.001"}, {2127659, "4.7E-07"}, {10000000, "1E-07"}};
  for (const auto& c : cases) {
    EXPECT_EQ(landrix::ShortStep(c.count), c.step) << c.count;
    EXPECT_GE(landrix::FixedSubStepCount(std::stod(c.step)), c.count) << c.step;
  }
  EXPECT_EQ(landrix::FixedStepAdvice(666), "a fixed TimeStep of 0.0015 (666 sub-steps a year)");
}

}  // namespace
