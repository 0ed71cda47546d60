// The adaptive step measures the elevation change against the mean elevation. On a surface
// whose mean lies near or below its datum that height is small beside the surface's own
// heights, and the count follows the datum rather than the surface: what a run says of it,
// and how the fixed steps advised are named.
#pragma once

#include <cstdint>
#include <string>

#include "model_state.h"
#include "stage_routines.h"

namespace landrix {

// A year of more sub-steps than this is said once a run; the run goes on.
inline constexpr std::int32_t kManyAdaptiveSubSteps = 10000;

// The surface's span between its 10th and 90th percentile elevations, over the nodes the
// mean is taken over. Measured only where a span can put the mean near its datum: a mean
// of at least a tenth of the whole range of elevations is far above it whatever the span.
struct SurfaceSpan {
  bool measured = false;
  double span = 0.0;
};
SurfaceSpan MeasureSpan(const AdaptiveStepMeasure& m, const ModelGrids& g, const Window& w, bool UseDomain);

// The height the adaptive step measured against beside the surface's span.
struct DatumView {
  double span = 0.0;              // 10th to 90th percentile of the elevations the mean is taken over
  bool nearDatum = false;         // the mean floored, or below a tenth of the span
  // The count measured against the span in place of the mean, or against the mean's depth
  // below the datum where that is larger: the count of the surface lifted as far above it.
  std::int64_t spanCount = 1;
};

// The measurement `m` beside a span: of the same surface, or of the run's start, so that a
// surface the step could not follow is judged from the one it started with.
DatumView DatumOf(const AdaptiveStepMeasure& m, const SurfaceSpan& s);

// The datum drives a count when the mean is near it and the count is above the span's.
bool CountFollowsDatum(const DatumView& v, double count);

// The step of `count` sub-steps a year rounded down to two significant digits ("0.0014",
// "4.7E-07"): a fixed TimeStep of it takes at least that many.
std::string ShortStep(std::int64_t count);

// The sub-steps a year the step ShortStep(count) names takes: at least `count`.
std::int64_t NamedStepCount(std::int64_t count);

// "a fixed TimeStep of 0.0014 (714 sub-steps a year)", the count the step takes.
std::string FixedStepAdvice(std::int64_t count);

// Why a count follows the datum: "it measures the elevation change against the mean
// elevation, -0.4403 here, near or below the datum beside the surface's span of 33 (...)".
std::string DatumCause(const AdaptiveStepMeasure& m, const DatumView& v);

// A value in four significant digits ("-10.31", "1.2E-05").
std::string ShortNumber(double v);

}  // namespace landrix
