/*
 * Tests of sediment solvers 1, 3, 6, 7 and 7 under D-infinity on two small rigs built on
 * SolverRig: TwoOutletRig has two donors that each pass flux into a held outlet, and ChannelRig
 * puts one node below and one above the channel threshold. Each test builds fresh rigs, runs one
 * solver or a run of stages, and compares Sed, Dsed, erosion, totals and console text with values
 * worked out by hand. The once-per-run warning of solver 1 is only written again after
 * ResetSedimentFirstCallFlags, so its test calls that between runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "solver_rig.h"

namespace landrix {
namespace {

using testing::SolverRig;

// Two outlets: (5,3) drains into (6,3) and (3,4) into (2,4), each sending exactly 1.0
// (b1 1, s0 0.5, area term 2, n1 1); dt 0.5.
struct TwoOutletRig : SolverRig {
  TwoOutletRig() {
    // Only the fourth s0 entry is nonzero, so (5,3) is the row's only node with a slope.
    Chain(1.0, {0.0, 0.0, 0.0, 0.5, 0.0}, {1.0, 1.0, 1.0, 1.0, 1.0}, {2.0, 2.0, 2.0, 2.0, 2.0});
    g.Direct(3, 4) = kDirWest;
    g.s0(3, 4) = 0.5;
    Erode_b1(3, 4) = 1.0;
    g.DischargeM1(3, 4) = 2.0;
    p.r(pn::dZ) = 1.0;
    // The diffusion terms at the two outlets leave through them and are counted in OutletYield.
    g.dZdX2(6, 3) = 0.25;
    g.dZdX2(2, 4) = 0.125;
    Fix(6, 3);
    Fix(-2, 4);
  }
};

TEST(SedSolver1, EverySolverSumsItsOutlets) {
  TwoOutletRig one, three, seven, sevenDinf;
  // With the domain mask off solver 1 writes no warning (checked at the end).
  one.flags.UseDomain = false;
  SedSolver1(one.stage, one.totals, one.g, one.Settings());
  SedSolver3(three.stage, three.g.Dsed, three.totals, three.g, three.Settings());
  // Solver 7 ends the run if deterministic channels are on.
  for (TwoOutletRig* r : {&seven, &sevenDinf}) r->flags.DeterministicChannels = false;
  SedSolver7(seven.stage, seven.g.Dsed, seven.totals, seven.g, seven.Settings());
  SedSolver7Dinf(sevenDinf.stage, sevenDinf.g.Dsed, sevenDinf.totals, sevenDinf.g,
                 sevenDinf.Settings());
  // Each outlet yields its flux times dt plus its diffusion term: 0.75 + 0.625 = 1.375.
  const double both = (1.0 * 0.5 + 0.25) + (1.0 * 0.5 + 0.125);
  for (const TwoOutletRig* r : {&one, &three, &seven, &sevenDinf}) EXPECT_EQ(r->totals.OutletYield, both);
  // Explicit change of the donor: Sed * dt / BulkDen.
  EXPECT_EQ(one.Sed(5, 3), -1.0 * 0.5);
  EXPECT_EQ(one.Sed(6, 3), 0.0);
  EXPECT_EQ(one.Sed(2, 4), 0.0);
  // Both donors lose 0.5, and both outlets add their diffusion term: -0.625 in all.
  EXPECT_EQ(one.totals.NetChange, -0.5 + 0.25 + 0.125 - 0.5);
  EXPECT_EQ(one.console, "") << "no warning without the domain mask";
}

TEST(SedSolver1, WarnsOncePerRunWithTheDomainMask) {
  TwoOutletRig r;
  const std::string warning = "  --- WARNING ---  ModeSolver=1 untested for Irregular Boundaries\n";
  SedSolver1(r.stage, r.totals, r.g, r.Settings());
  SedSolver1(r.stage, r.totals, r.g, r.Settings());
  EXPECT_EQ(r.console, warning);
  // Only this reset lets the second warning through.
  ResetSedimentFirstCallFlags();
  SedSolver1(r.stage, r.totals, r.g, r.Settings());
  EXPECT_EQ(r.console, warning + warning);
}

TEST(SedSolver3, BothFluvialProcessesAtEveryNode) {
  TwoOutletRig r;
  r.flags.TwoFluvialProcesses = true;
  r.p.r(pn::b1) = 0.004;
  r.p.r(pn::b1_2) = 0.002;
  // The ratio b1_2 / b1 = 0.5 weights this second area term of 4.0 into the node's derivative.
  r.AreaTerm2(5, 3) = 4.0;  // not a channel: still counted
  SedSolver3(r.stage, r.g.Dsed, r.totals, r.g, r.Settings());
  EXPECT_EQ(r.g.Dsed(5, 3), (2.0 + 0.5 * 4.0) + 2.0);
  // Qp = b1 times the combined area term 4.0 times s0^n1 = 0.5, giving 2.0; its Dsed of 6.0 then
  // enters the implicit update.
  const double Qp = 1.0 * ((2.0 + 0.5 * 4.0) * std::pow(0.5, 1.0));
  EXPECT_EQ(r.Sed(5, 3), LocalImplicitUpdate(-Qp, 6.0, 1.0, 0.5, 4.0));
}

TEST(SedSolver6, LosesLocallyAndAddsToWhatSedHolds) {
  TwoOutletRig r;
  // (4,2) is masked out, so its Sed of 3.0 must survive both stages.
  r.UpliftInc.fill(0.25);
  r.g.Domain(4, 2) = 0;
  r.Sed(4, 2) = 3.0;
  r.g.s0(6, 3) = 0.5;       // an outlet: held all the same
  SedSolver6(r.stage, r.g, r.Settings());
  // Flux 1.0 times dt 0.5 lost, uplift 0.25 gained.
  EXPECT_EQ(r.Sed(5, 3), 0.0 - 0.5 + 0.25);
  EXPECT_EQ(r.Sed(3, 3), 0.25);
  // A second stage adds to Sed instead of clearing it first.
  SedSolver6(r.stage, r.g, r.Settings());
  EXPECT_EQ(r.Sed(5, 3), (0.0 - 0.5 + 0.25) - 0.5 + 0.25);
  EXPECT_EQ(r.Sed(3, 3), 0.5);
  EXPECT_EQ(r.Sed(6, 3), 0.0);
  EXPECT_EQ(r.Sed(4, 2), 3.0);
  EXPECT_EQ(r.totals.OutletYield, 0.0);
  // The erosion holder keeps the last stage's loss, without uplift.
  EXPECT_EQ(r.erosion(5, 3), -0.5);
  EXPECT_EQ(r.erosion(3, 3), 0.0);
  EXPECT_EQ(r.erosion(6, 3), 0.0);
}

// W = Area * s0 with Area 4: (4,3) with s0 0.001 lies below the channel threshold and
// (5,3) with s0 0.5 above it.
struct ChannelRig : SolverRig {
  ChannelRig() {
    for (int k : {pn::OneOverAt, pn::b5, pn::b3, pn::m3, pn::m5, pn::n5}) p.r(k) = 1.0;
    Chain(1.0, {0.0, 0.0, 0.001, 0.5, 0.0}, {1.0, 1.0, 1.0, 1.0, 1.0}, {2.0, 2.0, 2.0, 2.0, 2.0});
    // Solver 7 refuses deterministic channels.
    flags.DeterministicChannels = false;
    p.r(pn::BulkDen) = 2.0;
    // dZ 0 would make q zero, yet the dZdX2 values set below are still added.
    p.r(pn::dZ) = 0.0;  // the diffusion term is added all the same
    g.dZdX2(4, 3) = 0.25;
    g.dZdX2(5, 3) = 0.125;
  }
};

TEST(SedSolver7, FluvialChangeInChannelsOnly) {
  ChannelRig r, two;
  two.flags.TwoFluvialProcesses = true;
  two.p.r(pn::b1_2) = two.p.r(pn::b1);
  two.AreaTerm2.fill(10.0);
  SedSolver7(r.stage, r.g.Dsed, r.totals, r.g, r.Settings());
  SedSolver7(two.stage, two.g.Dsed, two.totals, two.g, two.Settings());
  // Diffusion 0.25 divided by BulkDen 2.0.
  EXPECT_EQ(r.Sed(4, 3), 0.25 / 2.0) << "below the threshold: diffusion only";
  EXPECT_EQ(r.g.Dsed(5, 3), 2.0 + 2.0) << "n1 = 1: w DischargeM1, whatever the slope";
  // (5,3) loses b1 * 2 * 0.5 = 1.0 and gains 2 * 0.001 from (4,3).
  const double S5 = 0.0 - 1.0 * (2.0 * std::pow(0.5, 1.0)) + 1.0 * (2.0 * std::pow(0.001, 1.0));  // (4,3) still passes its flux
  EXPECT_EQ(r.Sed(5, 3), (LocalImplicitUpdate(S5, 4.0, 1.0, 0.5, 4.0) + 0.125) / 2.0);
  // AreaTerm2 filled with 10 gives the same result as no second process.
  EXPECT_EQ(two.Sed(5, 3), r.Sed(5, 3)) << "the second process adds nothing";
}

TEST(SedSolver7, RefusesDeterministicChannels) {
  for (bool dinf : {false, true}) {
    ChannelRig r;
    r.flags.DeterministicChannels = true;
    // Sed is filled so the refusal can be shown to leave it untouched.
    r.Sed.fill(3.0);
    EXPECT_THROW(dinf ? SedSolver7Dinf(r.stage, r.g.Dsed, r.totals, r.g, r.Settings())
                      : SedSolver7(r.stage, r.g.Dsed, r.totals, r.g, r.Settings()),
                 support::ProgramExit);
    EXPECT_NE(r.console.find(" --- ERROR ---  Error in SedAnal: Deterministic channels are not compatible with "
                             "ModeSolver=7"),
              std::string::npos)
        << r.console;
    EXPECT_EQ(r.Sed(4, 3), 3.0);
  }
}

TEST(SedSolver7Dinf, SplitsBetweenTheTwoReceivers) {
  ChannelRig r;
  r.g.Direct(3, 3) = kDirEast;
  r.g.DirectDinf(3, 3) = kDirNorthEast;
  // A weight of magnitude 0.3 goes to the D-infinity receiver (4,4) and 0.7 to (4,3); Jb = 2 gives
  // 1.4 and 0.6, with (4,3)'s own b1 of 0 adding nothing.
  r.g.DirWeights(3, 3) = -0.3;
  r.g.s0(3, 3) = 0.5;
  r.g.DischargeM1(3, 3) = 2.0;
  r.Erode_b1(3, 3) = 1.0;
  r.Erode_b1(4, 3) = 0.0;
  SedSolver7Dinf(r.stage, r.g.Dsed, r.totals, r.g, r.Settings());
  const double Jb = 1.0 * (1.0 * 2.0);
  EXPECT_EQ(r.g.Dsed(4, 3), 0.0 + (1.0 - 0.3) * Jb);
  EXPECT_EQ(r.g.Dsed(4, 4), 0.0 + 0.3 * Jb);
}

}  // namespace
}  // namespace landrix
