// The restart outputs of a run that are there already. The model does not replace one: it
// stops at the first with "RST output file already exists", unless its setup file says
// RST_OVERWRITE ON. Said before anything is written, as an existing raw output is.
#pragma once

#include <string>
#include <vector>

namespace prep {

// The listed output times (from the run's start) that a run of runTime years reaches, as
// the model's iterations meet them: in their order, up to runTime when it is 1 or more; a
// run to convergence or termination (runTime below 1) may reach any.
std::vector<int> ReachedOutputTimes(const std::vector<int>& listed, int runTime);

// Why the output details cannot be given to the model as they stand: a restart output
// named by them (at the start time plus each output time the run reaches) exists and the
// model's setup file does not let it be replaced. Empty when nothing is in the way.
std::string ExistingOutputRefusal();

}  // namespace prep
