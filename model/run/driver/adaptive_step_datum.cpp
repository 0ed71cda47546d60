#include "adaptive_step_datum.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "active_nodes.h"
#include "sub_step_counts.h"

namespace landrix {

namespace {

// A mean elevation below this share of the span sets the count more than the surface does.
constexpr double kNearDatumShare = 0.1;

// The 10th and 90th percentiles leave out the few nodes of a diverging surface, whose
// heights would otherwise make any mean look near its datum.
double Span(std::vector<double>& z) {
  if (z.empty()) return 0.0;
  const auto at = [&](double share) {
    const auto k = static_cast<std::ptrdiff_t>(share * static_cast<double>(z.size() - 1));
    std::nth_element(z.begin(), z.begin() + k, z.end());
    return z[static_cast<std::size_t>(k)];
  };
  const double low = at(0.1);
  return at(0.9) - low;
}

}  // namespace

SurfaceSpan MeasureSpan(const AdaptiveStepMeasure& m, const ModelGrids& g, const Window& w, bool UseDomain) {
  SurfaceSpan s;
  if (!m.defined) return s;
  double low = std::numeric_limits<double>::infinity(), high = -low;
  ForEachActiveNode(w, UseDomain, g.Domain, [&](int i, int j) {
    const double z = g.Z(i, j);
    if (z == 0.0) return;
    low = std::min(low, z);
    high = std::max(high, z);
  });
  // No span exceeds the range: the mean stays above a tenth of any of them, so no copy.
  if (m.meanElevation >= m.against && m.against >= kNearDatumShare * (high - low)) return s;
  std::vector<double> z;
  ForEachActiveNode(w, UseDomain, g.Domain, [&](int i, int j) {
    if (g.Z(i, j) != 0.0) z.push_back(g.Z(i, j));
  });
  s.span = Span(z);
  s.measured = true;
  return s;
}

DatumView DatumOf(const AdaptiveStepMeasure& m, const SurfaceSpan& s) {
  DatumView v;
  if (!m.defined || !s.measured) return v;
  v.span = s.span;
  v.nearDatum = m.meanElevation < m.against || m.against < kNearDatumShare * v.span;
  const double depth = -m.meanElevation;
  v.spanCount = WholeCount(m.count * m.against / std::max({v.span, m.against, depth}));
  return v;
}

bool CountFollowsDatum(const DatumView& v, double count) {
  return v.nearDatum && count > static_cast<double>(v.spanCount);
}

namespace {

// k x 10^-q as a reader takes it in: "0.0015" to six decimals, "4.7E-07" beyond.
std::string StepText(std::int64_t k, int q) {
  char text[64];
  if (q <= 6) {
    std::snprintf(text, sizeof text, "%.*f", q, static_cast<double>(k) / std::pow(10.0, q));
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
  }
  if (k % 10 == 0)
    std::snprintf(text, sizeof text, "%lldE-%02d", static_cast<long long>(k / 10), q - 1);
  else
    std::snprintf(text, sizeof text, "%lld.%lldE-%02d", static_cast<long long>(k / 10), static_cast<long long>(k % 10),
                  q - 1);
  return text;
}

}  // namespace

std::string ShortStep(std::int64_t count) {
  count = std::max<std::int64_t>(count, 1);
  // The largest k x 10^-q (k of two digits) not above 1 / count, in whole numbers.
  int q = 1;
  std::int64_t scale = 10;
  while (scale / count < 10 && scale <= std::numeric_limits<std::int64_t>::max() / 10) {
    scale *= 10;
    ++q;
  }
  std::int64_t k = std::min<std::int64_t>(scale / count, 99);
  // The step as read back takes the count: 5E-06 reads as a hair above 1 / 200000 and would
  // take one sub-step fewer, so the next smaller step is named.
  std::string text = StepText(k, q);
  while (count <= std::numeric_limits<std::int32_t>::max() && FixedSubStepCount(std::stod(text)) < count) {
    if (--k < 10) {
      k = 99;
      ++q;
    }
    text = StepText(k, q);
  }
  return text;
}

std::int64_t NamedStepCount(std::int64_t count) { return FixedSubStepCount(std::stod(ShortStep(count))); }

std::string FixedStepAdvice(std::int64_t count) {
  return "a fixed TimeStep of " + ShortStep(count) + " (" + std::to_string(NamedStepCount(count)) + " sub-steps a year)";
}

std::string DatumCause(const AdaptiveStepMeasure& m, const DatumView& v) {
  return "it measures the elevation change against the mean elevation, " + ShortNumber(m.meanElevation) +
         " here, near or below the datum beside the surface's span of " + ShortNumber(v.span) +
         " (10th to 90th percentile)";
}

std::string ShortNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4G", v);
  return text;
}

}  // namespace landrix
