// Restricted flow directions: steepest descent towards the neighbours that the direction
// file of the contour-bank rasteriser allows, with channel flow kept inside channels.
#pragma once

#include "diranal.h"

namespace landrix {

// ModeDir 2. On the first call of a run reads the file named by the Directions model file
// into state.AllowDir; every call then computes directions from the allowed neighbours.
void LANDRIX_DIRANAL2(const DirectionInput& in, const ParameterBlock& Sim_Parameters, DirectionOutput& out,
                      DirectionModuleState& state);

// Reads the restricted-direction file named by the Directions model file of the
// parameters into AllowDir; the file's grid size must be the run's Domain_X by Domain_Y.
// Every problem with the file ends the run with a level-1 message.
void ReadRestrictedDirections(const ParameterBlock& Sim_Parameters, AllowDirFlags& AllowDir);

}  // namespace landrix
