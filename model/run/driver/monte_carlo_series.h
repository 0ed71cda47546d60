// A Monte-Carlo series (ModeMCarlo 2): the model run once per simulation, each with its
// own starting grids, drawn parameters and outputs named "<base>-mc<s>".
#pragma once

#include <string>
#include <vector>

#include "main_program.h"

namespace landrix {

// A simulation that ended unstable; the series went on without it.
struct FailedSimulation {
  int simulation = 0;
  std::string outputName;   // its output base name
};

struct SeriesOutcome {
  int simulations = 0;
  std::vector<FailedSimulation> failed;
};

// Reads the Monte-Carlo input file and runs every simulation of the series; one that ends
// unstable is reported and the series goes on with the next.
SeriesOutcome MonteCarloSeries(ModelProgram& m);

// The list of the failed simulations (numbers and output names), as errors; nothing when
// every simulation ran to its end.
void ReportFailedSimulations(const SeriesOutcome& outcome);

}  // namespace landrix
