// streamweb's BitDirection: one bit per neighbour, 1 NE, 2 E, 4 SE, 8 S, 16 SW, 32 W, 64 NW,
// 128 N (rows run north to south). Steps follow from the suite's direction codes.
#pragma once

#include <array>
#include <cstdint>

#include "direction_codes.h"

namespace streamweb {

inline constexpr int kNeighbours = 8;
inline constexpr std::int16_t kPitCode = -300;

// Neighbour k = 0..7 in bit order: its bit, its DirectionCode and its step.
inline constexpr std::array<int, kNeighbours> kBit = {1, 2, 4, 8, 16, 32, 64, 128};
inline constexpr std::array<grid::DirectionCode, kNeighbours> kBitCode = {
    grid::kDirNorthEast, grid::kDirEast,      grid::kDirSouthEast, grid::kDirSouth,
    grid::kDirSouthWest, grid::kDirWest,      grid::kDirNorthWest, grid::kDirNorth};
constexpr int ColumnStep(int k) { return grid::CodeOffsetI[kBitCode[k]]; }
constexpr int RowStep(int k) { return -grid::CodeOffsetJ[kBitCode[k]]; }   // row 1 is the northernmost
// The neighbour on the other side: seen from neighbour k, the centre lies at Opposite(k).
constexpr int Opposite(int k) { return (k + 4) % kNeighbours; }

// The single bit chosen for a set of equally steep (or equally flat) neighbours.
extern const std::array<std::int16_t, 256> TieTable;

// Neighbour index of a single-bit code, -1 for any other value.
int BitIndex(int code);

// The DirectionCode of "init.dir": a flat's negated bits count as positive; anything but a
// single bit (0 outside, 300 a pit, several bits an unresolved flat) gives 5.
grid::DirectionCode ToDirectionCode(int bitDirection);

// A flat cell: its equal neighbours' bits negated (never the pit code).
constexpr bool IsFlat(int code) { return code < 0 && code != kPitCode; }

}  // namespace streamweb
