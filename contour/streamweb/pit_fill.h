// Single-cell pits raised to their lowest neighbour in one sweep.
#pragma once

#include "channel_grids.h"

namespace streamweb {

// One sweep over the interior, north to south and west to east, in place: a cell lower
// than all eight neighbours takes the lowest of them (cells already passed count at their
// new value).
void FillPitsInFile(ChannelGrids& g);

}  // namespace streamweb
