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

// The sub-steps a year of the rung a run is advised. A fixed step, or an adaptive year whose
// state turned non-finite within the bound, failed at a count it ran: ten times it. A count
// past the bound was never run and predicts no fixed step (no measurement of the adaptive
// step does, and ten times the year before it can cost thousands of times what the surface
// needs): the ladder's first rung, as for a run refused at its start.
std::int64_t RungCount(const DivergedRun& run) {
  const bool ranAndFailed = !run.adaptive || (!run.beyondBound && run.failingCount <= kMostAdaptiveSubSteps);
  return FirstRungCount(ranAndFailed ? run.failingCount : 0);
}

// The rung, and where the datum set the adaptive count, lifting the surface as the other way.
std::string LadderAdvice(std::int64_t count, bool datum) {
  if (count > kMostAdaptiveSubSteps)
    return ": " + NoStepWithinBound(count) + (datum ? "; lift the surface above its datum" : "");
  return ": use " + FixedStepAdvice(count) + (datum ? ", or lift the surface above its datum" : "") + NextRung(count);
}

}  // namespace

std::int64_t FirstRungCount(std::int64_t failingCount) {
  const std::int64_t failing = std::clamp<std::int64_t>(failingCount, 1, kLargestNamedCount / kRungFactor);
  // The bound is a rung of its own: where ten times would pass it, a count below it goes
  // to it, and only the bound's own failure leaves no step known.
  if (failing < kMostAdaptiveSubSteps) return std::min<std::int64_t>(kRungFactor * failing, kMostAdaptiveSubSteps);
  return kRungFactor * failing;
}

std::string RungAdvice(std::int64_t count) { return LadderAdvice(count, false); }

DivergenceAdvice AdviseDivergedRun(const DivergedRun& run) {
  if (run.joinedMasked > 0) return {{}, JoinedMaskedAdvice(run.joinedMasked)};
  if (run.adaptive) {
    const DatumView datum = DatumOf(run.yearStart, run.yearStartSpan);
    // The datum inflated the count and with it the failing year's: named, and the ladder
    // as any adaptive run gets it.
    if (CountFollowsDatum(datum, run.yearStart.count))
      return {": " + DatumCause(run.yearStart, datum), LadderAdvice(RungCount(run), true)};
  }
  return {{}, RungAdvice(RungCount(run))};
}

}  // namespace landrix
