// Placeholders for models a user links in: a negative ModeUplift, ModeRunoff or ModeErode
// runs them in place of the built-in model, and the driver calls the ModeDP hook at every
// sub-step. Each prints that no user model is present and returns, or stops the program
// (non-zero status, without the closing sequence) on a mode value it does not know. A
// user routine takes the same arguments. The direction placeholder is in user_hooks.h.
#pragma once

#include <cstdint>

#include "grid.h"
#include "model_parameters.h"
#include "model_state.h"
#include "user_hooks.h"

namespace landrix {

// Called by the main program before each run with the simulation number; does nothing.
void UserInitialise(std::int32_t simulation);

// Uplift placeholder (ModeUplift < 0): the uplift model's arguments.
void UserUplift(double Time, double dt, std::int32_t UpliftState, const ModelGrids& grids, Grid<double>& UpliftInc,
                double& UpliftTotal, const Window& window, const ParameterBlock& Sim_Parameters);

// Runoff placeholder (ModeRunoff < 0): the runoff model's arguments up to the window.
void UserHookStub(Grid<double>& areaTerm, double b1, double m1, ModelGrids& grids, const RunFlags& flags,
                  bool& DirChanged, const Window& window, const ParameterBlock& Sim_Parameters);

// Erosion placeholder (ModeErode < 0): the erosion model's arguments.
void UserHookStub(Grid<double>& Erode_b1, Grid<double>& Erode_m1, Grid<double>& Erode_n1, const ModelGrids& grids,
                  const Grid<double>& ZStart, const RunFlags& flags, bool& DirChanged, const Window& window,
                  double Time, const ParameterBlock& Sim_Parameters);

// ModeDP hook, called at every sub-step whatever ModeDP is. Reads (a user routine may
// write) CIF, Z, Area, Y, s0, Direct, Sed of the grids; value1 and value2 are the two
// values of the driver.
void UserHookStub(ModelGrids& grids, double value1, double value2, const RunFlags& flags, const Window& window,
                  const ParameterBlock& Sim_Parameters);

}  // namespace landrix
