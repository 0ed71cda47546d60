#include <gtest/gtest.h>

#include <cmath>

#include "sedanal.h"
#include "solver_rig.h"

namespace landrix {
namespace {

using testing::SolverRig;

// Row 3 drains east from (2,3) to (6,3), with n1 = 1 and m1 = 1: Qp = b1 Discharge S and
// Jb = b1 w Discharge.
struct ChainRig : SolverRig {
  ChainRig() {
    Chain(1.0, {0.1, 0.2, 0.3, 0.4, 0.0}, {1.0, 1.0, 1.0, 1.0, 1.0}, {1.0, 2.0, 3.0, 4.0, 5.0});
    p.r(pn::BulkDen) = 2.0;
    p.r(pn::dZ) = 1.0;
    const double diffusion[] = {0.02, 0.03, 0.04, 0.05, 0.06};
    for (int i = 2; i <= 6; ++i) g.dZdX2(i, 3) = diffusion[i - 2];
  }
  void Run(double threshold = 0.0) { SedSolver4(stage, g.Dsed, g, Settings(threshold), layers); }
  // The solver as a stage runs it: the region accounting follows.
  void Dispatch() { SedSolverDispatch(stage, totals, g, regions, Settings(), layers); }
  double Qp(int i) const { return Erode_b1(i, 3) * (std::pow(g.Discharge(i, 3), 1.0) * std::pow(g.s0(i, 3), 1.0)); }
};

TEST(SedSolver4, RoutesRowByRowAndUpdatesImplicitly) {
  ChainRig r;
  r.UpliftInc.fill(0.001);
  r.Run();
  // (4,3) receives from (3,3) after losing its own flux in the same row.
  const double S4 = 0.0 - r.Qp(4) + r.Qp(3);
  EXPECT_EQ(r.g.Dsed(4, 3), 3.0 + 2.0);
  const double dz4 = LocalImplicitUpdate(S4, 5.0, 1.0, 0.5, 4.0) / 2.0 + 0.04;
  EXPECT_EQ(r.Sed(4, 3), dz4 + 0.001);
  EXPECT_EQ(r.erosion(4, 3), dz4);
  // The source only loses; the code-5 node at the end passes its own flux to itself, so
  // its Jb enters its Dsed twice.
  EXPECT_EQ(r.g.Dsed(2, 3), 1.0);
  EXPECT_EQ(r.g.Dsed(6, 3), 5.0 * kRingDiagonalWidth + 4.0 + 5.0 * kRingDiagonalWidth);
  EXPECT_EQ(r.Sed(6, 3), LocalImplicitUpdate(r.Qp(5), r.g.Dsed(6, 3), 1.0, 0.5, 4.0) / 2.0 + 0.06 + 0.001);
  // OutletYield and NetChange are not this solver's.
  EXPECT_EQ(r.totals.OutletYield, 0.0);
  EXPECT_EQ(r.totals.NetChange, 0.0);
}

// Every window node drains somewhere, into the rows above and below as well, with whole-
// number and fractional discharges, and the parameters' m1 at some nodes only. The
// solver reads the same values however its grids are laid out.
TEST(SedSolver4, ResultsDoNotDependOnTheGridLayout) {
  const std::int32_t codes[] = {kDirEast,      kDirNorth,     kDirSouth,     kDirWest,      kDirNorthEast,
                                kDirSouthWest, kDirNorthWest, kDirSouthEast, kDirNone,      kDirEast};
  const auto field = [&](SolverRig& r) {
    r.p.r(pn::dZ) = 1.0;
    r.p.r(pn::BulkDen) = 1.5;
    r.UpliftInc.fill(0.01);
    int k = 0;
    for (int j = r.w.j1; j <= r.w.j2; ++j)
      for (int i = r.w.i1; i <= r.w.i2; ++i, ++k) {
        r.g.Direct(i, j) = codes[k % 10];
        r.g.s0(i, j) = 0.01 * (k % 7 + 1);
        r.g.Area(i, j) = 1.0 + k % 5;
        r.g.Discharge(i, j) = k % 3 == 0 ? 2.5 + k : 1.0 + k;
        r.g.Erode_m1(i, j) = k % 4 == 0 ? 1.2 : r.p.r(pn::m1);
        r.g.Erode_n1(i, j) = k % 6 == 0 ? 1.0 : r.p.r(pn::n1);
        r.g.dZdX2(i, j) = 0.001 * k;
        r.Erode_b1(i, j) = 0.01 * (1 + k % 2);
      }
  };
  SolverRig shared;
  field(shared);
  SedSolver4(shared.stage, shared.g.Dsed, shared.g, shared.Settings(), shared.layers);

  // The same values in grids with a ghost ring.
  SolverRig ringed;
  field(ringed);
  for (Grid<double>* a : {&ringed.Erode_b1, &ringed.g.Dsed}) {
    Grid<double> copy;
    ASSERT_TRUE(copy.allocate(0, ringed.g.nx + 1, 0, ringed.g.ny + 1));
    copy.fill(0.0);
    for (int j = 1; j <= ringed.g.ny; ++j)
      for (int i = 1; i <= ringed.g.nx; ++i) copy(i, j) = (*a)(i, j);
    *a = std::move(copy);
  }
  SedSolver4(ringed.stage, ringed.g.Dsed, ringed.g, ringed.Settings(), ringed.layers);

  for (int j = shared.w.j1; j <= shared.w.j2; ++j)
    for (int i = shared.w.i1; i <= shared.w.i2; ++i) {
      EXPECT_EQ(ringed.Sed(i, j), shared.Sed(i, j)) << i << "," << j;
      EXPECT_EQ(ringed.g.Dsed(i, j), shared.g.Dsed(i, j)) << i << "," << j;
      EXPECT_EQ(ringed.erosion(i, j), shared.erosion(i, j)) << i << "," << j;
    }
}

TEST(SedSolver4, SpecialNodes) {
  ChainRig r;
  r.g.Area(3, 3) = 1.0;         // explicit change
  r.Erode_b1(5, 3) = 0.0;       // no derivative at all...
  r.Erode_b1(4, 3) = 1e-3;      // ...and a capacity below the threshold
  r.Fix(6, 3);
  r.UpliftInc.fill(0.5);
  const double threshold = 0.01;
  r.Run(threshold);
  EXPECT_EQ(r.Sed(3, 3), (0.0 - (r.Qp(3) - threshold) + (r.Qp(2) - threshold)) * 0.5 / 2.0 + 0.03 + 0.5);
  // Below the threshold: no flux leaves, yet its Jb counts here and downstream.
  EXPECT_EQ(r.g.Dsed(4, 3), 1e-3 * 3.0 + 2.0);
  EXPECT_EQ(r.g.Dsed(5, 3), 0.0 + 1e-3 * 3.0);
  // Dsed 0 and Area not 1: only the diffusion term (and uplift).
  ChainRig q;
  q.Erode_b1(5, 3) = 0.0;
  q.Erode_b1(4, 3) = 0.0;
  q.UpliftInc.fill(0.5);
  q.Run();
  EXPECT_EQ(q.Sed(5, 3), 0.05 + 0.5);
  // An outlet ends with 0, whatever uplift and diffusion give it, and records no change.
  EXPECT_EQ(r.Sed(6, 3), 0.0);
  EXPECT_EQ(r.erosion(6, 3), 0.0);
}

TEST(SedSolver4, UpliftOnlyAtDomainNodesWhateverUseDomain) {
  ChainRig r;
  r.flags.UseDomain = false;
  r.g.Domain(2, 2) = 0;
  r.UpliftInc.fill(0.25);
  r.Sed(2, 2) = 9.0;
  r.Run();
  EXPECT_EQ(r.Sed(2, 2), 0.0) << "cleared and computed as a node of the set, but not uplifted";
  EXPECT_EQ(r.Sed(3, 2), 0.25);
}

TEST(SedSolver4, RegionAccountingAndAggradation) {
  ChainRig r;
  r.UpliftInc.fill(0.125);
  r.regions.RegionCount = 3;
  r.regions.RegionSlot[3] = 2;
  r.regions.RegionSlot[12] = 3;
  r.regions.RegionSediment[1] = 1.0;
  r.g.Region(2, 2) = 3;
  r.g.Region(3, 2) = 12;
  r.g.Region(7, 1) = 3;     // outside the window: not counted
  r.g.Domain(4, 2) = 0;     // regions count every window node, mask or not
  r.g.Region(4, 2) = 3;
  // An aggradation point replaces the change, at an outlet or outside the domain too,
  // before the accounting. Its value is a yearly rate: the stage takes its dt's share.
  r.Fix(5, 4);
  r.stage.dt = 0.25;
  r.aggrade = {0.3, 0.7, 0.9, 0.4};
  r.aggradeX = {5, 4, 1, 6};
  r.aggradeY = {4, 2, 1, 2};
  r.g.Domain(6, 2) = 0;     // masked: its surface takes no change, so it records none
  r.g.Region(5, 4) = 12;
  r.Dispatch();
  EXPECT_EQ(r.Sed(2, 2), 0.0);
  EXPECT_EQ(r.Sed(4, 2), 0.0);
  EXPECT_EQ(r.erosion(2, 2), 0.0) << "a held node records no change";
  EXPECT_EQ(r.erosion(4, 2), 0.0);
  EXPECT_EQ(r.Sed(3, 2), 0.125) << "region above 10 keeps its change";
  EXPECT_EQ(r.Sed(5, 4), 0.3 * 0.25);
  EXPECT_EQ(r.erosion(5, 4), 0.3 * 0.25) << "the aggradation is the change the surface takes";
  EXPECT_EQ(r.Sed(6, 2), 0.4 * 0.25);
  EXPECT_EQ(r.erosion(6, 2), 0.0);
  EXPECT_EQ(r.Sed(1, 1), 0.9 * 0.25) << "outside the domain and the window";
  EXPECT_EQ(r.regions.RegionSediment[1], 1.0 + 0.125 + 0.7 * 0.25);
  EXPECT_EQ(r.regions.RegionSediment[2], 0.125 + 0.3 * 0.25);
  EXPECT_EQ(r.Sed(2, 4), 0.125) << "no region: kept, not counted";
  // Without regions nothing is counted or cleared.
  ChainRig q;
  q.g.Region(2, 2) = 3;
  q.regions.RegionSlot[3] = 1;
  q.UpliftInc.fill(0.125);
  q.Dispatch();
  EXPECT_EQ(q.Sed(2, 2), 0.125);
  EXPECT_EQ(q.regions.RegionSediment[0], 0.0);
}

TEST(SedSolver4, DetachmentScalesTheFluvialChange) {
  ChainRig full, half;
  half.layers.detachment = true;
  half.layers.factor = 0.5;
  full.Run();
  half.Run();
  EXPECT_EQ(half.layers.sedimentTermCalls, 1);
  EXPECT_EQ(full.layers.sedimentTermCalls, 0);
  const double fluvial = LocalImplicitUpdate(0.0 - half.Qp(4) + half.Qp(3), 5.0, 1.0, 0.5, 4.0) / 2.0;
  EXPECT_EQ(half.Sed(4, 3), fluvial * 0.5 + 0.04);
  EXPECT_EQ(half.erosion(4, 3), half.Sed(4, 3));
  EXPECT_EQ(half.potErosion(4, 3), full.Sed(4, 3));
  EXPECT_EQ(full.potErosion(4, 3), 0.0);
}

TEST(SedSolver4, SecondFluvialProcessInChannels) {
  ChainRig one, two;
  for (ChainRig* r : {&one, &two}) {
    r->p.r(pn::b1) = 0.004;
    r->p.r(pn::b1_2) = 0.002;
    r->p.r(pn::m1_2) = 2.0;
    r->p.r(pn::YHold) = 0.5;
    r->g.Y(3, 3) = 1.0;  // a channel
  }
  two.flags.TwoFluvialProcesses = true;
  one.Run();
  two.Run();
  EXPECT_EQ(one.g.Dsed(3, 3), 2.0 + 1.0);
  EXPECT_EQ(two.g.Dsed(3, 3), 0.5 * std::pow(2.0, 2.0) + 1.0) << "channel: ratio * Discharge^m1(2)";
  EXPECT_EQ(two.g.Dsed(4, 3), 3.0 + 0.5 * std::pow(2.0, 2.0)) << "hillslope node keeps Discharge^m1";
}

TEST(SedSolver4Dinf, SplitsFluxesAndReportsTotals) {
  SolverRig r;
  r.p.r(pn::n1) = 2.0;
  r.p.r(pn::BulkDen) = 1.0;
  r.p.r(pn::dZ) = 1.0;
  r.g.Direct(3, 3) = kDirEast;
  r.g.DirectDinf(3, 3) = kDirNorthEast;
  r.g.DirWeights(3, 3) = -0.25;
  r.g.s0(3, 3) = 0.5;
  r.g.DischargeM1(3, 3) = 2.0;
  r.g.Discharge(3, 3) = 1e6;  // not read
  r.Erode_b1(3, 3) = 1.0;
  r.g.dZdX2(4, 3) = 0.01;
  r.g.dZdX2(4, 4) = 0.02;
  r.Sed(1, 1) = 5.0;          // outside the domain: kept
  r.g.Dsed(1, 1) = 5.0;
  r.UpliftInc.fill(0.1);
  r.Fix(4, 4);
  r.Fix(4, 3);
  r.aggrade = {9.0};
  r.aggradeX = {3};
  r.aggradeY = {3};
  SedSolver4Dinf(r.stage, r.g.Dsed, r.totals, r.g, r.Settings());
  const double Qp = 2.0 * std::pow(0.5, 2.0);
  const double Jb = 2.0 * 1.0 * Qp / 0.5;
  EXPECT_EQ(r.g.Dsed(4, 3), 0.75 * Jb);
  EXPECT_EQ(r.g.Dsed(4, 4), 0.25 * Jb);
  EXPECT_EQ(r.totals.OutletYield, (0.25 * Qp * 0.5 + 0.02) + (0.75 * Qp * 0.5 + 0.01)) << "both outlets";
  EXPECT_EQ(r.Sed(4, 3), 0.0);
  EXPECT_EQ(r.Sed(4, 4), 0.0);
  EXPECT_EQ(r.Sed(1, 1), 5.0);
  EXPECT_EQ(r.g.Dsed(1, 1), 5.0);
  const double dz3 = LocalImplicitUpdate(-Qp, Jb, 2.0, 0.5, 4.0);
  EXPECT_EQ(r.Sed(3, 3), dz3 + 0.1) << "no aggradation in this solver";
  EXPECT_EQ(r.erosion(3, 3), dz3);
  // NetChange sums the change without uplift in node order, outlets included with the
  // diffusion that leaves through them; their surface is held, so they record no change.
  double net = 0.0;
  for (int j = r.w.j1; j <= r.w.j2; ++j)
    for (int i = r.w.i1; i <= r.w.i2; ++i) net += i == 4 && j >= 3 ? r.g.dZdX2(i, j) : r.erosion(i, j);
  EXPECT_EQ(r.totals.NetChange, net);
  EXPECT_EQ(r.erosion(4, 3), 0.0);
  EXPECT_EQ(r.erosion(4, 4), 0.0);
}

}  // namespace
}  // namespace landrix
