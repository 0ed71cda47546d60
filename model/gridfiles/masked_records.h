// The records of a node outside a catchment as the restart readers give them back: the
// model's masked-node record (" 0 0 0 0 0 5 0 0"), the no-data record of the front end's
// starting file from gridded XYZ (" 0 0 0 -2 0 0 0 0") and from a gridded raw file (flow
// direction 5 and an elevation below 0, which its boundary file leaves outside: "0 0 0
// -0.9999000E+04 0 5 0 0 0" for the gridding step's no-data value); every other value 0.
#pragma once

#include "model_state.h"
#include "restart_read.h"

namespace landrix {

// Whether node (i, j) of the grids holds what either record reads back as.
bool MaskedNodeRecord(const NodeGrids& grids, int i, int j);

// The nodes of window w that were read from such records. A restart read without its
// boundary file makes every node of the window active: these are the ones that join the
// domain at their records' elevations.
long CountMaskedNodeRecords(const NodeGrids& grids, const Window& w);

}  // namespace landrix
