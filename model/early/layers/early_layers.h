// The 8.29 build's own B1 mixing model and flow routing, which its layer profile selects.
// The stage update, erosion and deposition are the model's own routines under that profile.
#pragma once

#include <cstdint>

#include "grid.h"
#include "holders.h"

namespace landrix {

struct LayerModuleState;

// Erodibility of za of material b1a mixed with zb of material b1b: no missing-material
// rule for negative erodibilities; a negative depth is warned about. i, j are not used.
double EarlyB1Mixing(double b1a, double za, double b1b, double zb, int i, int j);

// Carries b1 and detachment of eroded material down the directions into flow values 1
// and 3. A walk may end in the frame around the window, which the flow array covers.
void EarlyFlowMixing(LayerModuleState& state, const support::DoubleHolder2D& dZ,
                     const grid::Grid<std::int32_t>& Direct, const grid::Grid<std::int32_t>& Domain,
                     const grid::Window& window);

}  // namespace landrix
