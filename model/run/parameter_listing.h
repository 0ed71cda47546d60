// The bare listing of a per-run parameter record under a title (one per Monte-Carlo
// simulation): values only, in the record's order.
#pragma once

#include <string_view>

#include "model_parameters.h"

namespace landrix {

// Thirty lines at level 0; value widths and decimals follow the message settings.
void ParameterListing(std::string_view title, const ParameterBlock& record);

}  // namespace landrix
