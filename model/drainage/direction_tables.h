// Direction codes and the neighbour tables of the model: the suite-wide definitions of
// common/grid, under the model's names, and the model's flow-width weights of the ring.
#pragma once

#include <array>
#include <cstdint>

#include "direction_codes.h"

namespace landrix {

using grid::DirectionCode;

using grid::kDirEast;
using grid::kDirNone;
using grid::kDirNorth;
using grid::kDirNorthEast;
using grid::kDirNorthWest;
using grid::kDirSouth;
using grid::kDirSouthEast;
using grid::kDirSouthWest;
using grid::kDirWest;
using grid::kMaxDirectionCode;

using grid::CodeOffsetI;
using grid::CodeOffsetJ;
using grid::RingInflowCode;
using grid::RingOfCode;
using grid::RingOffsetI;
using grid::RingOffsetJ;
using grid::RingOutflowCode;

using grid::IsDiagonalCode;
using grid::IsDirectionCode;
using grid::IsFlowCode;
using grid::OppositeCode;

// Flow-width factor: the diagonal value is 0.707107 held in single precision.
inline constexpr double kRingDiagonalWidth = double(0.707107f);
inline constexpr std::array<double, 10> RingWidthWeight = {
    kRingDiagonalWidth, 1.0, kRingDiagonalWidth, 1.0, kRingDiagonalWidth,
    1.0,                kRingDiagonalWidth, 1.0, kRingDiagonalWidth, 1.0};

}  // namespace landrix
