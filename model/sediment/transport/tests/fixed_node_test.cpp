#include <gtest/gtest.h>

#include <cmath>

#include "diranal.h"
#include "solver_rig.h"

namespace landrix {
namespace {

// D-infinity directions of a plane falling east and a little north, with the corner
// (2,2) held fixed: it passes neither diffusive flux nor fluvial derivative on.
TEST(FixedNodeUnderDinfinity, PassesNoSediment) {
  testing::SolverRig r;
  r.p.i(pn::ModeDir) = 8;
  for (int j = 1; j <= r.g.ny; ++j)
    for (int i = 1; i <= r.g.nx; ++i) r.g.Z(i, j) = 10.0 - i - 0.3 * j;
  r.Fix(2, 2);
  ResetDirectionFirstCallFlags();
  bool changed = false;
  std::int32_t pits = 0;
  LANDRIX_DIRANAL(r.g, r.w, true, r.fixed, r.p, changed, pits);
  const double a = std::fabs(r.g.DirWeights(2, 3));
  ASSERT_EQ(r.g.DirectDinf(2, 3), kDirNorthEast);

  r.p.r(pn::dZ) = 1.0;
  r.p.r(pn::dZn) = 0.0;  // every node passes q = dZ, whatever its slope
  SedCapacityTerm(r.g.dZdX2, r.g, 0.5, r.w, r.flags, r.p);
  EXPECT_EQ(r.g.dZdX2(2, 2), 0.0);
  EXPECT_EQ(r.g.dZdX2(3, 2), -0.5);
  EXPECT_EQ(r.g.dZdX2(3, 3), (-1.0 + (1.0 - a)) * 0.5);

  // With n1 = 1 every node has a derivative, the held corner included.
  r.p.r(pn::n1) = 1.0;
  r.g.DischargeM1.fill(1.0);
  r.Erode_b1.fill(1.0);
  SedSolver4Dinf(r.stage, r.g.Dsed, r.totals, r.g, r.Settings());
  EXPECT_EQ(r.g.Dsed(2, 2), kRingDiagonalWidth + kRingDiagonalWidth);
  EXPECT_EQ(r.g.Dsed(3, 2), 1.0);
  EXPECT_EQ(r.g.Dsed(3, 3), 1.0 + (1.0 - a) * 1.0);
}

}  // namespace
}  // namespace landrix
