// The model's masked-node record (" 0 0 0 0 0 5 0 0", a node outside the catchment of the
// run that wrote the file) as the restart readers give it back: every value 0, direction 5.
#pragma once

#include "model_state.h"
#include "restart_read.h"

namespace landrix {

// Whether node (i, j) of the grids holds what a masked-node record reads back as.
bool MaskedNodeRecord(const NodeGrids& grids, int i, int j);

// The nodes of window w that were read from masked-node records. A restart read without its
// boundary file makes every node of the window active: these are the ones that join the
// domain at elevation 0.
long CountMaskedNodeRecords(const NodeGrids& grids, const Window& w);

}  // namespace landrix
