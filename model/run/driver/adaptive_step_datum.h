// The adaptive step measures the elevation change against the mean elevation. On a surface
// whose mean lies near or below its datum that height is small beside the surface's own
// heights, and the count follows the datum rather than the surface: what a run says of it,
// and the fixed steps it advises.
#pragma once

#include <cstdint>
#include <string>

#include "model_state.h"
#include "stage_routines.h"

namespace landrix {

// A year of more sub-steps than this is said once a run; the run goes on.
inline constexpr std::int32_t kManyAdaptiveSubSteps = 10000;

// The surface beside the height the adaptive step measured against.
struct DatumView {
  double span = 0.0;              // 10th to 90th percentile of the elevations the mean is taken over
  bool nearDatum = false;         // the mean floored, or below a tenth of the span
  std::int64_t spanCount = 1;     // the count measured against the span in place of the mean
};

// Reads Z over the active nodes of nonzero elevation, the nodes of the measurement `m`.
DatumView ViewDatum(const AdaptiveStepMeasure& m, const ModelGrids& g, const Window& w, bool UseDomain);

// The datum drives a count when the mean is near it and the count is above the span's.
bool CountFollowsDatum(const DatumView& v, double count);

// The step of `count` sub-steps a year rounded down to two significant digits ("0.0014",
// "4.7E-07"): a fixed TimeStep of it takes at least that many.
std::string ShortStep(std::int64_t count);

// "a fixed TimeStep of 0.0014 (714 sub-steps a year)", the count the step takes.
std::string FixedStepAdvice(std::int64_t count);

// Why a count follows the datum: "it measures the elevation change against the mean
// elevation, -0.4403 here, near or below the datum beside the surface's span of 33 (...)".
std::string DatumCause(const AdaptiveStepMeasure& m, const DatumView& v);
// The fixed step measured against the span, which no datum changes.
std::string DatumFreeStep(const DatumView& v);

// A value in four significant digits ("-10.31", "1.2E-05").
std::string ShortNumber(double v);

}  // namespace landrix
