// Direction methods beside steepest descent and D-infinity: held directions, random
// choice weighted by drop, regional slopes and the two channel-bound forms of steepest
// descent. Each follows the common method contract of diranal.h.
#pragma once

#include "diranal.h"

namespace landrix {

// ModeDir 3: keeps every code and recomputes the slope along it. Raises DirChanged on the
// first call of a run only, so that areas are computed once for the held directions.
void DirAnalMode3(const DirectionInput& in, DirectionOutput& out, DirectionModuleState& state);

// ModeDir 5: picks a downhill neighbour at random with probability proportional to its
// drop, drawing one Ran2 number per visited node from the module's seed word. A channel
// node (Y above YHold) never drains to a hillslope neighbour. Always raises DirChanged.
void DirAnalRandom(const DirectionInput& in, const ParameterBlock& Sim_Parameters, DirectionOutput& out,
                   DirectionModuleState& state);

// ModeDir 6: steepest regional slope over a two-node stencil; DirReg sets the reach of the
// inside, domain and channel tests. A DirReg above 2 is set to 2 (with a warning) on the
// first call of a run.
void DirAnalRegional(const DirectionInput& in, ParameterBlock& Sim_Parameters, DirectionOutput& out,
                     DirectionModuleState& state);

// ModeDir 9: steepest descent that keeps channel flow (Y above 0.85) inside channels and
// takes a diagonal only when it lies below both neighbours that flank it.
void DirAnalMode9(const DirectionInput& in, DirectionOutput& out);

// Channel-bound steepest descent with YHold as the threshold: no diagonal across a
// channel, and a channel node changes its code only towards another channel node (or to
// no outflow). Offered beside the dispatcher's methods.
void DirAnalChannelKeep(const DirectionInput& in, const ParameterBlock& Sim_Parameters, DirectionOutput& out);

}  // namespace landrix
