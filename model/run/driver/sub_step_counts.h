// Counts of sub-steps a year as the advice of a diverging run names them: whole numbers,
// within a bound beyond which no step is offered.
#pragma once

#include <cmath>
#include <cstdint>

namespace landrix {

// The adaptive step's bound: a stable count above it (a step below a millionth of a year)
// is read as a surface the run cannot follow. No advice names a step of more.
inline constexpr std::int32_t kMostAdaptiveSubSteps = 1000000;

// Beyond this a count is said as "more than 10^18": no run could take it.
inline constexpr std::int64_t kLargestNamedCount = 1000000000000000000;

// A measured count as a whole number of sub-steps, rounded up, at most kLargestNamedCount.
inline std::int64_t WholeCount(double count) {
  if (!(count < static_cast<double>(kLargestNamedCount))) return kLargestNamedCount;
  return count <= 1.0 ? 1 : static_cast<std::int64_t>(std::ceil(count));
}

}  // namespace landrix
