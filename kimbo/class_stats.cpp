/*
 * Computes the count, mean, population standard deviation, skewness and kurtosis of one class's
 * values and prints them as the report's statistics block. ComputeMoments makes two passes over
 * the selected entries: the first sums the values and their squares for the mean and deviation,
 * the second sums third and fourth central powers. PrintLinkClassStats copies the integer values
 * into a float work vector before calling PrintClassStats, so the log-mode replacements land only
 * in that copy.
 */
#include "class_stats.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fitted_fields.h"
#include "recordio.h"

namespace kimbo {
namespace {

struct Moments {
  int count = 0;
  float mean = 0.0f, sd = 0.0f, skewness = 0.0f, kurtosis = 0.0f;
};

// The first pass replaces non-positive values before the second pass reads the same entries again
// through value. Example: values 1, 2, 3 give mean 2, sd sqrt(14/3 - 4) ≈ 0.816, skewness 0 and
// kurtosis 2 / (3 × 0.444) = 1.5. This kurtosis has no 3 subtracted.
Moments ComputeMoments(std::span<float> values, std::span<const std::int32_t> classes, bool logMode, std::int32_t cls) {
  // Entries past the shorter of the two spans are ignored.
  const std::size_t n = std::min(values.size(), classes.size());
  auto selected = [&](std::size_t k) { return cls == 0 || classes[k] == cls; };
  auto value = [&](std::size_t k) { return logMode ? std::log10(values[k]) : values[k]; };
  Moments m;
  float sum = 0.0f, squares = 0.0f;
  for (std::size_t k = 0; k < n; ++k) {
    if (!selected(k)) continue;
    if (logMode && values[k] <= 0.0f) values[k] = 0.00001f;
    const float v = value(k);
    sum += v;
    squares += v * v;
    ++m.count;
  }
  if (m.count == 0) return m;
  const float count = static_cast<float>(m.count);
  m.mean = sum / count;
  // With one entry, or with equal values below, sd and the higher moments stay 0, and this keeps
  // the divisions by sd away from zero.
  if (m.count == 1) return m;
  // Rounding can leave a slightly negative variance for equal values.
  m.sd = std::sqrt(std::max(squares / count - m.mean * m.mean, 0.0f));
  if (m.sd == 0.0f) return m;
  float third = 0.0f, fourth = 0.0f;
  for (std::size_t k = 0; k < n; ++k) {
    if (!selected(k)) continue;
    const float dv = value(k) - m.mean;
    const float d2 = dv * dv;
    third += d2 * dv;
    fourth += d2 * d2;
  }
  const float sd2 = m.sd * m.sd;
  m.skewness = third / (count * (sd2 * m.sd));
  m.kurtosis = fourth / (count * (sd2 * sd2));
  return m;
}

}  // namespace

ClassStats PrintClassStats(ReportOutput& out, std::span<float> values, std::span<const std::int32_t> classes, int label,
                           bool logMode, std::int32_t cls) {
  const Moments m = ComputeMoments(values, classes, logMode, cls);
  const std::string indent(11, ' ');
  out.report(indent + (logMode ? "           Log. Statistics" : "          Arith. Statistics"));
  out.report(indent + std::string(40, '-'));
  if (label >= 0) out.report("  Magnitude     = " + FittedI(label, 12) + "    No of links  = " + FittedI(m.count, 12));
  out.report("  Mean          = " + FittedF(m.mean, 14, 5) + "  Stand. Dev.  = " + FittedF(m.sd, 14, 5));
  out.report("  Skewness      = " + FittedF(m.skewness, 14, 5) + "  Kurtosis     = " + FittedF(m.kurtosis, 14, 5));
  // label only decides whether the magnitude line is printed; the count is returned either way.
  return {m.mean, m.count};
}

ClassStats PrintLinkClassStats(ReportOutput& out, std::span<const std::int32_t> values,
                               std::span<const std::int32_t> classes, int label, bool logMode, std::int32_t cls,
                               std::vector<float>& work) {
  work.assign(values.begin(), values.end());
  return PrintClassStats(out, work, classes, label, logMode, cls);
}

}  // namespace kimbo
