// The RSU output's view of the soil-layer store and the sediment transport module.
#pragma once

#include "rsu_output.h"

namespace landrix {

const RsuNodeState& ModelNodeState();

}  // namespace landrix
