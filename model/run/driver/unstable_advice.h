// What a run whose surface the model could not follow is told, and why: the choices of the
// advice (which count, which surface, which rung) and their wording, in one place.
//
// The advice is a ladder that always converges: a fixed step ten times smaller than the one
// that failed, and, should that diverge too, ten times smaller again, down to the bound of
// 1,000,000 sub-steps a year, itself the last rung. No measurement of the adaptive step
// predicts a stable fixed step across the solvers, so none sets the rung: an adaptive run
// that passes its bound starts at the first rung, a tenth of a year. A surface whose mean
// lies near or below its datum has its adaptive count inflated by it: the cause is named,
// the ladder the same.
#pragma once

#include <cstdint>
#include <string>

#include "adaptive_step_datum.h"
#include "stage_routines.h"
#include "sub_step_counts.h"

namespace landrix {

// What the driver knows when it ends a diverging run.
struct DivergedRun {
  bool adaptive = false;
  // The adaptive step measured a count beyond its bound (no state had turned non-finite).
  bool beyondBound = false;
  // Sub-steps of the failing year: the fixed step's count, or the adaptive year's blended
  // count (the year before the one whose count passed the bound); 0 when the run is refused
  // at its start, before any year.
  std::int64_t failingCount = 0;
  // Adaptive runs: the measurement of the surface the failing year started with (the run's
  // start when none ran) and its span, never of the surface the divergence moved.
  AdaptiveStepMeasure yearStart;
  SurfaceSpan yearStartSpan;
  // Masked records of the restart that joined the domain for want of a boundary file.
  long joinedMasked = 0;
};

struct DivergenceAdvice {
  std::string cause;    // follows what ended the run: ": it measures ... datum ..." or empty
  std::string advice;   // ends the line: ": use a fixed TimeStep of ..." or what else to do
};

DivergenceAdvice AdviseDivergedRun(const DivergedRun& run);

// The sub-steps a year of the first rung: ten times those that failed (a tenth of a year
// when none had run), the bound where ten times would pass it from below.
std::int64_t FirstRungCount(std::int64_t failingCount);

// ": use a fixed TimeStep of 0.0015 (666 sub-steps a year)" with the next rung after it,
// or, beyond the bound (after the bound itself failed), that no fixed step within it is
// known.
std::string RungAdvice(std::int64_t count);

}  // namespace landrix
