/*
 * Checks one elevation-update step, LANDRIX_Finite, on a small 6 by 5 grid built by FiniteModel.
 * At each active node the surface moves by dZ, and in the deterministic channel mode CIF and Y are
 * updated by a closed growth law. K and AreaTerm recompute the area term that the module caches in
 * FiniteModuleState().AreaTermFinite, which is one grid shared by all calls and models. The tests
 * therefore also pin down when that cache is built, kept, resized or not held at all.
 * ResetFiniteFirstCallFlags, called when each model is built and destroyed, makes every test start
 * as the first call of a run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "elevation_update.h"
#include "run_constants.h"
#include "stage_grids.h"

namespace landrix::testing {
namespace {

struct FiniteModel : StageGrids {
  ParameterBlock p = DefaultParameters();
  Grid<double> dZ;

  // Node (2,2) gets an area of exactly 1, and node (3,3) starts with no channel and no CIF, so
  // both special cases are reached. Node (4,3) is taken out of the domain, so the step must leave
  // it alone.
  FiniteModel() : StageGrids(6, 5) {
    ResetFiniteFirstCallFlags();
    dZ = Grid<double>(6, 5);
    dZ.fill(1.0);
    Set(dZ, [](int i, int j) { return 0.001 * i - 0.002 * j; });
    Set(g.Z, [](int i, int j) { return 5.0 + i + 0.5 * j; });
    Set(g.Area, [](int i, int j) { return i == 2 && j == 2 ? 1.0 : 3.0 * i + j; });
    Set(g.s0, [](int i, int j) { return 0.01 * i + 0.003 * j; });
    Set(g.CIF, [](int i, int) { return 0.2 * i; });
    Set(g.Y, [](int i, int j) { return i == 3 && j == 3 ? 0.0 : 0.1 * j; });
    g.CIF(3, 3) = 0.0;
    g.Domain(4, 3) = 0;
    p.r(pn::b3) = 1.3;
    p.r(pn::m3) = 0.9;
    p.r(pn::DTime) = 2.0;
  }
  ~FiniteModel() { ResetFiniteFirstCallFlags(); }

  // Only changed and dt vary from call to call; the coefficient, the grids, the window and the
  // flags always come from the model itself.
  void Finite(bool changed, double dt = 0.025) {
    LANDRIX_Finite(changed, kChannelStateCoefficient, dt, g, g.Y, dZ, w, flags, p);
  }
  // K is b5 times b3 to the power m5. AreaTerm multiplies K by area to the power m3·m5, and at
  // area 1 returns K itself, which is the value expected at node (2,2).
  double K() const { return p.r(pn::b5) * std::pow(p.r(pn::b3), p.r(pn::m5)); }
  double AreaTerm(double area) const {
    return area == 1.0 ? K() : K() * std::pow(area, p.r(pn::m3) * p.r(pn::m5));
  }
};

// The window is inclusive at both ends; nodes outside it must come out of the step unchanged.
bool Inside(const Window& w, int i, int j) { return i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2; }

TEST(ElevationUpdate, ChannelGrowthLawAtEveryActiveNode) {
  FiniteModel m;
  // before is a second, freshly built model rather than a copy of m, so it holds the starting
  // grids to compare against.
  const FiniteModel before;
  m.Finite(true, 0.025);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 6; ++i) {
      if (!Inside(m.w, i, j) || (i == 4 && j == 3)) {
        EXPECT_EQ(m.g.Z(i, j), before.g.Z(i, j)) << i << "," << j;
        EXPECT_EQ(m.g.CIF(i, j), before.g.CIF(i, j));
        EXPECT_EQ(m.g.Y(i, j), before.g.Y(i, j));
        continue;
      }
      // The growth uses c, the CIF from before the step, not the new one. The 2.0 is the DTime set
      // in the constructor and 0.025 the dt passed in. At (3,3) both y and c are 0, leaving only
      // the constant term: about 1e-4 · 2 · 0.025 = 5e-6.
      const double c = before.g.CIF(i, j), y = before.g.Y(i, j);
      EXPECT_EQ(m.g.CIF(i, j), std::pow(m.g.s0(i, j), m.p.r(pn::n5)) * m.AreaTerm(m.g.Area(i, j)));
      const double grown =
          y + (y * y / (9.0 * (y * y) + 1.0) + (double(0.9f) - 1.0) * y + m.p.r(pn::OneOverAt) * c +
               double(1.0E-4f)) * 2.0 * 0.025;
      EXPECT_EQ(m.g.Y(i, j), grown) << i << "," << j;
      EXPECT_EQ(m.g.Z(i, j), before.g.Z(i, j) + m.dZ(i, j));
    }
  // Area exactly 1: K itself.
  EXPECT_EQ(FiniteModuleState().AreaTermFinite(2, 2), m.K());
  // No channel and no CIF still grows by the constant.
  EXPECT_EQ(m.g.Y(3, 3), double(1.0E-4f) * 2.0 * 0.025);
}

TEST(ElevationUpdate, StochasticChannelsOnlyMoveTheSurface) {
  FiniteModel m;
  // With stochastic channels the step leaves CIF and Y as they were; only Z moves by dZ, and the
  // node outside the domain is still skipped.
  m.flags.DeterministicChannels = false;
  const FiniteModel before;
  m.Finite(true);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 6; ++i) {
      EXPECT_EQ(m.g.CIF(i, j), before.g.CIF(i, j));
      EXPECT_EQ(m.g.Y(i, j), before.g.Y(i, j));
    }
  EXPECT_EQ(m.g.Z(3, 2), before.g.Z(3, 2) + m.dZ(3, 2));
  EXPECT_EQ(m.g.Z(4, 3), before.g.Z(4, 3));
}

TEST(ElevationUpdate, NoChannelModelZeroesChannelsAndKeepsTheAreaTerm) {
  FiniteModel m;
  m.Finite(true);
  // The term built by the first call is copied so the second call can be compared against it. That
  // call runs with ModeChanel 5 and every area at 50, and must keep the old term rather than
  // rebuild it from the new areas.
  const Grid<double> term = FiniteModuleState().AreaTermFinite;
  m.p.i(pn::ModeChanel) = 5;
  m.g.Area.fill(50.0);
  const FiniteModel before;
  m.Finite(true);
  EXPECT_EQ(m.g.CIF(3, 2), 0.0);
  EXPECT_EQ(m.g.Y(3, 2), 0.0);
  // Node (4,3) lies outside the domain, so even this mode leaves its CIF as it was.
  EXPECT_EQ(m.g.CIF(4, 3), before.g.CIF(4, 3));
  EXPECT_EQ(FiniteModuleState().AreaTermFinite(3, 2), term(3, 2));
}

TEST(ElevationUpdate, AreaTermRebuiltOnlyAfterADirectionChangeOrARunStart) {
  FiniteModel m;
  m.Finite(false);   // first call of the run: built in any case
  EXPECT_EQ(FiniteModuleState().AreaTermFinite(3, 2), m.AreaTerm(m.g.Area(3, 2)));
  const double first = m.AreaTerm(m.g.Area(3, 2));
  // Changing an area without a direction change must not touch the cached term; only changed=true
  // or a reset of the first-call flags makes the term follow the grid.
  m.g.Area(3, 2) = 40.0;
  m.Finite(false);
  EXPECT_EQ(FiniteModuleState().AreaTermFinite(3, 2), first);
  m.Finite(true);
  EXPECT_EQ(FiniteModuleState().AreaTermFinite(3, 2), m.AreaTerm(40.0));
  m.g.Area(3, 2) = 9.0;
  ResetFiniteFirstCallFlags();
  m.Finite(false);
  EXPECT_EQ(FiniteModuleState().AreaTermFinite(3, 2), m.AreaTerm(9.0));
}

// The driver's stages always follow a direction change: the term formed in the loop must
// give the kept grid's bits, and the next run keeps the grid again.
TEST(ElevationUpdate, UnkeptAreaTermGivesTheSameStepsAndHoldsNoGrid) {
  FiniteModel kept, lean;
  kept.Finite(true);
  // keepAreaTerm belongs to the shared module state, so it is cleared just before each lean call.
  // This happens after the kept call and after any reset, which sets the flag back to true.
  FiniteModuleState().keepAreaTerm = false;
  lean.Finite(true);
  EXPECT_FALSE(FiniteModuleState().AreaTermFinite.allocated());
  // Both models get the same new areas, so after the reset the kept and the lean steps start from
  // equal grids and must agree exactly.
  for (FiniteModel* m : {&kept, &lean}) m->Set(m->g.Area, [](int i, int j) { return 0.5 * i * j + 7.0; });
  ResetFiniteFirstCallFlags();
  kept.Finite(true, 0.125);
  FiniteModuleState().keepAreaTerm = false;
  lean.Finite(true, 0.125);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 6; ++i) {
      EXPECT_EQ(lean.g.CIF(i, j), kept.g.CIF(i, j)) << i << "," << j;
      EXPECT_EQ(lean.g.Y(i, j), kept.g.Y(i, j)) << i << "," << j;
      EXPECT_EQ(lean.g.Z(i, j), kept.g.Z(i, j)) << i << "," << j;
    }
  ResetFiniteFirstCallFlags();
  EXPECT_TRUE(FiniteModuleState().keepAreaTerm);
}

TEST(ElevationUpdate, AreaTermFollowsNewGridExtents) {
  FiniteModel m;
  m.Finite(true);
  StageGrids larger(9, 7);
  larger.Set(larger.g.Area, [](int, int) { return 2.0; });
  larger.Set(larger.g.s0, [](int, int) { return 0.1; });
  larger.Set(larger.g.CIF, [](int, int) { return 0.0; });
  larger.Set(larger.g.Y, [](int, int) { return 0.0; });
  larger.Set(larger.g.Z, [](int, int) { return 0.0; });
  Grid<double> dZ(9, 7);
  // The call passes changed=false, yet the cache built for the 6 by 5 grid comes back sized 9 by
  // 7, so new extents force a rebuild. Node (8,6) exists only in the larger grid, and m.p supplies
  // the parameters.
  LANDRIX_Finite(false, kChannelStateCoefficient, 0.1, larger.g, larger.g.Y, dZ, larger.w, larger.flags, m.p);
  EXPECT_EQ(FiniteModuleState().AreaTermFinite.extent(1), 9);
  EXPECT_EQ(FiniteModuleState().AreaTermFinite(8, 6), m.AreaTerm(2.0));
}

}  // namespace
}  // namespace landrix::testing
