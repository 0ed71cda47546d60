// MAINSTREAM: only the network that drains to the largest outlet stays a channel network.
#include "fitted_fields.h"
#include "flow_ends.h"
#include "network_statistics.h"
#include "recordio.h"

namespace kimbo {
namespace {

// Negative codes mark nodes dropped from the network, so they never count as channel nodes; outlet
// and outside codes are also excluded.
bool IsChannelNode(std::int32_t code) { return code > 0 && code != kCodeOutlet && code != kCodeOutside; }

// The node of code 5 with the largest Area, the first on ties; 0 when there is none.
int MainOutlet(const Dataset& d) {
  int outlet = 0;
  for (int n = 1; n <= d.NodeCount; ++n)
    if (d.Direct(n) == kCodeOutlet && (outlet == 0 || d.Area(n) > d.Area(outlet))) outlet = n;
  return outlet;
}

}  // namespace

void MainstreamAnalysis(KimboState& s, Dataset& d) {
  const std::string banner = " -- Main stream analysis";
  s.out.log(banner);
  s.console.line(banner);
  // Grows Area to cover every node so the Area reads below stay in range for a dataset holding
  // fewer areas.
  if (d.Area.count() < d.NodeCount) d.Area.resize(d.NodeCount);
  const int outlet = MainOutlet(d);
  const std::int32_t outletArea = outlet == 0 ? 0 : d.Area(outlet);

  if (outlet != 0) {
    NetworkStatsState& w = s.stats;
    // The never-true predicate lets every path run to its end; flow.end then gives, per node, the
    // node its flow reaches, and a nonzero return names a node on a cycle.
    const int cycle = ResolveFlowEnds(d, w.flow, [](int) { return false; });
    if (cycle != 0) CycleWarning(s.console, cycle);
    w.sourceSlot.assign(static_cast<std::size_t>(d.NodeCount) + 1, -1);
    // Walking back from the end means a source listed twice maps to its lowest index.
    for (std::size_t k = d.Sources.size(); k-- > 0;) {
      const int src = d.Sources[k];
      if (src >= 1 && src <= d.NodeCount) w.sourceSlot[static_cast<std::size_t>(src)] = static_cast<std::int32_t>(k);
    }
    std::vector<bool> dropped(d.Sources.size(), false);
    for (int n = 1; n <= d.NodeCount; ++n) {
      if (!IsChannelNode(d.Direct(n)) || w.flow.end[static_cast<std::size_t>(n)] == outlet) continue;
      // Negating makes the node fail IsChannelNode below, so the length sum counts only the main
      // network.
      d.Direct(n) = -d.Direct(n);
      const std::int32_t slot = w.sourceSlot[static_cast<std::size_t>(n)];
      if (slot >= 0) dropped[static_cast<std::size_t>(slot)] = true;
    }
    // Compacts the kept sources in place, keeping their order.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < d.Sources.size(); ++k)
      if (!dropped[k]) d.Sources[kept++] = d.Sources[k];
    d.Sources.resize(kept);
  }

  float channelLength = 0.0f;
  for (int n = 1; n <= d.NodeCount; ++n)
    if (IsChannelNode(d.Direct(n))) channelLength += d.Direct(n) >= 10 ? 1.414f : 1.0f;
  // With no outlet the density is 0 rather than a division by zero.
  const float density = outletArea == 0 ? 0.0f : channelLength / static_cast<float>(outletArea);

  s.out.report("  Main Stream Statistics");
  s.out.report("  ======================");
  s.out.report("  Drainage Density  = " + FittedF(density, 10, 6));
  s.out.report("  Outlet is node      " + FittedI(outlet, 10));
  s.out.report("  Total area          " + FittedI(outletArea, 10));
}

}  // namespace kimbo
