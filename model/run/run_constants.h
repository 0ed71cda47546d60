// Fixed numbers of the model program: its version, the limits of the command input and
// the constants that run control hands to the stages.
#pragma once

#include "model_state.h"

namespace landrix {

inline constexpr float kModelVersion = 8.33f;

// Limits of the command input.
inline constexpr int kMaxOutputTimes = 10000;
inline constexpr int kMaxOutlets = kMaxFixedPoints;

// The channel-state coefficient a of the elevation update, held in single precision.
inline constexpr double kChannelStateCoefficient = double(0.9f);

}  // namespace landrix
