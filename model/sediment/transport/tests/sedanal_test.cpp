#include <gtest/gtest.h>

#include <string>

#include "process_state.h"
#include "sedanal.h"
#include "sedanal_get.h"
#include "solver_rig.h"

namespace landrix {
namespace {

// The layer store as the driver sees it: detachment off, no layers.
struct NoLayers : SedimentLayerAccess {
  bool DetachmentOn() const override { return false; }
  double TopLayerDetachment(int, int) const override { return 1.0; }
  void SedimentTerm(Grid<double>&, support::DoubleHolder2D&, const Grid<std::int32_t>&, const Grid<std::int32_t>&,
                    const Window&) const override {}
  double SurfaceLayerB1(int, int) const override { return 0.0; }
  double FlowLayerB1(int, int) const override { return 0.0; }
};

// A sloping surface draining east into an outlet column, run through the driver with the
// built-in process models (uplift, runoff and erosion in mode 0).
struct DriverRig : testing::SolverRig {
  InflowList inflow;
  bool DirChanged = true;
  NoLayers noLayers;

  DriverRig() {
    ResetProcessFirstCallFlags();
    for (int j = w.j1; j <= w.j2; ++j) {
      for (int i = w.i1; i <= w.i2; ++i) {
        g.Direct(i, j) = i < w.i2 ? kDirEast : kDirNone;
        g.s0(i, j) = i < w.i2 ? 0.1 : 0.0;
        g.Area(i, j) = i - 1.0;
      }
      Fix(w.i2, j);
    }
    p.r(pn::dZ) = 0.01;
    p.r(pn::SInit) = 0.001;
    p.r(pn::Notch) = 1.0;
  }
  void Run() { LANDRIX_SEDANAL(stage, totals, g, DirChanged, fixed, regions, inflow, flags, w, p, noLayers); }
  // Runs a stage that should end the run; the console then holds its message.
  bool Refused() {
    try {
      Run();
    } catch (const support::ProgramExit&) {
      return true;
    }
    return false;
  }
};

TEST(SedSolverDispatch, Refusals) {
  struct Case {
    int ModeSolver, ModeDir, ModeErode;
    const char* text;  // the level-1 refusal, or nullptr when a solver runs
  };
  const Case cases[] = {
      {1, 8, 3, " ModeSolver = 1 not implemented for Dinfinity"},
      {3, 7, 0, " ModeSolver = 3 not implemented for Dinfinity"},
      {6, 8, 3, " ModeSolver = 6 not implemented for Dinfinity"},
      {1, 0, 3, " ModeSolver = 1 not implemented for ModeErode=3"},
      {6, 0, 3, " ModeSolver = 6 not implemented for ModeErode=3"},
      {7, 7, 3, " ModeSolver = 7 not implemented for ModeErode=3"},
      {2, 0, 0, " ModeSolver = 2 not implemented"},
      {5, 0, 0, " ModeSolver = 5 not implemented"},
      {-4, 0, 0, " ModeSolver = -4 not implemented"},
      {4, 8, 3, nullptr},
      {8, 8, 3, nullptr},
      {3, 0, 23, nullptr},
  };
  for (const Case& c : cases) {
    DriverRig r;
    r.p.i(pn::ModeSolver) = c.ModeSolver;
    r.p.i(pn::ModeDir) = c.ModeDir;
    r.p.i(pn::ModeErode) = c.ModeErode;
    r.Sed.fill(5.0);
    bool refused = false;
    try {
      SedSolverDispatch(r.stage, r.totals, r.g, r.regions, r.Settings(), r.layers);
    } catch (const support::ProgramExit&) {
      refused = true;
    }
    if (!c.text) {
      EXPECT_FALSE(refused) << c.ModeSolver << r.console;
      EXPECT_NE(r.Sed(3, 3), 5.0) << c.ModeSolver;
      continue;
    }
    EXPECT_TRUE(refused) << c.ModeSolver;
    EXPECT_EQ(r.Sed(3, 3), 5.0) << c.ModeSolver;
    EXPECT_NE(r.console.find(std::string(" --- ERROR --- ") + c.text + "\n"), std::string::npos)
        << c.ModeSolver << "\n"
        << r.console;
  }
}

// The aggradation points close the stage of exactly the default solver under D8 and the
// detachment-limited solver under either direction method; the run's start note
// (SolverAppliesAggradation) and the stage read one choice. The expected set is written out
// here, so that a solver's flag flipped in the dispatch fails the test.
TEST(SedSolverDispatch, AggradationWhereTheSolverIsSaidToApplyIt) {
  for (const int modeDir : {0, 7})
    for (const int modeSolver : {0, 1, 3, 4, 6, 7, 8, 14}) {
      DriverRig r;
      r.p.i(pn::ModeSolver) = modeSolver;
      r.p.i(pn::ModeDir) = modeDir;
      r.flags.DeterministicChannels = false;   // ModeSolver 7 refuses them
      r.aggrade = {0.5};
      r.aggradeX = {3};
      r.aggradeY = {3};
      const bool defaultSolver = modeSolver == 0 || modeSolver == 4 || modeSolver == 14;
      const bool applies = (defaultSolver && modeDir == 0) || modeSolver == 8;
      EXPECT_EQ(SolverAppliesAggradation(modeSolver, modeDir == 7), applies)
          << modeSolver << " under ModeDir " << modeDir;
      try {
        SedSolverDispatch(r.stage, r.totals, r.g, r.regions, r.Settings(), r.layers);
      } catch (const support::ProgramExit&) {
        EXPECT_FALSE(applies) << modeSolver << " refused under ModeDir " << modeDir;
        continue;
      }
      EXPECT_EQ(r.Sed(3, 3) == 0.5 * r.stage.dt, applies) << modeSolver << " under ModeDir " << modeDir;
    }
}

TEST(SedAnalDriver, ModeSolver7ReachesItsSolverWithDinfinity) {
  DriverRig r;
  r.p.i(pn::ModeSolver) = 7;
  r.p.i(pn::ModeDir) = 7;
  EXPECT_TRUE(r.Refused());
  EXPECT_NE(r.console.find("Deterministic channels are not compatible with ModeSolver=7"), std::string::npos)
      << r.console;
}

TEST(SedAnalDriver, Modes0And14RunTheDefaultSolverAnd5IsRewrittenOncePerRun) {
  DriverRig four;
  four.Run();
  for (int mode : {0, 14, 5}) {
    DriverRig r;
    r.p.i(pn::ModeSolver) = mode;
    r.Run();
    for (int j = r.w.j1; j <= r.w.j2; ++j)
      for (int i = r.w.i1; i <= r.w.i2; ++i) EXPECT_EQ(r.Sed(i, j), four.Sed(i, j)) << mode;
  }
  DriverRig r;
  r.p.i(pn::ModeSolver) = 5;
  const std::string warning = "  --- WARNING --- ModeSolver=5 no longer supported ... setting ModeSolver=4\n";
  r.Run();
  EXPECT_EQ(r.p.i(pn::ModeSolver), 4);
  r.p.i(pn::ModeSolver) = 5;  // within the run the rewrite is not repeated
  EXPECT_TRUE(r.Refused());
  EXPECT_EQ(r.console.find(warning), 0u) << r.console;
  EXPECT_EQ(r.console.find(warning, 1), std::string::npos);
  EXPECT_NE(r.console.find(" ModeSolver = 5 not implemented"), std::string::npos);
}

TEST(SedAnalDriver, StageOrderAndTotals) {
  DriverRig r;
  r.totals.OutletYield = 99.0;
  r.totals.NetChange = 99.0;
  r.totals.UpliftTotal = 3.0;
  r.Run();
  // Uplift first (mode 0: SInit dt / Notch), then the default solver adds it.
  EXPECT_EQ(r.UpliftInc(3, 3), 0.001 * 0.5 / 1.0);
  EXPECT_EQ(r.totals.OutletYield, 0.0);
  EXPECT_EQ(r.totals.NetChange, 0.0);
  EXPECT_EQ(r.totals.UpliftTotal, 3.0) << "the uplift model's running value";
  EXPECT_LT(r.g.dZdX2(2, 3), 0.0) << "diffusion term computed";
  EXPECT_EQ(r.erosion(3, 3) + r.UpliftInc(3, 3), r.Sed(3, 3));
  EXPECT_EQ(r.Sed(r.w.i2, 3), 0.0);
  // The flux grids are zero after a stage of the default solver.
  double v = -1.0;
  int status = -1;
  SEDANALGET(kSedFluxPotential, 3, 3, v, status);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(status, 0);
  SEDANALGET(kSedFluxActual, 1, 1, v, status);
  EXPECT_EQ(status, 11);
}

TEST(SedAnalDriver, SecondFluvialProcessHasItsOwnAreaTerm) {
  DriverRig r;
  r.flags.TwoFluvialProcesses = true;
  r.p.r(pn::b1_2) = r.p.r(pn::b1);
  r.p.r(pn::m1_2) = 2.0 * r.p.r(pn::m1);
  r.Run();
  const Grid<double>& term2 = SedimentState().AreaTerm2SedAnal;
  ASSERT_TRUE(term2.allocated());
  EXPECT_EQ(term2(4, 3), r.g.DischargeM1(4, 3) * r.g.DischargeM1(4, 3));
  EXPECT_NE(term2(4, 3), r.g.DischargeM1(4, 3));
  // A later run reuses it.
  ResetSedimentFirstCallFlags();
  r.Run();
  EXPECT_EQ(&SedimentState().AreaTerm2SedAnal, &term2);
  EXPECT_TRUE(term2.allocated());
}

// Under every solver a stage's record of change (Sim_Erosion) is the change it gives the
// surface, uplift aside: 0 at a held node. The nodes of regions 1 to 10 are held, and
// counted, exactly under the solvers that account regions (RegionSinks); region 12 is
// counted, never held.
TEST(SedAnalDriver, EverySolverRecordsTheChangeOfItsNodesAndNoneWhereHeld) {
  const struct {
    int ModeSolver, ModeDir;
  } cases[] = {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {4, 7}, {4, 8}, {6, 0}, {7, 0}, {7, 7}, {8, 0}, {14, 0}, {14, 8}};
  for (const auto& c : cases) {
    DriverRig r;
    r.p.i(pn::ModeSolver) = c.ModeSolver;
    r.p.i(pn::ModeDir) = c.ModeDir;
    r.flags.DeterministicChannels = c.ModeSolver != 7;
    r.p.r(pn::b3SDl) = 0.5;
    r.regions.RegionCount = 2;
    r.regions.Regions[0] = 2;
    r.regions.Regions[1] = 12;
    r.regions.RegionSlot[2] = 1;
    r.regions.RegionSlot[12] = 2;
    r.g.Region(4, 3) = 2;
    r.g.Region(3, 4) = 12;
    r.erosion.fill(7.0);   // a stage writes every record it keeps
    r.Run();
    const std::string name = "ModeSolver " + std::to_string(c.ModeSolver) + " ModeDir " + std::to_string(c.ModeDir);
    const RegionSinks sinks(r.regions, c.ModeSolver);
    EXPECT_EQ(sinks.on(), c.ModeSolver != 1 && c.ModeSolver != 6 && c.ModeSolver != 8) << name;
    for (int j = r.w.j1; j <= r.w.j2; ++j) {
      for (int i = r.w.i1; i <= r.w.i2; ++i) {
        const std::string where = name + " (" + std::to_string(i) + "," + std::to_string(j) + ")";
        if (i == r.w.i2 || sinks.holds(r.g.Region(i, j))) {
          EXPECT_EQ(r.Sed(i, j), 0.0) << where << " is held";
          EXPECT_EQ(r.erosion(i, j), 0.0) << where;
        } else {
          EXPECT_EQ(r.erosion(i, j) + r.UpliftInc(i, j), r.Sed(i, j)) << where;
        }
      }
    }
    // The accounting takes each counted node's change, uplift included.
    EXPECT_EQ(r.regions.RegionSediment[0] != 0.0, sinks.on()) << name;
    EXPECT_EQ(r.regions.RegionSediment[1] != 0.0, sinks.on()) << name;
    if (sinks.on()) {
      EXPECT_EQ(r.regions.RegionSediment[1], r.Sed(3, 4)) << name;
    }
  }
}

}  // namespace
}  // namespace landrix
