#include <gtest/gtest.h>

#include <cmath>

#include "solver_rig.h"

namespace landrix {
namespace {

using testing::SolverRig;

// Node (3,3) with slope S drains east to (4,3); the change there is the flux it receives.
struct CapacityRig : SolverRig {
  CapacityRig() {
    p.r(pn::dZ) = 2.0;
    p.r(pn::dZn) = 1.0;
    g.Direct(3, 3) = kDirEast;
  }
  double FluxFrom33(double S) {
    g.s0(3, 3) = S;
    SedCapacityTerm(g.dZdX2, g, 1.0, w, flags, p);
    EXPECT_EQ(g.dZdX2(3, 3), -g.dZdX2(4, 3));
    return g.dZdX2(4, 3);
  }
};

TEST(SedCapacityTerm, FluxForms) {
  {
    CapacityRig r;
    r.p.r(pn::dZn) = 0.0;
    EXPECT_EQ(r.FluxFrom33(0.3), 2.0) << "dZn 0: q = dZ";
  }
  {
    CapacityRig r;
    EXPECT_EQ(r.FluxFrom33(0.3), 2.0 * 0.3) << "dZn 1: q = dZ S";
  }
  {
    CapacityRig r;
    r.p.r(pn::dZn) = 1.5;
    r.p.r(pn::s0max) = 0.4;
    r.flags.SlopeThresholdMode = true;
    EXPECT_EQ(r.FluxFrom33(0.3), 2.0 * std::pow(0.3, 1.5)) << "threshold form only with dZn 1";
  }
  {
    CapacityRig r;
    r.p.r(pn::s0max) = 0.4;
    r.flags.SlopeThresholdMode = true;
    EXPECT_NEAR(r.FluxFrom33(0.2), 2.0 * 0.2 * 2.0, 1e-15) << "S = s0max / 2 doubles q";
    EXPECT_EQ(r.FluxFrom33(0.4 - 0.0005), 2.0 * (0.4 - 0.0005) / double(0.001f)) << "gap below 0.001";
    EXPECT_EQ(r.FluxFrom33(0.9), 2.0 * 0.9 / double(0.001f)) << "beyond s0max";
  }
}

TEST(SedCapacityTerm, ModeSolver7KeepsDiffusionOutOfChannelsOnlyWithDZn1) {
  CapacityRig r;
  r.p.i(pn::ModeSolver) = 7;
  r.p.r(pn::OneOverAt) = 1.0;
  r.p.r(pn::b5) = 1.0;
  r.p.r(pn::b3) = 1.0;
  r.p.r(pn::m3) = 1.0;
  r.p.r(pn::m5) = 1.0;
  r.p.r(pn::n5) = 1.0;
  r.g.Area(3, 3) = 1.0;  // W = S
  EXPECT_EQ(r.FluxFrom33(0.3), 0.0);
  EXPECT_EQ(r.FluxFrom33(0.004), 2.0 * 0.004);
  r.p.r(pn::dZn) = 2.0;
  EXPECT_EQ(r.FluxFrom33(0.3), 2.0 * std::pow(0.3, 2.0));
}

TEST(SedCapacityTerm, NothingWithoutDiffusionWhateverDZn) {
  CapacityRig r;
  r.p.r(pn::dZ) = 0.0;
  r.p.r(pn::dZn) = 0.0;
  r.g.dZdX2.fill(7.0);
  r.g.s0.fill(0.3);
  SedCapacityTerm(r.g.dZdX2, r.g, 0.5, r.w, r.flags, r.p);
  for (int j = 1; j <= r.g.ny; ++j)
    for (int i = 1; i <= r.g.nx; ++i) EXPECT_EQ(r.g.dZdX2(i, j), r.w.i1 <= i && i <= r.w.i2 && r.w.j1 <= j && j <= r.w.j2 ? 0.0 : 7.0);
}

TEST(SedCapacityTerm, RoutingScaledByStageLength) {
  CapacityRig r;
  r.g.s0.fill(0.25);
  r.g.Direct(4, 3) = kDirEast;       // (3,3) -> (4,3) -> (5,3), a code-5 node
  r.g.Direct(6, 2) = kDirEast;       // into the ghost column, outside the window
  r.g.Domain(2, 2) = 0;              // inactive: passes nothing
  r.g.Direct(2, 2) = kDirNorth;
  SedCapacityTerm(r.g.dZdX2, r.g, 0.5, r.w, r.flags, r.p);
  const double q = 2.0 * 0.25;
  EXPECT_EQ(r.g.dZdX2(3, 3), -q * 0.5);
  EXPECT_EQ(r.g.dZdX2(4, 3), 0.0);
  EXPECT_EQ(r.g.dZdX2(5, 3), q * 0.5);  // its own q leaves and comes back
  EXPECT_EQ(r.g.dZdX2(2, 3), 0.0);
  EXPECT_EQ(r.g.dZdX2(7, 2), q) << "outside the window: kept as received, not scaled";
}

// Flux into the rows above and below, every window node scaled by dt once, whatever the
// grid held before; the nodes outside the window keep their values.
TEST(SedCapacityTerm, EveryRowClearedAndScaledOnce) {
  CapacityRig r;
  r.g.dZdX2.fill(7.0);
  r.g.s0.fill(0.25);
  r.g.Direct(3, 3) = kDirNone;
  r.g.Direct(4, 3) = kDirSouth;  // into the row below
  r.g.Direct(3, 2) = kDirNorth;  // into the row above
  r.g.Direct(5, 4) = kDirSouth;
  SedCapacityTerm(r.g.dZdX2, r.g, 0.5, r.w, r.flags, r.p);
  const double q = 2.0 * 0.25 * 0.5;
  for (int j = 1; j <= r.g.ny; ++j)
    for (int i = 1; i <= r.g.nx; ++i) {
      const bool inside = r.w.i1 <= i && i <= r.w.i2 && r.w.j1 <= j && j <= r.w.j2;
      double want = inside ? 0.0 : 7.0;
      if ((i == 4 && j == 3) || (i == 3 && j == 2)) want = -q;
      if ((i == 4 && j == 2) || (i == 3 && j == 3)) want = q;
      if (i == 5 && j == 4) want = -q;
      if (i == 5 && j == 3) want = q;
      EXPECT_EQ(r.g.dZdX2(i, j), want) << i << "," << j;
    }
}

TEST(SedCapacityTerm, DinfinitySplitsBetweenReceivers) {
  for (double weight : {0.25, -0.25}) {
    CapacityRig r;
    r.p.i(pn::ModeDir) = 8;
    r.g.DirectDinf(3, 3) = kDirNorthEast;
    r.g.DirWeights(3, 3) = weight;
    r.g.s0(3, 3) = 0.5;
    SedCapacityTerm(r.g.dZdX2, r.g, 1.0, r.w, r.flags, r.p);
    EXPECT_EQ(r.g.dZdX2(3, 3), -1.0);
    EXPECT_EQ(r.g.dZdX2(4, 3), 0.75);
    EXPECT_EQ(r.g.dZdX2(4, 4), 0.25);
  }
  CapacityRig r;
  r.p.i(pn::ModeDir) = 7;
  r.g.DirWeights(3, 3) = 0.25;  // no second receiver: the weight is not used
  r.g.s0(3, 3) = 0.5;
  SedCapacityTerm(r.g.dZdX2, r.g, 1.0, r.w, r.flags, r.p);
  EXPECT_EQ(r.g.dZdX2(4, 3), 1.0);
}

// A code that names no neighbour, including one a corrupt grid may hold, keeps the node's
// own flux: it leaves and comes back, and no other node changes.
TEST(SedCapacityTerm, CodesNamingNoNeighbourKeepTheirFlux) {
  for (const std::int32_t code : {5, 10, 15, 99, -1}) {
    CapacityRig r;
    r.g.Direct(3, 3) = code;
    r.g.s0(3, 3) = 0.25;
    SedCapacityTerm(r.g.dZdX2, r.g, 0.5, r.w, r.flags, r.p);
    for (int j = 1; j <= r.g.ny; ++j)
      for (int i = 1; i <= r.g.nx; ++i) EXPECT_EQ(r.g.dZdX2(i, j), 0.0) << code << " at " << i << "," << j;
  }
}

}  // namespace
}  // namespace landrix
