// A Monte-Carlo series (ModeMCarlo 2): the model run once per simulation, each with its
// own starting grids, drawn parameters and outputs named "<base>-mc<s>".
#pragma once

#include "main_program.h"

namespace landrix {

// Reads the Monte-Carlo input file and runs every simulation of the series.
void MonteCarloSeries(ModelProgram& m);

}  // namespace landrix
