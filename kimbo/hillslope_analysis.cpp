// HILLSLOPES: every node labelled with the order of the channel its flow reaches, and the
// statistics of the hillslopes of each order, the drops of the ridge nodes to first-order
// channels and the source areas.
#include <algorithm>
#include <string>

#include "area_analysis.h"
#include "class_stats.h"
#include "fitted_fields.h"
#include "flow_ends.h"
#include "kimbo_limits.h"
#include "network_statistics.h"
#include "program_end.h"
#include "recordio.h"

namespace kimbo {
namespace {

// Passes over the nodes in node order, each node taking the negated label of the node its
// flow reaches, until a pass meets no unlabelled downstream node. A pass that changes
// nothing would repeat for ever (the flow circles through unlabelled nodes): the labels
// stay as they are and the cycle is reported.
void LabelHillslopes(KimboState& s, const Dataset& d, NodeArray<std::int32_t>& label) {
  const std::int32_t outside = -(s.MaxStrahlerOrder + 1);
  int waiting = 0;   // a node whose downstream node was unlabelled in the last pass
  for (int pass = 0; pass <= d.NodeCount; ++pass) {
    bool final = true, changed = false;
    for (int n = 1; n <= d.NodeCount; ++n) {
      bool stop = false;
      const int down = DownstreamNodeAbs(n, d.Direct(n), d.kx, d.ky, stop);
      const std::int32_t v = label(down);
      std::int32_t to = label(n);
      if (v != 0) {
        if (!(label(n) > 0 && v > 0)) to = -AbsCode(v);
      } else if (down == n) {
        to = outside;
      } else {
        final = false;
        waiting = n;
        continue;
      }
      changed = changed || to != label(n);
      label(n) = to;
    }
    if (final) return;
    if (!changed) break;
  }
  CycleWarning(s.console, waiting);
}

// Drops from each node of area 1 to the first node of non-negative code that its flow
// reaches (or where the flow stops), when that node has order 0 or 1.
void ExternalLinkDrops(KimboState& s, const Dataset& d, const NodeArray<std::int32_t>& label, std::vector<float>& drops) {
  NetworkStatsState& w = s.stats;
  ResolveFlowEnds(d, w.flow, [&](int t) { return d.Direct(t) >= 0; });
  drops.clear();
  for (int n = 1; n <= d.NodeCount; ++n) {
    if (d.Area(n) != 1) continue;
    const std::int32_t t = w.flow.end[static_cast<std::size_t>(n)];
    if (t > 0 && AbsCode(label(t)) <= 1) drops.push_back(d.Elevation(n) - d.Elevation(t));
  }
}

void Title(ReportOutput& out, int indent, const std::string& title) {
  out.report("");
  out.report(std::string(static_cast<std::size_t>(indent), ' ') + title);
  out.report(std::string(static_cast<std::size_t>(indent), ' ') + std::string(title.size(), '='));
}

}  // namespace

void StrahlerHillslopeAnalysis(KimboState& s, const Dataset& d) {
  s.out.banner(rio::FreeRecord().text(" -- Strahler hillslope analysis").str());
  if (static_cast<long long>(d.kx) * d.ky > MaxNodes) {
    s.console.line(rio::FreeRecord().text("grid too large").str());
    EndAfterError();
  }
  if (s.StrahlerOrder.count() < d.NodeCount) s.StrahlerOrder.resize(d.NodeCount);
  // The labels start from the channel orders and live apart from them, so that the
  // statistics that read the orders later, and this one run again, see the orders.
  NetworkStatsState& w = s.stats;
  NodeArray<std::int32_t>& label = w.hillslopeLabels;
  label.resize(d.NodeCount);
  std::copy_n(s.StrahlerOrder.nodes(), d.NodeCount, label.nodes());
  LabelHillslopes(s, d, label);

  ReportOutput& out = s.out;
  NodeSlopes(d, w.hillslopeValues);
  const std::span<float> values(w.hillslopeValues.nodes(), static_cast<std::size_t>(d.NodeCount));
  const std::span<const std::int32_t> classes(label.nodes(), static_cast<std::size_t>(d.NodeCount));
  float lowerMean = 0.0f;
  for (int order = 1; order <= s.MaxStrahlerOrder; ++order) {
    out.report("");
    out.report("               Hillslope Slope Statistics - Order " + FittedI(order, 4));
    out.report("               ========================================");
    const float mean = PrintClassStats(out, values, classes, -1, false, -order).mean;
    if (order > 1) out.report("  Hillslope ratio  =  " + FittedF(mean == 0.0f ? 0.0f : lowerMean / mean, 10, 6));
    lowerMean = mean;
  }

  ExternalLinkDrops(s, d, label, w.values);
  w.classes.assign(w.values.size(), 0);
  Title(out, 15, "External Link Hillslope Drops");
  PrintClassStats(out, w.values, w.classes, 0, false, 0);

  w.values.clear();
  for (const int src : d.Sources) w.values.push_back(static_cast<float>(src >= 1 && src <= d.NodeCount ? d.Area(src) : 0));
  w.classes.assign(w.values.size(), 0);
  Title(out, 20, "Source Area Sizes");
  PrintClassStats(out, w.values, w.classes, -1, false, 0);
}

}  // namespace kimbo
