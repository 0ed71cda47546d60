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
               {1000, "0.001"}, {200000, "4.9E-06"}, {2127659, "4.7E-07"}, {10000000, "1E-07"}};
  for (const auto& c : cases) {
    EXPECT_EQ(landrix::ShortStep(c.count), c.step) << c.count;
    EXPECT_GE(landrix::FixedSubStepCount(std::stod(c.step)), c.count) << c.step;
  }
  EXPECT_EQ(landrix::FixedStepAdvice(666), "a fixed TimeStep of 0.0015 (666 sub-steps a year)");
}

TEST(AdaptiveStepAdvice, StepAndItsCountAgreeWithinTheBoundAndNoneIsNamedBeyondIt) {
  const std::string key = ": use a fixed TimeStep of ";
  for (long long count : {1LL, 7LL, 83LL, 4347LL, 37037LL, 434782LL, 999999LL, 1000000LL}) {
    const std::string advice = landrix::RungAdvice(count);
    ASSERT_EQ(advice.rfind(key, 0), 0u) << advice;
    const std::size_t open = advice.find(" (");
    const std::string step = advice.substr(key.size(), open - key.size());
    const long long named = std::stoll(advice.substr(open + 2));
    EXPECT_EQ(named, landrix::FixedSubStepCount(std::stod(step))) << advice;
    EXPECT_GE(named, count) << advice;
    EXPECT_LE(named, landrix::kMostAdaptiveSubSteps) << advice;
  }
  for (long long count : {1000001LL, 2147483647LL, 1000000000000000000LL}) {
    const std::string advice = landrix::RungAdvice(count);
    EXPECT_EQ(advice.find("TimeStep of 0"), std::string::npos) << advice;
    EXPECT_EQ(advice.find("E-"), std::string::npos) << advice;
    EXPECT_EQ(advice.rfind(": no fixed TimeStep of at most 1000000 sub-steps a year is known to follow this surface", 0),
              0u)
        << advice;
  }
  EXPECT_NE(landrix::RungAdvice(1000000000000000000LL).find("(it would need more than 10^18)"), std::string::npos);
}

// The ladder: ten times the sub-steps that failed, whatever the solver or the adaptive
// step measured; a tenth of a year where no year ran; the next rung said. The bound is the
// last rung: a count that ten times would take past it goes to the bound itself, and only
// the bound's own failure (or a smaller step's) leaves no step known. A count of 10^18 is
// no figure: it is said as such.
TEST(DivergedRunAdvice, TenTimesTheFailingCountThenTenAgainDownToTheBound) {
  const auto advice = [](bool adaptive, long long failing, double measured = 1.0) {
    landrix::DivergedRun run;
    run.adaptive = adaptive;
    run.failingCount = failing;
    run.yearStart = {true, 500.0, 500.0, measured};
    return landrix::AdviseDivergedRun(run);
  };
  const std::string again = "; should it diverge too, a step ten times smaller again";
  const std::string bound = "a fixed TimeStep of 1E-06 (1000000 sub-steps a year)";
  const std::string none =
      "no fixed TimeStep of at most 1000000 sub-steps a year is known to follow this surface (it would need ";
  EXPECT_EQ(advice(false, 1).advice, ": use a fixed TimeStep of 0.1 (10 sub-steps a year)" + again);
  EXPECT_EQ(advice(false, 3).advice, ": use a fixed TimeStep of 0.033 (30 sub-steps a year)" + again);
  EXPECT_EQ(advice(false, 833).advice, ": use a fixed TimeStep of 0.00012 (8333 sub-steps a year)" + again);
  // An adaptive count far above the failing one does not set the rung.
  EXPECT_EQ(advice(true, 178, 90000.0).advice, ": use a fixed TimeStep of 0.00056 (1785 sub-steps a year)" + again);
  EXPECT_EQ(advice(true, 0, 5e6).advice, ": use a fixed TimeStep of 0.1 (10 sub-steps a year)" + again);
  EXPECT_TRUE(advice(true, 0, 5e6).cause.empty());
  EXPECT_EQ(advice(false, 9999).advice, ": use a fixed TimeStep of 0.00001 (99999 sub-steps a year)" + again);
  // 0.00001 reads as a hair above 1 / 100000: 9.9E-06 is named, whose next rung is the bound.
  EXPECT_EQ(advice(false, 10000).advice,
            ": use a fixed TimeStep of 9.9E-06 (101010 sub-steps a year); should it diverge too, the bound itself, " +
                bound);
  EXPECT_EQ(advice(false, 20000).advice,
            ": use a fixed TimeStep of 4.9E-06 (204081 sub-steps a year); should it diverge too, the bound itself, " +
                bound);
  for (long long failing : {100001LL, 101010LL, 200000LL, 999999LL})
    EXPECT_EQ(advice(false, failing).advice, ": use " + bound + "; should it diverge too, " + none + "10000000)")
        << failing;
  EXPECT_EQ(advice(true, 150000, 2e6).advice, ": use " + bound + "; should it diverge too, " + none + "10000000)");
  EXPECT_EQ(advice(false, 1000000).advice, ": " + none + "10000000)");
  EXPECT_EQ(advice(false, 2147483647).advice, ": " + none + "21474836470)");
  EXPECT_EQ(advice(false, 1000000000000000000LL).advice, ": " + none + "more than 10^18)");
}

