// One step down the flow direction, never leaving the grid.
#pragma once

#include <array>
#include <cstdint>

#include "direction_tables.h"
#include "grid.h"

namespace landrix {

// The neighbour (i, j) drains to; the node itself for code 5, for a code that names no
// neighbour, and for a step that would leave the grid.
template <class T>
std::array<int, 2> DownstreamOrSelf(const grid::Grid<T>& g, int i, int j, std::int32_t code) {
  if (code < 1 || code > kMaxDirectionCode) return {i, j};
  const int di = i + CodeOffsetI[static_cast<std::size_t>(code)];
  const int dj = j + CodeOffsetJ[static_cast<std::size_t>(code)];
  if (!g.contains(di, dj)) return {i, j};
  return {di, dj};
}

}  // namespace landrix
