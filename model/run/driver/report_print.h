// The statistics lines of the run report.
#pragma once

#include <string>

#include "model_parameters.h"
#include "model_state.h"
#include "run_report.h"

namespace landrix {

// Statistics of one report, with their start values.
struct ReportStatistics {
  double maxCif = 0.0;
  int maxCifI = 0, maxCifJ = 0;
  double overlandMin = double(1e30f), overlandMax = 0.0;
  double channelMin = double(1e30f), channelMax = 0.0;
  double maxArea = 0.0;
  double zMin = 1e5, zMax = -1e5;
  double sMax = -1e5, sMin = 1e5;
  double sedMin = 1e6, sedMax = -1e6;
  double topoMin = 1e6, topoMax = -1e6;
  double maxDiffusion = 0.0;
  double soilMin = 1e6, soilMax = -1e6;
  double erodMin = double(1e30f), erodMax = -double(1e30f);
  double b3Min = double(1e30f), b3Max = -double(1e30f);
  double zSum = 0.0, sSum = 0.0, fluvialSum = 0.0;
  long long channelCount = 0, n = 0;
  PitCount pits;
  // Derived; undefined ratios stay 0.
  long long nodes = 0;
  double normalisedCif = 0.0, meanSlope = 0.0, meanZ = 0.0, drainageDensity = 0.0, otherStability = 0.0,
         hypsometric = 0.0;
};

// "t=" and the iteration, or "mc=", the simulation, " t=" and the iteration; at most 20
// characters.
std::string ReportLabel(int modeMCarlo, int simulation, int blockStart);

void RunReport(const std::string& label, const ReportStatistics& s, const ReportNumbers& numbers,
               const ParameterBlock& Sim_Parameters, const RegionList& regions);

}  // namespace landrix
