#include "unstable_advice.h"

#include <algorithm>

namespace landrix {

namespace {

constexpr std::int64_t kRungFactor = 10;

std::string NoStepWithinBound(std::int64_t count) {
  return "no fixed TimeStep of at most " + std::to_string(kMostAdaptiveSubSteps) +
         " sub-steps a year is known to follow this surface (it would need " +
         (count >= kLargestNamedCount ? std::string("more than 10^18") : std::to_string(count)) + ")";
}

// What to do should the step advised for `count` diverge too: the next rung, the bound
// itself where ten times the count that step takes would pass it, or, once the bound is the
// rung, that none is known.
std::string NextRung(std::int64_t count) {
  const std::int64_t taken = NamedStepCount(count);
  if (taken * kRungFactor <= kMostAdaptiveSubSteps) return "; should it diverge too, a step ten times smaller again";
  if (taken < kMostAdaptiveSubSteps)
    return "; should it diverge too, the bound itself, " + FixedStepAdvice(kMostAdaptiveSubSteps);
  return "; should it diverge too, " + NoStepWithinBound(taken * kRungFactor);
}

std::string JoinedMaskedAdvice(long joined) {
  return ": the restart's " + std::to_string(joined) +
         " masked nodes joined the domain for want of a boundary file (see the warning at the start): give the "
         "restart's boundary file (.bnd), not a smaller TimeStep";
}

// A surface at or near its datum: the adaptive count followed the datum, and so did the
// count of the year that failed, so neither sets the rung. Refused at its start the run gets
// the ladder's first rung; a state that turned non-finite, ten times the sub-steps it failed
// with. Only a count that passed the bound after the start, with no state gone wrong, is
// the datum's alone: then the step measured without the datum, if the bound allows it.
std::string DatumAdvice(const DivergedRun& run, const DatumView& datum) {
  const bool datumFree = run.beyondBound && run.failingCount > 0;
  if (datumFree && datum.spanCount <= kMostAdaptiveSubSteps)
    return ": use " + DatumFreeStep(datum) + ", or lift the surface above its datum" + NextRung(datum.spanCount);
  const std::int64_t count = FirstRungCount(datumFree ? 0 : run.failingCount);
  if (count > kMostAdaptiveSubSteps) return ": " + NoStepWithinBound(count) + "; lift the surface above its datum";
  return ": use " + FixedStepAdvice(count) + ", or lift the surface above its datum" + NextRung(count);
}

}  // namespace

std::int64_t FirstRungCount(std::int64_t failingCount) {
  const std::int64_t failing = std::clamp<std::int64_t>(failingCount, 1, kLargestNamedCount / kRungFactor);
  // The bound is a rung of its own: where ten times would pass it, a count below it goes
  // to it, and only the bound's own failure leaves no step known.
  if (failing < kMostAdaptiveSubSteps) return std::min<std::int64_t>(kRungFactor * failing, kMostAdaptiveSubSteps);
  return kRungFactor * failing;
}

std::string RungAdvice(std::int64_t count) {
  if (count > kMostAdaptiveSubSteps) return ": " + NoStepWithinBound(count);
  return ": use " + FixedStepAdvice(count) + NextRung(count);
}

DivergenceAdvice AdviseDivergedRun(const DivergedRun& run) {
  if (run.joinedMasked > 0) return {{}, JoinedMaskedAdvice(run.joinedMasked)};
  if (run.adaptive) {
    const DatumView datum = DatumOf(run.yearStart, run.yearStartSpan);
    if (CountFollowsDatum(datum, run.yearStart.count))
      return {": " + DatumCause(run.yearStart, datum), DatumAdvice(run, datum)};
  }
  return {{}, RungAdvice(FirstRungCount(run.failingCount))};
}

}  // namespace landrix
