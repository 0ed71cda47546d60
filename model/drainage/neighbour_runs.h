// Splits a row of the window into runs of nodes whose eight neighbours all take part, for
// the direction methods' fast loops, and single nodes that need the per-neighbour tests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "diranal.h"

namespace landrix {

// Calls run(n, count) for runs of nodes n.. of row j (n counted from i1) whose eight
// neighbours take part, and node(n) for every other node, left to right. A neighbour takes
// part when active (with UseDomain); without UseDomain, when it lies in the window, or
// anywhere in the widened window when `ghostsTakePart`.
template <class Run, class Node>
void SplitRow(const DirectionInput& in, int j, bool ghostsTakePart, Run&& run, Node&& node) {
  const Window& w = in.window;
  const int width = w.i2 - w.i1 + 1;
  if (!in.UseDomain) {
    if (ghostsTakePart) {
      run(0, width);
      return;
    }
    if (j == w.j1 || j == w.j2 || width < 3) {
      for (int n = 0; n < width; ++n) node(n);
      return;
    }
    node(0);
    run(1, width - 2);
    node(width - 1);
    return;
  }
  const std::int32_t* domain = &(*in.Domain)(w.i1, j);
  const std::ptrdiff_t stride = in.Domain->extent(1);
  const std::int32_t* below = domain - stride;
  const std::int32_t* above = domain + stride;
  // Rows j-1..j+1 active over the window's columns: one pass the compiler vectorises.
  std::int32_t all = 1;
  for (int n = 0; n < width; ++n) all &= below[n] & domain[n] & above[n];
  if (width >= 3 && Active(all)) {
    node(0);
    run(1, width - 2);
    node(width - 1);
    return;
  }
  // Otherwise columns i-1..i+1 active over rows j-1..j+1.
  const auto column = [&](int n) { return Active(below[n] & domain[n] & above[n]); };
  int n = 0;
  while (n < width) {
    if (!(column(n - 1) && column(n) && column(n + 1))) {
      node(n);
      ++n;
      continue;
    }
    int end = n + 1;
    while (end < width && column(end + 1)) ++end;
    run(n, end - n);
    n = end;
  }
}

}  // namespace landrix
