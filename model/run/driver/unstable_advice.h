// What a run whose surface the model could not follow advises: a fixed step smaller than the
// one that failed, named only where it lies within the bound of sub-steps and said plainly
// where it does not; never the adaptive step, which nothing shows would follow that surface.
#pragma once

#include <cstdint>
#include <string>

namespace landrix {

// The adaptive step's bound: a stable count above it (a step below a millionth of a year)
// is read as a diverging surface. No advice asks for more.
inline constexpr std::int32_t kMostAdaptiveSubSteps = 1000000;

// ": use a fixed TimeStep of 0.0015 (666 sub-steps a year)" for a count within the bound,
// with `more` after it; else that no fixed step within the bound is known.
std::string FixedStepWithinBound(std::int64_t count, const std::string& more = {});

// A run whose surface diverged, `count` the sub-steps its failing year needed at least: ten
// times that, a hundred times under the predictor-only solver (ModeSolver 6), whose single
// stage follows a rising count less closely. An adaptive run's count is the one its last
// year asked for; a fixed-step run's the larger of its own and the most the adaptive step
// measured at a year's start on a surface it could follow, so that the step named is always
// the smaller.
std::string DivergedStepAdvice(std::int64_t count, int modeSolver);

// A run whose restart's masked records joined the domain for want of a boundary file.
std::string JoinedMaskedAdvice(long joined);

}  // namespace landrix
