// An output's own analysis. The files of an output carry the directions, slopes, areas and
// channel terms of the surface as it stands, which the run's last stage did not leave: the
// output analyses the surface again, in grids lent by work grids that lie idle while an
// output is written, so that the run goes on from grids, module flags, parameters and a
// random sequence that the output never changed.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "grid.h"
#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

using DoubleGridMember = Grid<double> ModelGrids::*;
using CodeGridMember = Grid<std::int32_t> ModelGrids::*;

// The model's grids that one step of an output's analysis writes.
struct StepWrites {
  std::vector<DoubleGridMember> grids;
  std::vector<CodeGridMember> codes;
};

// What an output's analysis writes under the run's modes and the modules' state, step by
// step. The lending reads this one declaration, and so does its test.
struct OutputAnalysisWrites {
  bool ghostRing = false;    // the ghost fill: Z's ring beyond the window, without a domain
  StepWrites channelDepth;   // cDepth with a channel mode or on the channel model's first call
  StepWrites directions;     // slopes and codes; the D-infinity weights and second codes
  StepWrites areas;          // the areas, after a change of directions
  // The direction analysis keeps work elevations, rewritten whole before it reads them:
  // idle once the directions are made, they take the areas then.
  bool areasInWorkElevations = false;
};

OutputAnalysisWrites OutputAnalysisWritesOf(const ParameterBlock& params, const RunFlags& flags);

struct OutputAnalysisInput {
  const RunFlags& flags;
  const Window& window;
  const FixedPoints& fixed;
  InflowList& inflow;
  ParameterBlock& params;   // the analysis' rewrites last while the output is written
};

// Runs the channel, direction and area analysis of an output and calls `write` while the
// grids show its results. The grids the analysis writes (`OutputAnalysisWritesOf`) are
// lent: each double grid's place is taken by an idle grid of the same bounds holding a
// copy of its values (the areas' by the direction analysis' work elevations where it keeps
// them), and the codes are kept meanwhile in the storage of an idle grid left over (of any
// bounds; a byte a code where room is short). Only what the idle grids cannot hold is made
// for the output, and freed on return. `idle` lists work grids that nothing reads before
// rewriting them: they are left holding any values. However it returns, by an exception
// too, the model's grids, the modules' first-call flags and seed, the parameters and the
// random sequence are as they were.
void WithOutputAnalysis(ModelGrids& g, std::span<Grid<double>* const> idle, const OutputAnalysisInput& in,
                        const std::function<void()>& write);

}  // namespace landrix
