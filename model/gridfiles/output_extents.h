// The writers index the caller's grids over 1..kx by 1..ky of the parameter block they
// are given; the main program allocates both from the same block, so a mismatch is a
// programming error and is refused before anything is written.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "grid.h"

namespace landrix {

template <class T>
void RequireNodes(const grid::BoundedArray<T, 2>& g, int kx, int ky, std::string_view what) {
  if (kx < 1 || ky < 1) return;
  if (!g.contains(1, 1) || !g.contains(kx, ky))
    throw std::logic_error("grid " + std::string(what) + " does not hold " + std::to_string(kx) + " by " +
                           std::to_string(ky) + " nodes");
}

}  // namespace landrix
