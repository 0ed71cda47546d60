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

// What to do should the advised step diverge too: the next rung, or, past the bound, that
// none is known.
std::string NextRung(std::int64_t count) {
  if (count * kRungFactor <= kMostAdaptiveSubSteps)
    return "; should it diverge too, a step ten times smaller again";
  return "; should it diverge too, " + NoStepWithinBound(count * kRungFactor);
}

std::string JoinedMaskedAdvice(long joined) {
  return ": the restart's " + std::to_string(joined) +
         " masked nodes joined the domain for want of a boundary file (see the warning at the start): give the "
         "restart's boundary file (.bnd), not a smaller TimeStep";
}

// A surface at or near its datum: the adaptive count followed the datum. Past the bound the
// datum alone set it, so the step measured without the datum is advised; a state that
// turned non-finite had a step of its own that failed, and the advice is never larger.
std::string DatumAdvice(const DivergedRun& run, const DatumView& datum) {
  const std::int64_t rung = FirstRungCount(run.failingCount);
  const std::int64_t count = run.beyondBound ? datum.spanCount : std::max(datum.spanCount, rung);
  if (count > kMostAdaptiveSubSteps) return ": " + NoStepWithinBound(count) + "; lift the surface above its datum";
  const std::string step = count == datum.spanCount ? DatumFreeStep(datum) : FixedStepAdvice(count);
  return ": use " + step + ", or lift the surface above its datum" + NextRung(count);
}

}  // namespace

std::int64_t FirstRungCount(std::int64_t failingCount) {
  return kRungFactor * std::clamp<std::int64_t>(failingCount, 1, kLargestNamedCount / kRungFactor);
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
