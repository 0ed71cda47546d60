#include "unstable_advice.h"

#include "adaptive_step_datum.h"

namespace landrix {

std::string FixedStepWithinBound(std::int64_t count, const std::string& more) {
  if (count <= kMostAdaptiveSubSteps) return ": use " + FixedStepAdvice(count) + more;
  return ": no fixed TimeStep of at most " + std::to_string(kMostAdaptiveSubSteps) +
         " sub-steps a year is known to follow this surface (it would need " +
         (count >= 1000000000000000000 ? std::string("more than 10^18") : std::to_string(count)) + ")";
}

std::string DivergedStepAdvice(std::int64_t count, int modeSolver) {
  return FixedStepWithinBound((modeSolver == 6 ? 100 : 10) * count);
}

std::string JoinedMaskedAdvice(long joined) {
  return ": the restart's " + std::to_string(joined) +
         " masked nodes joined the domain for want of a boundary file (see the warning at the start): give the "
         "restart's boundary file (.bnd), not a smaller TimeStep";
}

}  // namespace landrix
