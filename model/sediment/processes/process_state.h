// The per-run reset of the process models, for ResetFirstCallFlags.
#pragma once

namespace landrix {

// Sets the first-call flags of the channel, erosion (and channel-initiation factor),
// runoff and uplift models and empties the aggradation list. Leaves the hydrology stores,
// the region counters of the model-file readers and every kept grid as they are.
void ResetProcessFirstCallFlags();

}  // namespace landrix
