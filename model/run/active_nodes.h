// The node loop of the stage routines: the window row by row (j outer, i inner), only the
// nodes that Domain marks active while UseDomain is set.
#pragma once

#include <cstdint>

#include "model_state.h"

namespace landrix {

// Whether node (i, j) is one that loop visits.
inline bool IsActiveNode(const Window& w, bool UseDomain, const Grid<std::int32_t>& Domain, int i, int j) {
  return i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2 && (!UseDomain || Active(Domain(i, j)));
}

template <class Visit>
void ForEachActiveNode(const Window& w, bool UseDomain, const Grid<std::int32_t>& Domain, Visit visit) {
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (!UseDomain || Active(Domain(i, j))) visit(i, j);
}

}  // namespace landrix
