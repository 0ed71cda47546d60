// The class statistics block of every network report: count, mean, standard deviation,
// skewness and kurtosis of the values of one class, in single precision.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "report_output.h"

namespace kimbo {

struct ClassStats {
  float mean = 0.0f;
  int count = 0;
};

// Statistics of values[k] over the entries whose classes[k] equals cls (all entries for
// cls 0). In logarithmic mode, values of 0 or less are first replaced in values by
// 0.00001 and the statistics are those of the base-10 logarithms. A label of 0 or more
// prints the magnitude and count line. The block goes to the report output.
ClassStats PrintClassStats(ReportOutput& out, std::span<float> values, std::span<const std::int32_t> classes, int label,
                           bool logMode, std::int32_t cls);

// The same for integer values, each taken as a single-precision number (copied into work,
// so the caller's values are never replaced).
ClassStats PrintLinkClassStats(ReportOutput& out, std::span<const std::int32_t> values,
                               std::span<const std::int32_t> classes, int label, bool logMode, std::int32_t cls,
                               std::vector<float>& work);

}  // namespace kimbo
