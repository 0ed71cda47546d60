// What a run whose surface the model could not follow advises: a fixed step only where the
// model can name one within the bound of sub-steps, said plainly where it cannot, and never
// the adaptive step to a fixed step that already takes more sub-steps than it would.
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

// An adaptive run whose surface diverged, its last year having asked for `asked` sub-steps:
// ten times that, a hundred times under the predictor-only solver (ModeSolver 6), whose
// single stage follows a rising count less closely.
std::string DivergedAdaptiveAdvice(std::int64_t asked, int modeSolver);

// A fixed-step run of `fixedCount` sub-steps a year whose surface diverged, the adaptive
// step measuring `adaptiveCount` on the surface the year started with: the adaptive step
// only where it takes more sub-steps and the build allows it.
std::string DivergedFixedAdvice(std::int64_t fixedCount, std::int64_t adaptiveCount, bool adaptiveAllowed);

// A run whose restart's masked records joined the domain for want of a boundary file.
std::string JoinedMaskedAdvice(long joined);

}  // namespace landrix
