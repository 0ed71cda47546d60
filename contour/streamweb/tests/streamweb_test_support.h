// Small grids written row by row (north first) and read back the same way, and random
// terraced surfaces for comparing the fast passes with plain sweeps.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "channel_grids.h"

namespace streamweb_test {

using Rows = std::vector<std::vector<int>>;

inline streamweb::ChannelGrids GridsOf(const Rows& elevation) {
  streamweb::ChannelGrids g;
  g.allocate(static_cast<int>(elevation.front().size()), static_cast<int>(elevation.size()));
  for (int r = 1; r <= g.ny; ++r)
    for (int c = 1; c <= g.nx; ++c)
      g.Elevation(c, r) = static_cast<std::int16_t>(elevation[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]);
  return g;
}

template <class T>
Rows RowsOf(const grid::Grid<T>& grid, const streamweb::ChannelGrids& g) {
  Rows rows(static_cast<std::size_t>(g.ny), std::vector<int>(static_cast<std::size_t>(g.nx)));
  for (int r = 1; r <= g.ny; ++r)
    for (int c = 1; c <= g.nx; ++c) rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = grid(c, r);
  return rows;
}

// A surface of few distinct levels (so flats, pits and plateaus abound), with patches of
// cells outside the area (0).
inline Rows TerracedRows(int nx, int ny, unsigned seed, int levels = 4) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> level(1, levels), hole(0, 30);
  Rows rows(static_cast<std::size_t>(ny), std::vector<int>(static_cast<std::size_t>(nx)));
  for (auto& row : rows)
    for (int& v : row) v = hole(rng) == 0 ? 0 : 100 * level(rng);
  return rows;
}

inline const streamweb::Spacing kUnitSpacing = streamweb::MakeSpacing(0.0, 1.0, 0.0, 1.0, 2, 2);

}  // namespace streamweb_test
