// The sediment transport module's one instance.
#include "transport_state.h"

namespace landrix {

namespace {
SedimentModuleState g_sediment_state;
}  // namespace

SedimentModuleState& SedimentState() { return g_sediment_state; }

void ResetSedimentFirstCallFlags() { SedimentState().ResetFirstCall(); }

}  // namespace landrix
