// Layouts of the SCALES and STRAHLER reports.
#include <string>

#include "class_stats.h"
#include "fitted_fields.h"
#include "network_analysis.h"
#include "recordio.h"

namespace kimbo {
namespace {

// The eleven spaces that open each table title in the report.
const std::string kIndent(11, ' ');

// value / divisor, 0 for a zero divisor.
float Ratio(float value, float divisor) { return divisor == 0.0f ? 0.0f : value / divisor; }

// Ratio fields are ten columns wide with five decimals, both in the per-order lines and in the
// catchment lines.
std::string F10_5(float v) { return FittedF(v, 10, 5); }

// The four ratios of one order against the order below it, or their count-weighted means over the
// catchment.
struct Ratios {
  float bifurcation = 0.0f, length = 0.0f, slope = 0.0f, area = 0.0f;
};

// Prints a blank line and then two lines, each holding two ratios; toLog sends them to the report
// stream and otherwise to the screen.
void PrintRatioLines(ReportOutput& out, const Ratios& r, bool toLog) {
  const std::string first = "  Bifurcation ratio = " + F10_5(r.bifurcation) + "  Length ratio      = " + F10_5(r.length);
  const std::string second = "  Slope Ratio       = " + F10_5(r.slope) + "  Area Ratio        = " + F10_5(r.area);
  if (toLog) {
    out.report("");
    out.report(first);
    out.report(second);
  } else {
    out.screen("");
    out.screen(first);
    out.screen(second);
  }
}

}  // namespace

// The header block of the whole network, with fields ten wide and six decimals. It ends with the
// title of the link length table that PrintLinkLengthStats prints next.
void PrintNetworkBlock(ReportOutput& out, const NetworkSummary& r) {
  auto f = [](float v) { return FittedF(v, 10, 6); };
  out.report("");
  out.report(kIndent + " Statistics for the complete network");
  out.report(kIndent + " " + std::string(37, '='));
  out.report("");
  out.report("  Drainage Density  = " + f(r.drainageDensity) + " /(UNIT Length)");
  out.report("  Mean Elevation    = " + f(r.meanElevation));
  // Without a channel node the channel search keeps its start values: no relief to show.
  out.report("  Catch.  Relief    = " + f(r.maxElevation - r.minElevation) + "  Stream  Relief   = " +
             (r.channels ? f(r.maxChannelElevation - r.minChannelElevation) : std::string(" no channel node")));
  out.report("  Max. Elevation    = " + f(r.maxElevation) + "  Min. Elevation   = " + f(r.minElevation));
  out.report("  Max. Area         = " + FittedI(r.maxArea, 10));
  out.report("");
  out.report(kIndent + "        Topological Link Lengths");
}

// Overwrites the shared values and classes arrays with the scalesLinks columns, so whatever they
// held before is lost. The same data then goes to PrintClassStats twice, once with the flag false
// and once with it true.
void PrintLinkLengthStats(ReportOutput& out, NetworkState& w, int sourceCount) {
  w.values.clear();
  w.classes.clear();
  for (const LinkRecord& link : w.scalesLinks) {
    w.values.push_back(link.length);
    w.classes.push_back(link.linkClass);
  }
  PrintClassStats(out, w.values, w.classes, sourceCount, false, 0);
  PrintClassStats(out, w.values, w.classes, sourceCount, true, 0);
}

// Each segment column is copied into a work array that runs in parallel with classes, which holds
// the order. This lets PrintClassStats pick out order o. t.assign zeroes indices 0 to
// highestOrder.
void PrintStrahlerReport(ReportOutput& out, NetworkState& w, int highestOrder, bool areasDone, int sourceCount) {
  const std::vector<StrahlerSegment>& segments = w.StrahlerSegments;
  OrderTables& t = w.orderTables;
  t.assign(highestOrder);
  w.classes.clear();
  w.areas.clear();
  w.slopes.clear();
  w.drops.clear();
  w.lengths.clear();
  for (const StrahlerSegment& g : segments) {
    w.classes.push_back(g.order);
    w.areas.push_back(g.area);
    w.slopes.push_back(g.slope);
    w.drops.push_back(g.drop);
    w.lengths.push_back(g.length);
  }
  // The statistics of one segment column over the segments of order o.
  auto stats = [&](const char* title, std::vector<float>& values, std::int32_t o) {
    out.report("");
    out.report(kIndent + "         Strahler Stream " + title);
    const ClassStats c = PrintClassStats(out, values, w.classes, sourceCount, false, o);
    t.count[static_cast<std::size_t>(o)] = c.count;
    return c.mean;
  };

  Ratios weighted;
  float weights = 0.0f;
  for (int o = 1; o <= highestOrder; ++o) {
    const auto k = static_cast<std::size_t>(o);
    out.report("");
    out.report(kIndent + "   STATISTICS FOR STRAHLER ORDER = " + FittedI(o, 3));
    // Without areas, t.area stays 0, and Ratio's zero-divisor rule then gives an area ratio of 0.
    if (areasDone) t.area[k] = stats("Areas", w.areas, o);
    t.slope[k] = stats("Slopes", w.slopes, o);
    t.drop[k] = stats("Drops", w.drops, o);
    t.length[k] = stats("Lengths", w.lengths, o);
    // Order 1 has no order below it, so it prints no ratio lines and adds no weight.
    if (o == 1) continue;
    const float count = static_cast<float>(t.count[k]);
    Ratios r;
    // The bifurcation ratio is the lower count over the upper one; for example, 12 first-order and
    // 3 second-order segments give 4. The slope ratio is inverted the same way, lower over upper.
    r.bifurcation = Ratio(static_cast<float>(t.count[k - 1]), count);
    r.length = Ratio(t.length[k], t.length[k - 1]);
    r.slope = Ratio(t.slope[k - 1], t.slope[k]);
    r.area = Ratio(t.area[k], t.area[k - 1]);
    PrintRatioLines(out, r, true);
    // Each order is weighted by its own segment count. For example, order 2 with count 3 and ratio
    // 4, and order 3 with count 1 and ratio 3, give (12 + 3) / 4 = 3.75.
    weighted.bifurcation += count * r.bifurcation;
    weighted.length += count * r.length;
    weighted.slope += count * r.slope;
    weighted.area += count * r.area;
    weights += count;
  }

  // When highestOrder is below 2, weights stays 0 and every mean comes out 0.
  const Ratios mean{Ratio(weighted.bifurcation, weights), Ratio(weighted.length, weights),
                    Ratio(weighted.slope, weights), Ratio(weighted.area, weights)};
  out.report("");
  out.report(" Catchment Average Strahler Statistics");
  out.report(" -------------------------------------");
  out.report("");
  // The catchment means go to the screen through PrintRatioLines and to the log through the four
  // lines below.
  PrintRatioLines(out, mean, false);
  out.log("  Catchment Bifurcation ratio = " + F10_5(mean.bifurcation));
  out.log("  Catchment Length ratio      = " + F10_5(mean.length));
  out.log("  Catchment Slope Ratio       = " + F10_5(mean.slope));
  out.log("  Catchment Area Ratio        = " + F10_5(mean.area));
}

}  // namespace kimbo
