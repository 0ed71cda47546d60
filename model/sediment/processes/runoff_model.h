// The runoff model: turns the contributing areas of a stage into each node's discharge and
// the discharge term raised to the process exponent, as ModeRunoff modulo 20 selects
// (0 uniform, 1 runoff grid file, 2 uniform with inflow points, 3 by region, 5 hydrology).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "grid.h"
#include "model_parameters.h"
#include "model_state.h"
#include "whole_number_powers.h"

namespace landrix {

// The runoff module's state: one instance per program. The grids are kept between runs
// and reused while the grid extents stay the same.
struct RunoffModuleState {
  bool firstCall = true;
  Grid<double> Runoff;                 // interpolated runoff rate (mode 1)
  Grid<double> Region_b3, Region_m3;   // regional coefficients (mode 3)
  // Work arrays of the runoff grid reader and of RunoffAreaTerm, kept between calls.
  Grid<double> fileGrid;
  Grid<std::int32_t> donorCount;
  // Powers of whole-number areas for the uniform discharge and its term.
  WholeNumberPowers termPowers, dischargePowers;

  // Start of a run: the first-call flag set; grids kept for reuse.
  void ResetFirstCall();
};

RunoffModuleState& RunoffModule();
void ResetRunoffFirstCallFlags();

// One call of the runoff model. areaTerm receives the discharge term raised to m1
// (DischargeM1 for the first fluvial process, the driver's second grid with m1(2) for the
// second); grids.Discharge receives the discharge. Both are recomputed only while
// DirChanged is true, which the first call of a run sets. Reads Area, Direct and Domain;
// mode 1's rates take the place of b3 and, in physical coordinates, are converted as b3 is
// (b3's factor with the run's m3) after the grid is read and spread over the window;
// mode 2 reads the inflow file into `inflow` and runs AreaAnalysis (writing Area). Mode 5
// steps the hydrology stores with Time (dt is handed on). b1 is not read; it is part of
// the list a user routine receives.
void LANDRIX_MyRunoff(Grid<double>& areaTerm, double b1, double m1, ModelGrids& grids, const RunFlags& flags,
                      bool& DirChanged, const Window& window, InflowList& inflow,
                      const ParameterBlock& Sim_Parameters, double Time, double dt);

// Mode 5 (and 25) gives the transport no discharge: the warning saying so at a run's start.
// Empty for other modes, and in the early build.
std::string HydrologyWithoutDischarge(const ParameterBlock& Sim_Parameters);

// Reads the runoff grid file (header "LANDRIX RUNOFF") and interpolates it bilinearly
// onto the window of Runoff: column 1 and row 1 lie at node (2, 2), the last ones at
// (Domain_X, Domain_Y). The rates are kept as the file gives them (the caller converts
// them). A grid that does not fit the model grid ends the run.
void RainfallSeriesReader(std::string_view file, Grid<double>& Runoff, int Domain_X, int Domain_Y,
                          const Window& window);

// Q := R accumulated down the D8 directions over the window: each node's Q is R summed
// over the node and every node upstream of it. A receiver outside the window adds to
// whatever Q holds there.
void RunoffAreaTerm(Grid<double>& Q, const Grid<double>& R, const Grid<std::int32_t>& Direct, bool UseDomain,
                    const Grid<std::int32_t>& Domain, const Window& window);

}  // namespace landrix
