// The mode summary run after every parameter edit: the run flags derived from the
// parameters, the statistics block limited to the run and a fixed step made a whole
// fraction of an iteration. A Monte-Carlo simulation takes the summary of its own drawn
// block.
#pragma once

#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

// Derives the run flags of `p` into `flags` (UseDomain kept), makes its adjustments to `p`
// and says the modes on the console.
void ModeSummary(ParameterBlock& p, RunFlags& flags);

// The mode summary of one simulation's block: its flags and adjustments as a single run of
// the same values would take them. The modes are said when they differ from `said` (those
// the console gave before the series), so that the console says what each simulation runs.
RunFlags SimulationModeSummary(ParameterBlock& p, const RunFlags& said);

// The largest fixed TimeStep that takes a sub-step a year: a larger one rounds to none.
inline constexpr double kLargestFixedStep = 2.0;

// Ends the program when a fixed TimeStep makes no sub-step (above kLargestFixedStep): its years would pass
// with the surface unchanged. Called once the parameters are final, before any output.
void RequireWholeSubSteps(const ParameterBlock& p);

// 1/m with m the nearest whole number of steps per iteration, for a fixed (positive) step,
// typed or drawn. A step above 2 would give m = 0 and keeps its value (the run refuses it); m is held within the
// 32-bit range the driver counts in.
double WholeStepFraction(double step);

}  // namespace landrix
