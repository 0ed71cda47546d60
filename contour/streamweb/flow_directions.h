// Steepest-descent BitDirections over the whole raster: raw codes from single-precision
// slopes with exact ties, the tie table, then the flats resolved.
#pragma once

#include <array>
#include <cstdint>

#include "bit_directions.h"
#include "channel_grids.h"
#include "flat_resolution.h"

namespace streamweb {

// Distances to the neighbours in bit order.
std::array<float, kNeighbours> NeighbourDistances(const Spacing& s);

// The raw code of a cell: the bits of every neighbour whose slope equals the largest;
// negated when the largest slope is 0 (a flat), -300 when it is negative (a pit).
std::int16_t SteepestDescentCode(std::int16_t centre, const std::array<std::int16_t, kNeighbours>& neighbours,
                                 const std::array<float, kNeighbours>& distance);

// Direction from Elevation into Direction for every cell (0 where the elevation is 0),
// ties reduced by TieTable, then the interior flats resolved.
void ComputeDirections(ChannelGrids& g, const Spacing& s, FlatWork& work);

}  // namespace streamweb
