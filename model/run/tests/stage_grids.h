// A small model for the numerical stage tests: every grid nx by ny filled with a value
// no routine writes, the window 2..nx-1 by 2..ny-1 active except where a test masks it.
#pragma once

#include <cstdint>

#include "model_state.h"

namespace landrix::testing {

inline constexpr double kUntouched = -777.0;

struct StageGrids {
  ModelGrids g;
  Window w;
  RunFlags flags;

  StageGrids(int nx, int ny) : w{2, nx - 1, 2, ny - 1} {
    g.nx = nx;
    g.ny = ny;
    for (Grid<double>* a : {&g.Z, &g.Y, &g.s0, &g.Area, &g.CIF, &g.Sed, &g.SoilDepth}) {
      *a = Grid<double>(nx, ny);
      a->fill(kUntouched);
    }
    g.Domain = Grid<std::int32_t>(nx, ny);
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) g.Domain(i, j) = -1;
  }
  // Each active node gets f(i, j).
  template <class F>
  void Set(Grid<double>& a, F f) {
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) a(i, j) = f(i, j);
  }
};

}  // namespace landrix::testing
