// The channel model run at the start of every stage: the hillslope/channel factor (from
// the channel indicator or the stochastic channel-initiation threshold) and the channel
// depth by which the direction analysis lowers channel nodes.
#pragma once

#include "grid.h"
#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

// The channel module's state: its first-call flag, set at every run start.
struct ChannelModuleState {
  bool firstCall = true;
  void ResetFirstCall() { firstCall = true; }
};

ChannelModuleState& ChannelModule();
void ResetChannelFirstCallFlags();

// Writes Hill_Channel_Factor and cDepth of the grids over the window as ModeChanel
// selects (0 off: cDepth zeroed on the first call of a run, nothing else); reads Area, s0,
// Y and Domain, and the flags UseDomain and DeterministicChannels.
void ChannelModel(ModelGrids& grids, const RunFlags& flags, const Window& window,
                  const ParameterBlock& Sim_Parameters);

// The channel depth alone (what the directions and the files read; the factor is read by
// the run report only), with the first call's clearing; for an output's analysis.
void ChannelDepth(ModelGrids& grids, const RunFlags& flags, const Window& window,
                  const ParameterBlock& Sim_Parameters);

}  // namespace landrix
