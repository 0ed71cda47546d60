// Tectonic uplift and known aggradation: the uplift of every node for a stage, as
// ModeUplift selects (0 initial uplift, 2 aggradation list, 3 by region, 4 sinusoid,
// 5 square wave, 6 pulses), and the list of aggradation points the sediment solvers read.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "grid.h"
#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

// Known aggradation points: entry k (0-based) holds the rate and the node (i, j).
// AggradeCapacity follows the model's growth rule (nx entries, then 100 more whenever
// full); the storage itself grows geometrically.
struct AggradationList {
  bool allocated = false;
  std::int32_t AggradeCount = 0;
  std::int32_t AggradeCapacity = 0;
  std::vector<double> Aggrade;
  std::vector<std::int32_t> AggradeX, AggradeY;

  void Clear();   // count 0, lists forgotten
  void Allocate(int capacity);
  void Append(double rate, std::int32_t i, std::int32_t j);
};

// The UPLIFT command read from the uplift model file.
inline constexpr std::int32_t kUpliftNone = 0, kUpliftDefault = 1, kUpliftDT = 2, kUpliftDXYT = 3,
                              kUpliftDRegionT = 4;

// The uplift module's state: one instance per program.
struct UpliftModuleState {
  bool firstCall = true;
  Grid<double> RegionUplift;             // uplift per unit time (mode 3), reused across runs
  std::int32_t UpliftCommand = kUpliftNone;
  double UpliftT1 = 0.0, UpliftT2 = 0.0;
  AggradationList aggradation;
  std::int32_t upliftLines = 0;          // UPLIFT lines met in the current reading of the file
  std::int32_t aggradationRegions = 0;   // AGGRADATION lines met over the program's life

  // Start of a run: the first-call flag set and the aggradation list emptied. The UPLIFT
  // command is read again with the file; the region counter continues.
  void ResetFirstCall();
};

UpliftModuleState& UpliftModule();
void ResetUpliftFirstCallFlags();
// The aggradation list of the current run (mode 2).
const AggradationList& Aggradation();

// One call of the uplift model: fills UpliftInc over the window (not in mode 2) with the
// uplift of the stage and adds half the periodic term to UpliftTotal (modes 4 to 6).
// UpliftState is the uplift counter the driver passes (the iteration counted from the
// run's absolute start time), Time the stage's time on the same count and dt its length;
// inIteration is false for a stage that belongs to no iteration (mode 6 gives it no
// pulse). Z and s0 of the grids are not read; nx and ny size the module's grids.
void LANDRIX_MyUplift(double Time, double dt, std::int32_t UpliftState, bool inIteration, const ModelGrids& grids,
                      Grid<double>& UpliftInc, double& UpliftTotal, const Window& window,
                      const ParameterBlock& Sim_Parameters);

// Reads the UPLIFT section of the uplift model file into RegionUplift and the command.
void LANDRIX_InputRegionUplift(std::string_view file, Grid<double>& RegionUplift, int nx, int ny,
                               const Window& window, const ParameterBlock& Sim_Parameters, double& UpliftT1,
                               double& UpliftT2, std::int32_t& UpliftCommand);

// Appends the window nodes of every AGGRADATION region of the file to the list.
void InputRegionAggradation(std::string_view file, int nx, int ny, const Window& window,
                            const ParameterBlock& Sim_Parameters, AggradationList& list);

}  // namespace landrix
