// The start of every run: each analysis module initialises again on its next call.
#pragma once

#include "output_options.h"

namespace landrix {

// Sets back the first-call state of the channel, erosion, runoff and uplift models (and
// the aggradation list), the sediment transport and its first solver, the direction
// methods and the area method, the soil analysis, the elevation update, the run report
// and the output-option heading.
void ResetFirstCallFlags(OutputRequests& requests);

}  // namespace landrix
