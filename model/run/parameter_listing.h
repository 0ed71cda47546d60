// The bare listing of a per-run parameter record under a title (one per Monte-Carlo
// simulation): values only, in the record's order.
#pragma once

#include <span>
#include <string_view>

#include "model_parameters.h"

namespace landrix {

// Thirty lines at level 0; value widths and decimals follow the message settings. The
// reals numbered in `exact` (a simulation's drawn values) are listed in the shortest form
// that reads back to the same value, so that typed back they repeat the simulation.
void ParameterListing(std::string_view title, const ParameterBlock& record, std::span<const int> exact = {});

}  // namespace landrix
