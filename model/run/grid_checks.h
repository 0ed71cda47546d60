// Checks of the grid size and the outlet positions, made before the main program
// allocates its grids.
#pragma once

#include <cstdint>
#include <string_view>

#include "model_state.h"

namespace landrix {

// Nodes of a (Domain_X + 1) by (Domain_Y + 1) grid, counted in 64 bits.
std::int64_t GridNodeCount(std::int32_t Domain_X, std::int32_t Domain_Y);

// Ends the program (level 1) when Domain_X or Domain_Y is below 2, the grid's extents
// would not fit a 32-bit index, or the grid is large (over 65536 nodes) and the file
// `source` that the sizes came from (if any) is too short to hold Domain_X by Domain_Y nodes.
void CheckGridDimensions(std::int32_t Domain_X, std::int32_t Domain_Y, std::string_view source = {});

// Ends the program (level 1, naming the position) when the outlet count is outside
// 0..15000 or an outlet (taken by absolute value) lies outside the nodes 1..Domain_X by
// 1..Domain_Y (the answers refuse the first row and column; a boundary file's outlets
// there are CheckLowerBoundaryOutlets').
void CheckOutletPositions(const FixedPoints& outlets, std::int32_t Domain_X, std::int32_t Domain_Y);

// Whether an outlet (taken by absolute value) lies in row 1 or column 1, outside every
// window the model computes.
bool InFirstRowOrColumn(std::int32_t i, std::int32_t j);

// The outlets that a boundary file (`source`: "boundary file c.bnd") puts in the first row
// or column, which raising the window's lower bounds to 2 loses: a warning names them, and
// the program ends (level 1) when no outlet is left working.
void CheckLowerBoundaryOutlets(const FixedPoints& outlets, std::string_view source);

}  // namespace landrix
