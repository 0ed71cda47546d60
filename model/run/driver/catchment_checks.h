// What a run says at its start about the catchment its starting files give it: a boundary
// file that does not fit its restart file, a restart whose masked nodes join the domain for
// want of a boundary file, and the region nodes that an accounting solver holds.
#pragma once

#include <string_view>

#include "model_parameters.h"
#include "model_state.h"
#include "restart_read.h"

namespace landrix {

// A boundary file describes the nodes of its restart file's grid: a file of another size
// ends the program (level 1) before anything is written, naming both sizes.
void RequireBoundaryOfRestartSize(std::string_view boundary, int boundaryX, int boundaryY, std::string_view restart,
                                  int restartX, int restartY);

// A restart read without a boundary file: the masked-node records within the window (now
// active nodes at their records' elevations) are warned about with their count, which is
// returned. The grids carry the read's marks of a raw grid's records.
long WarnMaskedNodesWithoutBoundary(const NodeGrids& grids, const Window& w, std::string_view restart);

// The nodes of regions 1 to 10 within the window that the run's solver holds at their
// elevations (their change goes to the regions' accounts), noted with their count: a
// plain note (level 0), so that it reaches neither the error log nor the run's closing lines.
void NoteHeldRegionNodes(const Grid<std::int32_t>& Region, const Window& w, const RegionList& regions,
                         const ParameterBlock& p, std::string_view boundary);

}  // namespace landrix
