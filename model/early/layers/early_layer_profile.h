// The 8.29 build's layer module: its record, messages and replaced routines as a profile
// that the early program selects at start.
#pragma once

#include "layer_profile.h"

namespace landrix {

const LayerProfile& EarlyLayerProfile();

}  // namespace landrix
