// The network analyses of ANALYSE SCALES and STRAHLER: Shreve magnitudes with the
// whole-network statistics and link lengths, and the Strahler ordering with its stream
// segments and per-order statistics. Each writes a one-line banner to the console and, when
// asked, its report to the report output.
#pragma once

#include <cstdint>

#include "dataset.h"
#include "kimbo_state.h"

namespace kimbo {

// Fills Magnitude and DrainageDensity from d and extracts the links.
void ScalesAnalysis(KimboState& s, const Dataset& d, bool report);

// Fills StrahlerOrder, MaxStrahlerOrder and the segment table from d; needs the Magnitude of
// a ScalesAnalysis of the same dataset.
void StrahlerStreamAnalysis(KimboState& s, const Dataset& d, bool report);

// The whole-network figures of ScalesAnalysis.
struct NetworkSummary {
  float drainageDensity = 0.0f;
  float meanElevation = 0.0f;
  float maxElevation = 0.0f, minElevation = 0.0f;
  float maxChannelElevation = 0.0f, minChannelElevation = 0.0f;
  bool channels = false;   // some node is a channel node: the channel elevations are found ones
  std::int32_t maxArea = 0;
};
NetworkSummary SummariseNetwork(const Dataset& d);

// The report layouts.
void PrintNetworkBlock(ReportOutput& out, const NetworkSummary& summary);
void PrintLinkLengthStats(ReportOutput& out, NetworkState& work, int sourceCount);
void PrintStrahlerReport(ReportOutput& out, NetworkState& work, int highestOrder, bool areasDone, int sourceCount);

}  // namespace kimbo
