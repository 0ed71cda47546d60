// Fixed numbers of the model program: its version, the limits of the command input and
// the constants that run control hands to the stages.
#pragma once

#include "model_state.h"

namespace landrix {

// The program version and the size of the output-times table are the build profile's
// (build_profile.h).

// Limits of the command input.
inline constexpr int kMaxOutlets = kMaxFixedPoints;

// The channel-state coefficient a of the elevation update, held in single precision.
inline constexpr double kChannelStateCoefficient = double(0.9f);

}  // namespace landrix
