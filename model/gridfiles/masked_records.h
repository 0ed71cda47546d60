// The records of a node outside a catchment as the restart readers give them back: the
// model's masked-node record (" 0 0 0 0 0 5 0 0"), the no-data record of the front end's
// starting file from gridded XYZ (" 0 0 0 -2 0 0 0 0"), each with every other value 0, and
// a record of a starting file from a gridded raw file (ten fields, "0 0 0 -0.9999000E+04 0
// 5 0 0 0" for the gridding step's no-data value) whose elevation its boundary file leaves
// outside: below 0, whatever its other fields. A raw grid's record at exactly 0 is an
// inside node, although its values are the model's masked record's: the read's marks tell
// them apart.
#pragma once

#include <cstdint>

#include "model_state.h"
#include "restart_read.h"

namespace landrix {

enum class MaskedForm { None, Model, GriddedXyz, RawNoData };

// Gives the grids the marks, allocated to their extents, that a text restart read fills
// with the nodes whose records are a raw grid's: read the restart after this.
void MarkRawGridRecords(NodeGrids& grids, Grid<std::uint8_t>& marks);

// Which masked record node (i, j) of the grids was read from, if any.
MaskedForm MaskedNodeForm(const NodeGrids& grids, int i, int j);

struct MaskedRecordCount {
  long total = 0;
  long rawNoData = 0;   // of them, raw grid records below 0
};

// The nodes of window w that were read from such records. A restart read without its
// boundary file makes every node of the window active: these are the ones that join the
// domain at their records' elevations.
MaskedRecordCount CountMaskedNodeRecords(const NodeGrids& grids, const Window& w);

}  // namespace landrix