// An adaptive run past its bound: whatever the year before it ran with, and whatever the
// datum, the ladder's first rung, a tenth of a year (the datum named where it set the count).
// Ten times the failing count only where a state turned non-finite within the bound. A run
// whose masked records joined is told its .bnd.
TEST(DivergedRunAdvice, AdaptiveRunPastItsBoundStartsAtTheFirstRungWhateverTheDatum) {
  const std::string again = "; should it diverge too, a step ten times smaller again";
  const std::string tenth = ": use a fixed TimeStep of 0.1 (10 sub-steps a year)";
  const std::string lift = ", or lift the surface above its datum";
  const struct {
    const char* name;
    bool beyondBound;
    long long failing;
    double mean, span;   // of the year's start; a span of 0: not measured
    bool datum;
    std::string advice;
  } cases[] = {
      {"past the bound after 714625 a year", true, 714625, 15.7, 0.0, false, tenth + again},
      {"past the bound after one a year", true, 1, 1000.0, 0.0, false, tenth + again},
      {"refused at its start", true, 0, 1000.0, 0.0, false, tenth + again},
      {"non-finite within the bound", false, 833, 1000.0, 0.0, false,
       ": use a fixed TimeStep of 0.00012 (8333 sub-steps a year)" + again},
      {"non-finite at the bound", false, 1000000, 1000.0, 0.0, false,
       ": no fixed TimeStep of at most 1000000 sub-steps a year is known to follow this surface (it would need "
       "10000000)"},
      {"non-finite past the bound", false, 1000001, 1000.0, 0.0, false, tenth + again},
      {"near the datum, past the bound after the start", true, 400000, 0.2, 40.0, true, tenth + lift + again},
      {"near the datum, refused at its start", true, 0, 0.2, 40.0, true, tenth + lift + again},
      {"near the datum, non-finite", false, 2000, 0.2, 40.0, true,
       ": use a fixed TimeStep of 0.00005 (20000 sub-steps a year)" + lift + again},
      {"near the datum, non-finite at the bound", false, 1000000, 0.2, 40.0, true,
       ": no fixed TimeStep of at most 1000000 sub-steps a year is known to follow this surface (it would need "
       "10000000); lift the surface above its datum"},
      {"the mean above a tenth of the span", true, 400000, 0.2, 1.0, false, tenth + again},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    landrix::DivergedRun run;
    run.adaptive = true;
    run.beyondBound = c.beyondBound;
    run.failingCount = c.failing;
    run.yearStart = {true, c.mean, c.mean, 2.0e6};
    run.yearStartSpan = {c.span > 0.0, c.span};
    const landrix::DivergenceAdvice a = landrix::AdviseDivergedRun(run);
    EXPECT_EQ(a.advice, c.advice);
    if (c.datum)
      EXPECT_EQ(a.cause.rfind(": it measures the elevation change against the mean elevation, 0.2 here, near or below "
                              "the datum beside the surface's span of 40",
                              0),
                0u)
          << a.cause;
    else
      EXPECT_TRUE(a.cause.empty()) << a.cause;
  }
  landrix::DivergedRun joined;
  joined.adaptive = true;
  joined.beyondBound = true;
  joined.joinedMasked = 22;
  EXPECT_EQ(landrix::AdviseDivergedRun(joined).advice.rfind(": the restart's 22 masked nodes joined the domain", 0), 0u);
}

}  // namespace
