// Shreve magnitudes, whole-network statistics and the link extraction of ANALYSE SCALES.
#include "flow_paths.h"
#include "network_analysis.h"
#include "network_walks.h"
#include "recordio.h"

namespace kimbo {

NetworkSummary SummariseNetwork(const Dataset& d) {
  NetworkSummary r;
  const int count = d.NodeCount;
  // Areas are read only when the Area list covers every node.
  const bool areas = d.Area.count() >= count;
  float channelLength = 0.0f, sum = 0.0f;
  float zMax = count > 0 ? d.Elevation(1) : 0.0f, zMin = zMax;
  // Channel extremes start at ±1000000 and keep those values when no node is a channel.
  float cMax = -1000000.0f, cMin = 1000000.0f;
  std::int32_t aMax = 0;
  for (int n = 1; n <= count; ++n) {
    const std::int32_t c = d.Direct(n);
    const float z = d.Elevation(n);
    // Nodes outside the boundary (6) are no channel nodes.
    if (c > 0 && c != kCodeOutlet && c != kCodeOutside) {
      // Codes from 10 up count as diagonal steps, 1.414 long.
      channelLength += c >= 10 ? 1.414f : 1.0f;
      r.channels = true;
      cMax = std::max(cMax, z);
      cMin = std::min(cMin, z);
    }
    zMax = std::max(zMax, z);
    zMin = std::min(zMin, z);
    sum += z;
    if (areas) aMax = std::max(aMax, d.Area(n));
  }
  // A grid one node wide has no cells, so density and mean elevation then stay at the summary's
  // defaults; kx 5 and ky 4 give 12 cells.
  const long long cells = static_cast<long long>(d.kx - 1) * (d.ky - 1);
  if (cells != 0) {
    r.drainageDensity = channelLength / static_cast<float>(cells);
    r.meanElevation = sum / static_cast<float>(cells);
  }
  r.maxElevation = zMax;
  r.minElevation = zMin;
  r.maxChannelElevation = cMax;
  r.minChannelElevation = cMin;
  r.maxArea = aMax;
  return r;
}

void ScalesAnalysis(KimboState& s, const Dataset& d, bool report) {
  s.console.line(rio::FreeRecord().text(" -- Scales analysis").str());
  ShreveMagnitudes(s.console, s.network, d, s.Magnitude);
  const NetworkSummary summary = SummariseNetwork(d);
  // Kept for SATURATION SCALED, which uses it as its proportion.
  s.DrainageDensity = summary.drainageDensity;
  BuildLinks(s.console, s.network.scalesLinks, d, s.Magnitude, s.Magnitude, kClassNone);
  // Without report everything is still computed and stored; only the printing is skipped.
  if (!report) return;
  PrintNetworkBlock(s.out, summary);
  PrintLinkLengthStats(s.out, s.network, d.SourceCount());
}

}  // namespace kimbo
