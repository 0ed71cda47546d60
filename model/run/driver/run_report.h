// The run report: statistics of the surface at the start of every statistics block (the
// channel initiation function among them), the pit count, and (with a negative StatsTime)
// character maps of the grids and the drainage directions. It only reads the model's
// grids: the CIF that the channel state grows from is the last stage's, whatever the
// statistics period.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "grid.h"
#include "model_parameters.h"
#include "model_state.h"
#include "whole_number_powers.h"

namespace landrix {

// The run report's state between calls: its first-call flag (once-per-run panels), the
// node of the largest CIF kept from the previous report, and the work grids of the panels
// (made only when panels are shown), and the powers of whole-number areas (and of values
// that equal them) kept per exponent: m3, m5, m1 and 1/m1.
struct RunReportState {
  bool firstCall = true;
  int maxCifI = 0, maxCifJ = 0;
  Grid<double> cif, channel, topoIndex, third;
  WholeNumberPowers powerM3, powerM5, powerM1, powerInverseM1;
  void ResetFirstCall() { firstCall = true; }
};
RunReportState& RunReportModule();
void ResetRunReportFirstCallFlag();

// The driver's numbers for one report.
struct ReportNumbers {
  int blockStart = 0;          // iterations completed before the block (at the end: in the run)
  int totalSubSteps = 0;
  double sedimentRate = 0.0;   // potential elevation change at the outlet per unit time
  double thirdTotal = 0.0;     // sum of cyclic erosion
  double dt = 0.0;
  // Extreme, diffusion and mean stability numbers: no routine of the model computes
  // them, so the driver hands on zeros.
  std::array<double, 3> stability{};
  int simulation = 0;
};

// Prints the report. SedWork is the erodibility grid the driver shares with the sediment
// transport.
void RunReportPanels(const ModelGrids& g, const Grid<double>& SedWork, const Window& window, const RunFlags& flags,
                     const FixedPoints& fixed, const RegionList& regions, const ParameterBlock& Sim_Parameters,
                     const ReportNumbers& numbers);

// One character map of a grid over nodes 1..kx by 2..ky, in panels of 80 columns.
void GridPanelDisplay(const Grid<double>& a, double minimum, double maximum, std::string_view title,
                      bool UseDomain, const Grid<std::int32_t>& Domain, int kx, int ky, double scale);
// The map of the drainage directions.
void DirectionPanelDisplay(const Grid<std::int32_t>& Direct, bool UseDomain, const Grid<std::int32_t>& Domain,
                           int kx, int ky);

struct PitCount {
  int count = 0;
  double minimum = 1e6, maximum = -1e6;
};
// Active nodes of 2..kx by 2..ky with code 5 that are not fixed nodes, and the range of
// their pit slopes.
PitCount PitAnalysis(const Grid<std::int32_t>& Direct, const Grid<double>& s0, const FixedPoints& fixed,
                     bool UseDomain, const Grid<std::int32_t>& Domain, int kx, int ky);

}  // namespace landrix
