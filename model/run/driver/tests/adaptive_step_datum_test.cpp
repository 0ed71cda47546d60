// The fixed step an adaptive run advises: short, never fewer sub-steps than asked, the count
// it names the one it takes, none beyond the bound; and what a diverging run advises.
#include <gtest/gtest.h>

#include <string>

#include "adaptive_step_datum.h"
#include "stage_routines.h"
#include "unstable_advice.h"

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

TEST(AdaptiveStepAdvice, StepAndItsCountAgreeWithinTheBoundAndNoneIsNamedBeyondIt) {
  const std::string key = ": use a fixed TimeStep of ";
  for (long long count : {1LL, 7LL, 83LL, 4347LL, 37037LL, 434782LL, 999999LL, 1000000LL}) {
    const std::string advice = landrix::FixedStepWithinBound(count);
    ASSERT_EQ(advice.rfind(key, 0), 0u) << advice;
    const std::size_t open = advice.find(" (");
    const std::string step = advice.substr(key.size(), open - key.size());
    const long long named = std::stoll(advice.substr(open + 2));
    EXPECT_EQ(named, landrix::FixedSubStepCount(std::stod(step))) << advice;
    EXPECT_GE(named, count) << advice;
    EXPECT_LE(named, landrix::kMostAdaptiveSubSteps) << advice;
  }
  for (long long count : {1000001LL, 2147483647LL, 1000000000000000000LL}) {
    const std::string advice = landrix::FixedStepWithinBound(count);
    EXPECT_EQ(advice.find("TimeStep of 0"), std::string::npos) << advice;
    EXPECT_EQ(advice.find("E-"), std::string::npos) << advice;
    EXPECT_EQ(advice.rfind(": no fixed TimeStep of at most 1000000 sub-steps a year is known to follow this surface", 0),
              0u)
        << advice;
  }
}

TEST(DivergedRunAdvice, ByStepAndSolver) {
  EXPECT_EQ(landrix::DivergedStepAdvice(3, 1), ": use a fixed TimeStep of 0.033 (30 sub-steps a year)");
  EXPECT_EQ(landrix::DivergedStepAdvice(3, 6), ": use a fixed TimeStep of 0.0033 (303 sub-steps a year)");
  // A whole-year step that failed is advised a tenth of it at most, never the adaptive step.
  EXPECT_EQ(landrix::DivergedStepAdvice(1, 1), ": use a fixed TimeStep of 0.1 (10 sub-steps a year)");
  EXPECT_EQ(landrix::DivergedStepAdvice(20000, 6).find("TimeStep of 0"), std::string::npos);
  EXPECT_EQ(landrix::DivergedStepAdvice(200000, 1).find("TimeStep of 0"), std::string::npos);
  EXPECT_EQ(landrix::DivergedStepAdvice(2147483647, 6).find("TimeStep of 0"), std::string::npos);
}

}  // namespace
