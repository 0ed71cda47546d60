// Physical coordinates: with ModeErode 20 or more the user's parameters and grids are in
// metres and are converted to grid units (one spacing = one length unit) for each run.
#pragma once

#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

// Sets ParameterScale, AreaScale and LengthScale (SlopeScale) of Program() from the run's
// record, divides every real parameter of the record by its factor, and the slope and
// area grids by the slope and area scales (nodes 1..Domain_X by 1..Domain_Y of the
// record). Outside physical-coordinate mode every factor is 1.0 and nothing changes.
void PHYSICALPARAMETERS1(Grid<double>& slope, Grid<double>& area, ParameterBlock& Sim_Parameters);

// The early build keeps both modes as entered, so there ModeRunoff 20 or more alone selects no
// physical coordinates: such a run (ModeErode below 20) is warned at its start.
void WarnRunoffModeWithoutPhysicalCoordinates(const ParameterBlock& Sim_Parameters);

}  // namespace landrix
