// An output's own analysis. The files of an output carry the directions, slopes, areas and
// channel terms of the surface as it stands, which the run's last stage did not leave: the
// output analyses the surface again, in grids lent by work grids that lie idle while an
// output is written, so that the run goes on from grids, module flags, parameters and a
// random sequence that the output never changed.
#pragma once

#include <functional>
#include <span>

#include "grid.h"
#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

struct OutputAnalysisInput {
  const RunFlags& flags;
  const Window& window;
  const FixedPoints& fixed;
  InflowList& inflow;
  ParameterBlock& params;   // the analysis' rewrites last while the output is written
};

// Runs the channel, direction and area analysis of an output and calls `write` while the
// grids show its results. The grids the analysis writes are lent: each double grid's place
// is taken by an idle grid of the same bounds holding a copy of its values (the areas' by
// the direction analysis' work elevations where it keeps them, idle once the directions are
// made), and the codes are kept meanwhile in the storage of an idle grid left over (of any
// bounds; a byte a code where room is short). Only what the idle grids cannot hold is made
// for the output, and freed on return. `idle` lists work grids that nothing reads before
// rewriting them: they are left holding any values. On return the model's grids, the
// modules' first-call flags and seed, the parameters and the random sequence are as they
// were.
void WithOutputAnalysis(ModelGrids& g, std::span<Grid<double>* const> idle, const OutputAnalysisInput& in,
                        const std::function<void()>& write);

}  // namespace landrix
