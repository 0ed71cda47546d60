// Direction codes and the neighbour tables that translate between codes, grid offsets and
// the eight-neighbour ring. Defined once for the whole suite (the model and the statistics
// program read the same codes); read-only.
#pragma once

#include <array>
#include <cstdint>

namespace grid {

// A node's single downstream neighbour.
using DirectionCode = std::int32_t;

// Orthogonal codes 1..4, diagonal codes 11..14; 5 passes no water on.
inline constexpr DirectionCode kDirWest = 1;        // (i-1, j)
inline constexpr DirectionCode kDirSouth = 2;       // (i, j-1)
inline constexpr DirectionCode kDirEast = 3;        // (i+1, j)
inline constexpr DirectionCode kDirNorth = 4;       // (i, j+1)
inline constexpr DirectionCode kDirNone = 5;        // no outflow
inline constexpr DirectionCode kDirNorthWest = 11;  // (i-1, j+1)
inline constexpr DirectionCode kDirSouthWest = 12;  // (i-1, j-1)
inline constexpr DirectionCode kDirSouthEast = 13;  // (i+1, j-1)
inline constexpr DirectionCode kDirNorthEast = 14;  // (i+1, j+1)

inline constexpr int kMaxDirectionCode = 14;

// Tables indexed by code (entry 0 is unused and zero; codes 5..10 give a (0, 0) step and
// ring position 0).
inline constexpr std::array<std::int32_t, 15> CodeOffsetI = {0, -1, 0, 1, 0, 0, 0, 0, 0, 0, 0, -1, -1, 1, 1};
inline constexpr std::array<std::int32_t, 15> CodeOffsetJ = {0, 0, -1, 0, 1, 0, 0, 0, 0, 0, 0, 1, -1, -1, 1};
inline constexpr std::array<std::int32_t, 15> RingOfCode = {0, 5, 7, 1, 3, 0, 0, 0, 0, 0, 0, 4, 6, 8, 2};

// Ring positions k = 1..8 counter-clockwise from east; entry 0 repeats 8 and entry 9
// repeats 1 so either side of any k is readable without wrapping.
inline constexpr std::array<std::int32_t, 10> RingOffsetI = {1, 1, 1, 0, -1, -1, -1, 0, 1, 1};
inline constexpr std::array<std::int32_t, 10> RingOffsetJ = {-1, 0, 1, 1, 1, 0, -1, -1, -1, 0};
// Code a node receives when it drains to ring neighbour k.
inline constexpr std::array<DirectionCode, 10> RingOutflowCode = {13, 3, 14, 4, 11, 1, 12, 2, 13, 3};
// Code ring neighbour k holds when it drains into the centre.
inline constexpr std::array<DirectionCode, 10> RingInflowCode = {11, 1, 12, 2, 13, 3, 14, 4, 11, 1};

// True for the nine values a direction grid may hold (1..4, 5, 11..14).
constexpr bool IsDirectionCode(std::int32_t d) { return (d >= 1 && d <= 5) || (d >= 11 && d <= 14); }

// True for codes that name a neighbour (1..4, 11..14).
constexpr bool IsFlowCode(std::int32_t d) { return (d >= 1 && d <= 4) || (d >= 11 && d <= 14); }

constexpr bool IsDiagonalCode(std::int32_t d) { return d >= 11 && d <= 14; }

// The code pointing back along d; 5 (and anything else that names no neighbour) stays.
constexpr DirectionCode OppositeCode(DirectionCode d) {
  if (d >= 1 && d <= 4) return d <= 2 ? d + 2 : d - 2;
  if (d >= 11 && d <= 14) return d <= 12 ? d + 2 : d - 2;
  return d;
}

namespace detail {
// The tables must agree with each other and with OppositeCode.
constexpr bool DirectionTablesAgree() {
  for (int k = 1; k <= 8; ++k) {
    const int out = RingOutflowCode[k];
    const int in = RingInflowCode[k];
    if (CodeOffsetI[out] != RingOffsetI[k] || CodeOffsetJ[out] != RingOffsetJ[k]) return false;
    if (RingOfCode[out] != k) return false;
    if (CodeOffsetI[in] != -RingOffsetI[k] || CodeOffsetJ[in] != -RingOffsetJ[k]) return false;
    if (OppositeCode(out) != in) return false;
  }
  return true;
}
static_assert(DirectionTablesAgree());
}  // namespace detail

}  // namespace grid
