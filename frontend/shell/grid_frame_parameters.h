// The parameters that hold the model grid's frame (Domain_X, Domain_Y, GridXY, East, North)
// read and written as one frame.
#pragma once

#include "parameter_pages.h"
#include "run_prep_state.h"

namespace shell {

prep::StartingGridFrame FrameOfParameters(const ParameterSet& set);
void SetFrameParameters(ParameterSet& set, const prep::StartingGridFrame& frame);
// The frame of the grid the run is prepared on: the chosen restart's, else that of the
// grid the preparation makes from the last gridded input; all 0 before any input.
prep::StartingGridFrame ChosenInputFrame();

}  // namespace shell
