// A small model surface for the direction tests: grids of nx by ny, the window 2..nx-1 by
// 2..ny-1 active, every code 5 to start with.
#pragma once

#include <cstdint>

#include "diranal.h"

namespace landrix::testing {

struct Surface {
  int nx, ny;
  Grid<double> Z, Y, cDepth, s0, DirWeights;
  Grid<std::int32_t> Domain, Direct, DirectDinf;
  Window w;

  Surface(int nxIn, int nyIn)
      : nx(nxIn), ny(nyIn), Z(nxIn, nyIn), Y(nxIn, nyIn), cDepth(nxIn, nyIn), s0(nxIn, nyIn),
        DirWeights(nxIn, nyIn), Domain(nxIn, nyIn), Direct(nxIn, nyIn), DirectDinf(nxIn, nyIn),
        w{2, nxIn - 1, 2, nyIn - 1} {
    Direct.fill(kDirNone);
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) Domain(i, j) = -1;
  }

  template <class F>
  void set(F&& f) {
    for (int j = 1; j <= ny; ++j)
      for (int i = 1; i <= nx; ++i) Z(i, j) = f(i, j);
  }

  DirectionInput input(bool useDomain = true) const {
    return DirectionInput{useDomain, &Domain, &Z, &Y, &cDepth, w, nx, ny};
  }
  DirectionOutput output() { return DirectionOutput{&Direct, &s0, 0, false}; }
};

}  // namespace landrix::testing
