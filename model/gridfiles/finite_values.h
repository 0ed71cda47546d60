// Finite-value checks over a window of a grid: one branch-free pass that tells whether any
// value is NaN or infinite, and a second, only then, that finds the first such node.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "grid.h"
#include "model_state.h"

namespace landrix {

// True when every value of the window i1..i2, j1..j2 (all nodes, masked or not) is finite.
// Works on the bits: a value is not finite when its exponent field is all ones, which adding
// one to the field carries into the top bit. Integer operations only, so the loop vectorises
// under strict floating point.
inline bool WindowFinite(const Grid<double>& a, const Window& w) {
  constexpr std::uint64_t kExponent = 0x7FF0000000000000ULL;
  constexpr std::uint64_t kExponentOne = 0x0010000000000000ULL;
  constexpr std::uint64_t kTop = 0x8000000000000000ULL;
  if (w.i2 < w.i1) return true;
  const auto n = static_cast<std::size_t>(w.i2 - w.i1 + 1);
  std::uint64_t any = 0;
  for (int j = w.j1; j <= w.j2; ++j) {
    const double* row = &a(w.i1, j);
    for (std::size_t k = 0; k < n; ++k) any |= (std::bit_cast<std::uint64_t>(row[k]) & kExponent) + kExponentOne;
  }
  return (any & kTop) == 0;
}

struct NodeAt {
  int i = 0, j = 0;
  bool found() const { return i != 0; }
};

// The first node, row by row, of the window whose value is not finite; only active nodes
// count when a Domain mask is given. Not found when there is none.
inline NodeAt FirstNonFiniteNode(const Grid<double>& a, const Window& w, const Grid<std::int32_t>* Domain) {
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) {
      if (Domain != nullptr && !Active((*Domain)(i, j))) continue;
      if (!std::isfinite(a(i, j))) return {i, j};
    }
  return {};
}

}  // namespace landrix
