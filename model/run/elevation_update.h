// The explicit elevation update that ends every predictor and corrector stage: the stage
// change added to Z and, under deterministic channels, the channel initiation function
// and the channel state advanced by one step of the channel growth law.
#pragma once

#include <vector>

#include "model_parameters.h"
#include "model_state.h"
#include "whole_number_powers.h"

namespace landrix {

// The module's state: the area part of the channel initiation function, rebuilt only
// when the flow directions change (and on the first call of a run), kept for the program.
struct FiniteState {
  Grid<double> AreaTermFinite;
  bool areaTermCurrent = false;   // computed during this run
  WholeNumberPowers areaPowers;   // Area^(m3 m5) of whole-number areas
  std::vector<double> slopePowers;  // s0^n5 of a row, computed back to back
  // False for a caller that passes DirectionsChanged on every call (the time-stepping
  // driver, whose erosion model marks every stage changed): nothing is reused then, so the
  // term is formed in the node loop and no grid is held.
  bool keepAreaTerm = true;

  // Start of a run: the area term is computed again on the next call.
  void ResetFirstCall() {
    areaTermCurrent = false;
    keepAreaTerm = true;
  }
};

FiniteState& FiniteModuleState();
void ResetFiniteFirstCallFlags();

// Adds dZ to Z at every active node. With deterministic channels also sets CIF from the
// slope and the area term and advances Yc (the stage's channel state) with the channel-state coefficient a over dt; ModeChanel 5 zeroes both.
// Reads s0, Area and Domain of the grids; b3, m3, b5, m5, n5, 1/at, DTime, ModeChanel.
void LANDRIX_Finite(bool DirectionsChanged, double a, double dt, ModelGrids& g, Grid<double>& Yc,
                    const Grid<double>& dZ, const Window& w, const RunFlags& flags,
                    const ParameterBlock& Sim_Parameters);

// CIF of the starting surface (its slopes and areas), which the run's first stage grows the
// channel state from: a restart file carries no CIF, and later stages grow from the last
// stage's, whatever reports the run prints.
void SeedChannelInitiation(ModelGrids& g, const Window& w, const RunFlags& flags, const ParameterBlock& Sim_Parameters);

}  // namespace landrix
