// Finite-value and range checks over a window of a grid: one branch-free pass that tells
// whether any value is NaN, infinite or beyond a limit, and a second, only then, that finds
// the first such node.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "grid.h"
#include "model_state.h"

namespace landrix {

// True when every value of the window i1..i2, j1..j2 (all nodes, masked or not) lies within
// -limit..limit (limit finite, not negative): a NaN or an infinity never does. Works on the
// bits: the magnitude's bits order as its values, and adding (top - 1 - limit's bits) carries
// into the top bit exactly when they exceed the limit's. Integer operations only, so the loop
// vectorises under strict floating point.
inline bool WindowWithin(const Grid<double>& a, const Window& w, double limit) {
  constexpr std::uint64_t kTop = 0x8000000000000000ULL;
  const std::uint64_t offset = kTop - 1 - std::bit_cast<std::uint64_t>(limit);
  if (w.i2 < w.i1) return true;
  const auto n = static_cast<std::size_t>(w.i2 - w.i1 + 1);
  std::uint64_t any = 0;
  for (int j = w.j1; j <= w.j2; ++j) {
    const double* row = &a(w.i1, j);
    for (std::size_t k = 0; k < n; ++k) any |= (std::bit_cast<std::uint64_t>(row[k]) & (kTop - 1)) + offset;
  }
  return (any & kTop) == 0;
}

// True when every value of the window is finite.
inline bool WindowFinite(const Grid<double>& a, const Window& w) {
  return WindowWithin(a, w, std::numeric_limits<double>::max());
}

// The largest elevation a restart file carries for every reader of the suite: some hold the
// field as a 32-bit real.
inline constexpr double kLargestRestartElevation = std::numeric_limits<float>::max();

struct NodeAt {
  int i = 0, j = 0;
  bool found() const { return i != 0; }
};

// The first node, row by row, of the window whose value is not finite (or, with a limit,
// lies outside -limit..limit); only active nodes count when a Domain mask is given. Not
// found when there is none.
inline NodeAt FirstNodeBeyond(const Grid<double>& a, const Window& w, const Grid<std::int32_t>* Domain,
                              double limit = std::numeric_limits<double>::max()) {
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) {
      if (Domain != nullptr && !Active((*Domain)(i, j))) continue;
      if (!(std::fabs(a(i, j)) <= limit)) return {i, j};
    }
  return {};
}

inline NodeAt FirstNonFiniteNode(const Grid<double>& a, const Window& w, const Grid<std::int32_t>* Domain) {
  return FirstNodeBeyond(a, w, Domain);
}

}  // namespace landrix
