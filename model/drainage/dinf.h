// D-infinity directions: the steepest D8 receiver plus a second receiver beside it that
// takes a signed fraction of the flow.
#pragma once

#include <cstdint>

#include "diranal.h"

namespace landrix {

// ModeDir 7 (AngleRule true: weight from the steepest facet's angle) and 8 (ratio of
// the two drops). Writes Direct, s0, DirectDinf and DirWeights over the window and always
// raises DirChanged: the weights move with every elevation change.
void DirAnalDinf(const DirectionInput& in, bool AngleRule, DirectionOutput& out, Grid<std::int32_t>& DirectDinf,
                 Grid<double>& DirWeights);

}  // namespace landrix
