#include <gtest/gtest.h>

#include <functional>

#include "solver_rig.h"

namespace landrix {
namespace {

using testing::SolverRig;

// A window where every node drains somewhere, with fractional and whole-number discharges,
// and m1, n1 not 1 (pow of every kind is taken).
void Field(SolverRig& r) {
  const std::int32_t codes[] = {kDirEast, kDirNorth, kDirSouth, kDirWest, kDirNorthEast, kDirSouthWest, kDirNone};
  r.p.r(pn::m1) = 0.7;
  r.p.r(pn::n1) = 1.3;
  r.p.r(pn::dZ) = 1.0;
  r.UpliftInc.fill(0.01);
  int k = 0;
  for (int j = r.w.j1; j <= r.w.j2; ++j)
    for (int i = r.w.i1; i <= r.w.i2; ++i, ++k) {
      r.g.Direct(i, j) = codes[k % 7];
      r.g.s0(i, j) = 0.01 * (k % 5 + 1);
      r.g.Area(i, j) = 1.0 + k % 4;
      r.g.Discharge(i, j) = k % 3 == 0 ? 2.5 + k : 1.0 + k;
      r.g.dZdX2(i, j) = 0.001 * k;
      r.Erode_b1(i, j) = 0.01 * (1 + k % 2);
    }
  r.g.Erode_m1.fill(r.p.r(pn::m1));
  r.g.Erode_n1.fill(r.p.r(pn::n1));
}

// Without the exponent grids every node takes the parameters' m1 and n1: the same bits as
// grids holding them, for each solver that reads them and for both grid layouts.
TEST(ErosionExponents, OneValueEachGivesTheBitsOfGridsHoldingIt) {
  const std::function<void(SolverRig&)> solvers[] = {
      [](SolverRig& r) { SedSolver4(r.stage, r.g.Dsed, r.g, r.Settings(), r.layers); },
      [](SolverRig& r) { LANDRIX_SEDANAL8(r.stage, r.g.Dsed, r.g, r.Settings()); },
  };
  for (const auto& solve : solvers)
    for (const bool ringed : {false, true}) {
      SolverRig grids, values;
      for (SolverRig* r : {&grids, &values}) {
        Field(*r);
        if (!ringed) continue;
        // Erodibility in a grid of its own layout sends the solver down its per-node path.
        Grid<double> copy;
        ASSERT_TRUE(copy.allocate(0, r->g.nx + 1, 0, r->g.ny + 1));
        for (int j = 1; j <= r->g.ny; ++j)
          for (int i = 1; i <= r->g.nx; ++i) copy(i, j) = r->Erode_b1(i, j);
        r->Erode_b1 = std::move(copy);
      }
      values.g.Erode_m1.release();
      values.g.Erode_n1.release();
      solve(grids);
      solve(values);
      for (int j = grids.w.j1; j <= grids.w.j2; ++j)
        for (int i = grids.w.i1; i <= grids.w.i2; ++i) {
          EXPECT_EQ(values.Sed(i, j), grids.Sed(i, j)) << i << "," << j << " ringed " << ringed;
          EXPECT_EQ(values.g.Dsed(i, j), grids.g.Dsed(i, j)) << i << "," << j << " ringed " << ringed;
        }
    }
}

}  // namespace
}  // namespace landrix
