/*
 * Gathers the per-run reset of the channel, erosion, runoff and uplift models into one call, each
 * model resetting its own flags.
 */
#include "process_state.h"

#include "channel_model.h"
#include "erosion_model.h"
#include "runoff_model.h"
#include "uplift_model.h"

namespace landrix {

void ResetProcessFirstCallFlags() {
  ResetChannelFirstCallFlags();
  ResetErosionFirstCallFlags();
  ResetRunoffFirstCallFlags();
  ResetUpliftFirstCallFlags();
}

}  // namespace landrix
