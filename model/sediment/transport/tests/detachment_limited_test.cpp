#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "sedanal.h"
#include "sedanal_get.h"
#include "solver_rig.h"

namespace landrix {
namespace {

using testing::SolverRig;

// (4,3) has three donors: (4,2) from the south, (3,3) (fed by (2,3)) from the west and
// (5,3) (fed by (6,3)) from the east; it drains into (4,4), which keeps its flow.
struct ThreeDonorRig : SolverRig {
  support::DoubleHolder2D PQs, AQs, PD, AD;
  ThreeDonorRig() {
    g.Direct(4, 2) = kDirNorth;
    g.Direct(2, 3) = kDirEast;
    g.Direct(3, 3) = kDirEast;
    g.Direct(6, 3) = kDirWest;
    g.Direct(5, 3) = kDirWest;
    g.Direct(4, 3) = kDirNorth;
    for (support::DoubleHolder2D* h : {&PQs, &AQs, &PD, &AD}) h->allocate(w.i1, w.i2, w.j1, w.j2);
  }
};

TEST(DrainageOrder, AccumulatesEachNodeOnceAfterAllItsDonors) {
  ThreeDonorRig r;
  double bit = 1.0;
  for (int j = r.w.j1; j <= r.w.j2; ++j)
    for (int i = r.w.i1; i <= r.w.i2; ++i, bit *= 2.0) r.PD(i, j) = bit;
  AccumulatePotentialFlux(r.PQs, r.PD, r.g.Direct, r.g.Domain, r.w);
  const double upstream43 = r.PD(4, 3) + r.PD(4, 2) + r.PD(3, 3) + r.PD(2, 3) + r.PD(5, 3) + r.PD(6, 3);
  EXPECT_EQ(r.PQs(4, 3), upstream43);
  EXPECT_EQ(r.PQs(4, 4), r.PD(4, 4) + upstream43);
  EXPECT_EQ(r.PQs(3, 3), r.PD(3, 3) + r.PD(2, 3));
  EXPECT_EQ(r.PQs(2, 3), r.PD(2, 3));
  EXPECT_EQ(r.PQs(6, 4), r.PD(6, 4));
}

TEST(DrainageOrder, CapacityTestedWhenTheLastDonorArrives) {
  ThreeDonorRig r;
  for (int j = r.w.j1; j <= r.w.j2; ++j)
    for (int i = r.w.i1; i <= r.w.i2; ++i) r.PQs(i, j) = 100.0;
  r.Erode_b1.fill(1.0);
  for (auto [i, j] : {std::pair{4, 2}, {2, 3}, {3, 3}, {5, 3}, {6, 3}}) r.PD(i, j) = 0.25;
  r.PD(4, 3) = 0.125;
  r.PQs(4, 3) = 0.25;
  LimitActualFlux(r.AQs, r.PQs, r.AD, r.PD, r.g.Direct, r.g.Domain, 1.0, r.Erode_b1, r.w);
  // Arrivals 0.25 (waiting), 0.5 (waiting), 0.5 (last): 1.375 against a capacity of 0.25.
  EXPECT_EQ(r.AQs(4, 3), 0.25);
  EXPECT_EQ(r.AD(4, 3), 0.25 + (0.125 - 1.375));
  EXPECT_EQ(r.AQs(3, 3), 0.5);
  EXPECT_EQ(r.AD(3, 3), 0.25);
  EXPECT_EQ(r.AQs(4, 4), 0.25);
  EXPECT_EQ(r.AD(4, 4), 0.0);
}

TEST(LimitActualFlux, ScalingDepositionAndExcess) {
  // A chain (2,3) -> (3,3) -> (4,3) -> (5,3), which keeps its flow.
  SolverRig r;
  support::DoubleHolder2D PQs, AQs, PD, AD;
  for (support::DoubleHolder2D* h : {&PQs, &AQs, &PD, &AD}) h->allocate(r.w.i1, r.w.i2, r.w.j1, r.w.j2);
  for (int i = 2; i <= 4; ++i) r.g.Direct(i, 3) = kDirEast;
  r.Erode_b1.fill(2.0);
  r.Erode_b1(2, 3) = 0.5;  // a quarter of MaxB1
  PD(2, 3) = 1.0;
  PD(3, 3) = -0.125;       // deposition: unscaled, no flux of its own
  PD(4, 3) = 0.5;
  PQs(2, 3) = 0.0;         // a source is not tested against its capacity
  PQs(3, 3) = 0.5;
  PQs(4, 3) = 0.5;
  PQs(5, 3) = 8.0;
  LimitActualFlux(AQs, PQs, AD, PD, r.g.Direct, r.g.Domain, 2.0, r.Erode_b1, r.w);
  EXPECT_EQ(PD(2, 3), 0.25);
  EXPECT_EQ(AD(2, 3), 0.25);
  EXPECT_EQ(AQs(2, 3), 0.25);
  EXPECT_EQ(PD(3, 3), -0.125);
  EXPECT_EQ(AD(3, 3), 0.0) << "nothing to deposit while the capacity holds";
  EXPECT_EQ(AQs(3, 3), 0.25) << "passes on what arrives while the capacity holds";
  EXPECT_EQ(AQs(4, 3), 0.5) << "0.75 arrives: capped at PotentialQs";
  EXPECT_EQ(AD(4, 3), 0.5 + (0.5 - 0.75)) << "the excess is deposited";
  EXPECT_EQ(AQs(5, 3), 0.5);
}

TEST(LimitActualFlux, DepositingNodeDepositsExactlyTheExcess) {
  // (2,3) -> (3,3) -> (4,3): the depositing middle node receives 0.75 against a capacity
  // of 0.5, so it deposits 0.25 and passes on 0.5: what leaves each node is what arrives
  // plus what it detaches.
  SolverRig r;
  support::DoubleHolder2D PQs, AQs, PD, AD;
  for (support::DoubleHolder2D* h : {&PQs, &AQs, &PD, &AD}) h->allocate(r.w.i1, r.w.i2, r.w.j1, r.w.j2);
  r.g.Direct(2, 3) = r.g.Direct(3, 3) = kDirEast;
  r.Erode_b1.fill(1.0);
  PD(2, 3) = 0.75;
  PD(3, 3) = -0.125;
  PQs(2, 3) = 0.75;
  PQs(3, 3) = 0.5;
  PQs(4, 3) = 8.0;
  LimitActualFlux(AQs, PQs, AD, PD, r.g.Direct, r.g.Domain, 1.0, r.Erode_b1, r.w);
  EXPECT_EQ(AQs(3, 3), 0.5);
  EXPECT_EQ(AD(3, 3), -0.25);
  EXPECT_EQ(AQs(3, 3), AQs(2, 3) + AD(3, 3));
  EXPECT_EQ(AQs(4, 3), 0.5);
}

// Row 3 drains east into the outlet (6,3); b1 0.5 everywhere, n1 1, slope 0.1 and
// discharge growing downstream, so that every chain node erodes.
struct DetachmentRig : SolverRig {
  DetachmentRig() {
    Chain(1.0, {0.1, 0.1, 0.1, 0.1, 0.0}, {0.5, 0.5, 0.5, 0.5, 0.5}, {1.0, 2.0, 3.0, 4.0, 5.0});
    p.r(pn::BulkDen) = 2.0;
    Fix(6, 3);
    UpliftInc.fill(0.125);
  }
  void Run() { LANDRIX_SEDANAL8(stage, g.Dsed, g, Settings()); }
};

TEST(SedAnal8, UniformErodibilityGivesTheTransportLimitedAnswer) {
  DetachmentRig d, t;
  d.Run();
  SedSolver4(t.stage, t.g.Dsed, t.g, t.Settings(), t.layers);
  for (int i = 2; i <= 5; ++i) {
    EXPECT_LT(d.erosion(i, 3), 0.0) << i;
    EXPECT_EQ(d.erosion(i, 3), t.erosion(i, 3)) << i;
    EXPECT_EQ(d.Sed(i, 3), t.Sed(i, 3)) << i;
  }
  EXPECT_EQ(d.Sed(6, 3), 0.0);
  EXPECT_EQ(d.erosion(6, 3), 0.0);
  EXPECT_EQ(d.Sed(3, 2), 0.125);
  // The flux grids answer inquiries until the next stage.
  double v = -1.0;
  int status = -1;
  SEDANALGET(kSedFluxPotential, 6, 3, v, status);
  EXPECT_EQ(status, 0);
  EXPECT_GT(v, 0.0);
  EXPECT_EQ(v, SedimentState().PotentialQs(6, 3));
  SEDANALGET(kSedFluxActual, 6, 3, v, status);
  EXPECT_EQ(v, SedimentState().ActualQs(6, 3));
}

TEST(SedAnal8, LessErodibleNodeDetachesItsShare) {
  DetachmentRig quarter, uniform;
  quarter.Erode_b1(2, 3) = 0.125;  // MaxB1 / 4 at the source
  quarter.Run();
  uniform.Run();
  // The transport-limited change still uses MaxB1 everywhere; only the detachment shrinks.
  EXPECT_EQ(quarter.erosion(2, 3), -(uniform.erosion(2, 3) * -2.0 * 0.125 / 0.5) / 2.0);
}

TEST(SedAnal8, PitKeepsWhatReachesIt) {
  // Without the outlet (6,3) is a pit: all that the chain detaches is laid down there.
  DetachmentRig r;
  r.fixed.NFixed = 0;
  r.UpliftInc.fill(0.0);
  r.Run();
  double sum = 0.0, eroded = 0.0;
  for (int i = 2; i <= 6; ++i) {
    sum += r.erosion(i, 3);
    if (r.erosion(i, 3) < 0.0) eroded -= r.erosion(i, 3);
  }
  EXPECT_GT(r.erosion(6, 3), 0.0);
  EXPECT_GT(eroded, 0.0);
  EXPECT_NEAR(sum, 0.0, 1e-15 * eroded);
}

TEST(SedAnal8, EmptyWindowAndNoOutlets) {
  DetachmentRig r;
  r.fixed.NFixed = 0;
  r.w = Window{4, 3, 2, 4};
  r.Sed(4, 3) = 7.0;
  r.aggrade = {0.5};
  r.aggradeX = {4};
  r.aggradeY = {3};
  r.p.i(pn::ModeSolver) = 8;
  SedSolverDispatch(r.stage, r.totals, r.g, r.regions, r.Settings(), r.layers);
  EXPECT_EQ(r.Sed(3, 3), 0.0);
  EXPECT_EQ(r.Sed(4, 3), 0.5 * r.stage.dt) << "the aggradation points still apply, as the stage's share of their rate";
  EXPECT_EQ(r.Sed(6, 3), 0.0);
}

}  // namespace
}  // namespace landrix
