// The channel indicator that restart and raw outputs carry in their third node field:
// 0 outside the mask, the stored channel grid Y with deterministic channels, otherwise
// the channel-initiation test on area and slope, with YFix at the fixed points.
#pragma once

#include <cstdint>

#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

struct ChannelIndicatorInputs {
  const Grid<double>& Y;
  const Grid<double>& Area;
  const Grid<double>& s0;
  const Grid<std::int32_t>& Domain;   // read only when mask is true
  const FixedPoints& fixed;
  bool mask = false;
  bool deterministic = true;
};

// The channel-initiation test: 1/at * b5 * (b3 * Area^m3)^m5 * s0^n5 above 0.005.
bool ChannelInitiates(const ParameterBlock& p, double area, double slope);

// Fills out(1..kx, 1..ky), kx and ky being Domain_X and Domain_Y of p; out is
// (re)allocated to the extents of Y when its extents differ.
void ComputeChannelIndicator(const ParameterBlock& p, const ChannelIndicatorInputs& in, Grid<double>& out);

}  // namespace landrix
