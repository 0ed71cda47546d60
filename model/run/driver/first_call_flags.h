// The start of every run: each analysis module initialises again on its next call.
#pragma once

#include "output_options.h"

namespace landrix {

// Sets back the first-call state of the channel, erosion, channel-initiation, runoff and
// uplift models (and the aggradation list), the sediment transport and its first solver,
// the direction methods (and the random method's seed word) and the area method, the soil
// analysis, the elevation update, the run report, the output-option heading and the RSU
// output's notes. Kept: the support state, the random generator, the soil layer store
// (LayerStartRun renews it), the region list, the hydrology stores and the region counters
// of the model-file readers.
void ResetFirstCallFlags(OutputRequests& requests);

}  // namespace landrix
