// The hypsometric integral of a grid over the active nodes of the window.
#pragma once

#include <cstdint>

#include "grid.h"

namespace landrix {

// (mean - smallest) / (largest - smallest) over the active nodes; 0.0 when there is no
// active node or the values are all equal, where the ratio is undefined.
double MaskedGridStats(const grid::Grid<double>& a, const grid::Window& window, bool UseDomain,
                       const grid::Grid<std::int32_t>& Domain);

}  // namespace landrix
