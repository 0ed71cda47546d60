// Ending a run on a criterion: the control file that sets the criterion and the largest
// iteration count, and the test the driver applies after every iteration.
#pragma once

#include <cstdint>

#include "grid.h"
#include "model_parameters.h"

namespace landrix {

// Set by the control file and kept for every later run of the program.
struct TerminationCriteria {
  double criterion = 0.0;
  std::int32_t maxIterations = 0;
};
TerminationCriteria& Termination();
// Back to the program-start values.
void ResetTermination();

// Reads the control file named by ModelParameters for RunTime -3 or -4 (any other RunTime
// returns at once). A missing file ends the run only when it is required.
void ReadControlFile(bool required);

// True when the run is to end: at the largest iteration count, or when the hypsometric
// integral of Z has passed the criterion (below it for RunTime -3, above it for -4).
bool TerminationTest(const ParameterBlock& Sim_Parameters, int iteration, const grid::Grid<double>& Z,
                     const grid::Window& window, const grid::Grid<std::int32_t>& Domain, bool UseDomain);

}  // namespace landrix
