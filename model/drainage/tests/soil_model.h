// A small model for the soil tests: grids of nx by ny with the window 2..nx-1 by 2..ny-1
// active, the per-run holders over the window and unallocated bedrock holders.
#pragma once

#include <cstdint>

#include "areas.h"
#include "diranal.h"
#include "model_test.h"
#include "soilanal.h"

namespace landrix::testing {

struct SoilModel : testkit::SupportSession {
  ModelGrids g;
  Window w;
  ParameterBlock p;
  Grid<double> SoilZ;
  FixedPoints fixed;
  support::DoubleHolder2D erosion, Sim_SM;
  BedrockHolders bedrock;
  bool useDomain = true;

  SoilModel(int nx, int ny) : SupportSession(""), w{2, nx - 1, 2, ny - 1} {
    ResetSoilFirstCallFlags();
    g.nx = nx;
    g.ny = ny;
    for (Grid<double>* a : {&g.Z, &g.SoilDepth, &g.Area, &g.s0, &g.Sed, &SoilZ}) *a = Grid<double>(nx, ny);
    g.Domain = Grid<std::int32_t>(nx, ny);
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) g.Domain(i, j) = -1;
    erosion.allocate(w.i1, w.i2, w.j1, w.j2);
    Sim_SM.allocate(w.i1, w.i2, w.j1, w.j2);
  }
  ~SoilModel() { ResetSoilFirstCallFlags(); }

  void Run(int mode, double dt = 1.0) {
    p.i(pn::ModeSoil) = mode;
    LANDRIX_SOILANAL(g, g.Sed, SoilZ, useDomain, dt, w, p, erosion, fixed, Sim_SM, bedrock);
  }

  // Steepest descent on a surface held over the window and its ring; its interior count.
  std::int32_t Directions(const support::DoubleHolder2D& z, support::IntHolder2D& dir,
                          support::DoubleHolder2D& slope) const {
    dir.allocate(w.i1, w.i2, w.j1, w.j2);
    slope.allocate(w.i1, w.i2, w.j1, w.j2);
    DirectionInput in{useDomain, &g.Domain, &z, nullptr, nullptr, w, g.nx, g.ny};
    DirectionOutput out{&dir, &slope, 0, false};
    SteepestDescentD8(in, out);
    return out.PitCount;
  }
};

}  // namespace landrix::testing
