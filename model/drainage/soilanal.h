// Soil and bedrock analysis of one stage: soil production from the bedrock, scaled by a
// soil-moisture index from contributing area and slope taken from the surface (ModeSoil 1),
// from the bedrock beneath the soil (2) or from the bedrock with its pits filled (3).
#pragma once

#include <cstdint>

#include "growing_list.h"
#include "holders.h"
#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

// The bedrock holders: the main program owns them and passes them unallocated; the soil
// analysis allocates them on its first call of a run. BedRockZ reaches one node beyond
// the window on every side, the other three cover the window.
struct BedrockHolders {
  support::DoubleHolder2D BedRockZ, BedRockArea, BedRockSlope;
  support::IntHolder2D BedRockDirections;
};

// Why the pit filling of the bedrock ended.
enum class BedrockFillStop {
  SingleNoOutflow,  // one interior node without outflow is left
  Unchanged,        // a filling iteration changed no elevation
  PassLimit,        // the iteration limit was reached
};

inline constexpr int kMaxBedrockFillPasses = 10000;

struct BedrockFillSummary {
  int passes = 0;
  BedrockFillStop stop = BedrockFillStop::Unchanged;
  std::int32_t interiorNoOutflow = 0;  // the count after the last iteration
  double volume = 0.0;                 // the sum of every rise
};

// The soil module's state: one instance per program.
struct SoilModuleState {
  bool firstCall = true;
  // The pit-filled copy of BedRockZ, kept between calls for reuse.
  support::DoubleHolder2D BedRockZPit;
  // Nodes whose direction is recomputed after a filling iteration (entries of the pit
  // work arrays), and their marks.
  grid::BoundedArray<std::uint8_t, 1> touched;
  GrowingList<std::int32_t> touchedList;
  InflowList noInflow;  // the bedrock areas take no inflow points
  BedrockFillSummary lastFill;  // of the last ModeSoil 3 call

  // Start of a run: the bedrock holders are allocated again on the next call.
  void ResetFirstCall() { firstCall = true; }
};

SoilModuleState& SoilState();

// Sets the soil module's first-call flag for the next run.
void ResetSoilFirstCallFlags();

// One soil step over the window. Reads Z, Area, s0 and Domain of the grids and the stage's
// erosion holder; writes SoilDepth and Sim_SM, and in ModeSoil 2 and 3 the bedrock holders.
// The stage's elevation change, SoilZ and the fixed points come with the driver's call but
// take no part: production works from the erosion holder, and the driver's averaging sets
// SoilZ.
void LANDRIX_SOILANAL(ModelGrids& grids, const Grid<double>& stageChange, const Grid<double>& SoilZ,
                      bool UseDomain, double dt, const Window& window, const ParameterBlock& Sim_Parameters,
                      const support::DoubleHolder2D& stageErosion, const FixedPoints& fixed,
                      support::DoubleHolder2D& Sim_SM, BedrockHolders& bedrock);

// ModeSoil 3's filling of BedRockZPit: pitanal2 repeated until one interior node without
// outflow is left, an iteration changes nothing, or maxPasses iterations have run (a
// warning). Leaves the directions and slopes of the filled surface in the bedrock holders.
BedrockFillSummary FillBedrockPits(SoilModuleState& s, support::DoubleHolder2D& zPit, BedrockHolders& bedrock,
                                   const Grid<std::int32_t>& Domain, bool UseDomain, const Window& window,
                                   int maxPasses = kMaxBedrockFillPasses);

// Soil production: the moisture index into Sim_SM and the new soil depths, with area A
// and slope S (the surface's or the bedrock's).
void ProduceSoil(Grid<double>& SoilDepth, const grid::BoundedArray<double, 2>& A,
                 const grid::BoundedArray<double, 2>& S, const Grid<std::int32_t>& Domain, bool UseDomain, double dt,
                 const Window& window, const ParameterBlock& Sim_Parameters,
                 const support::DoubleHolder2D& stageErosion, support::DoubleHolder2D& Sim_SM);

}  // namespace landrix
