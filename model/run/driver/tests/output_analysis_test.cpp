// An output's analysis works in grids lent by the idle work grids: the files see the
// analysis of the surface as it stands, the run keeps its grids and module state.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <set>
#include <vector>

#include "areas.h"
#include "channel_model.h"
#include "diranal.h"
#include "model_test.h"
#include "output_analysis.h"
#include "random.h"

namespace landrix {
namespace {

struct OutputCase {
  const char* name;
  std::int32_t modeDir, modeChanel;
};
// CTest's names carry the printed parameter: its name, not its bytes.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class OutputAnalysis : public ::testing::TestWithParam<OutputCase> {};

std::vector<Grid<double> ModelGrids::*> DoubleGrids() {
  return {&ModelGrids::Z,    &ModelGrids::Y,     &ModelGrids::s0,        &ModelGrids::Area,
          &ModelGrids::RanField, &ModelGrids::cDepth, &ModelGrids::SoilDepth, &ModelGrids::CIF,
          &ModelGrids::Sed,  &ModelGrids::Dsed,  &ModelGrids::dZdX2,     &ModelGrids::Discharge,
          &ModelGrids::DischargeM1, &ModelGrids::Erode_m1, &ModelGrids::Erode_n1,
          &ModelGrids::Hill_Channel_Factor, &ModelGrids::DirWeights};
}
std::vector<Grid<std::int32_t> ModelGrids::*> CodeGrids() {
  return {&ModelGrids::Direct, &ModelGrids::Region, &ModelGrids::Domain, &ModelGrids::DirectDinf};
}

template <class T>
bool SameBytes(const Grid<T>& a, const Grid<T>& b) {
  return a.bounds() == b.bounds() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// A 14 x 14 model whose derived grids hold stale values that no analysis of its surface
// gives; the window 2..13 active, the outlet at (2,2).
struct Model {
  static constexpr int n = 14;
  ModelGrids g;
  Window w{2, n - 1, 2, n - 1};
  RunFlags flags;
  FixedPoints fixed;
  InflowList inflow;
  ParameterBlock p;

  explicit Model(const OutputCase& c) {
    g.nx = g.ny = n;
    double stale = 0.25;
    for (auto m : DoubleGrids()) {
      g.*m = Grid<double>(n, n);
      (g.*m).fill(stale += 1.0);
    }
    for (auto m : CodeGrids()) {
      g.*m = Grid<std::int32_t>(n, n);
      (g.*m).fill(5);
    }
    g.Domain.fill(0);
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) {
        if (i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2) g.Domain(i, j) = -1;
        g.Z(i, j) = 0.3 * i + 0.2 * j + 0.01 * ((7 * i + 13 * j) % 5);
        g.Y(i, j) = 0.1 * ((i + 2 * j) % 10);
      }
    fixed.NFixed = 1;
    fixed.FixedI[0] = 2;
    fixed.FixedJ[0] = 2;
    p.i(pn::ModeDir) = c.modeDir;
    p.i(pn::ModeChanel) = c.modeChanel;
    p.r(pn::b6) = 0.1;
    p.r(pn::m6) = 0.5;
    p.r(pn::b3) = 1.0;
    p.r(pn::YHold) = 0.2;
    ResetDirectionFirstCallFlags();
    ResetAreaFirstCallFlags();
    ResetChannelFirstCallFlags();
    ChannelModule().firstCall = false;   // the run's initial stage has been
    std::int32_t seed = -3;
    support::Ran2(seed);
  }

  // The analysis an output's files must show, made on the grids themselves.
  void Analyse() {
    ChannelModel(g, flags, w, p);
    bool changed = false;
    std::int32_t pits = 0;
    LANDRIX_DIRANAL(g, w, true, fixed, p, changed, pits);
    std::int32_t status = 0;
    if (changed) AreaAnalysis(g, status, true, w, inflow, p);
  }
};

TEST_P(OutputAnalysis, WritesInIdleGridsAndLeavesTheRunAsItFoundIt) {
  const OutputCase& c = GetParam();
  testkit::SupportSession session("");
  Model m(c);
  const ModelGrids before = m.g;
  const ParameterBlock parameters = m.p;
  const DirectionModuleState direction = DirectionState();
  const std::int32_t areaMode = AreaState().AreaMode;
  const support::Ran2State random = support::SavedRan2();

  // The driver's idle grids: the sub-step's saved elevations and channel state, the flux
  // derivative, and a saved soil depth that this run does not make. With a channel mode the
  // run's direction analyses keep their work elevations, idle between analyses.
  Grid<double> zSaved(Model::n, Model::n), ySaved(Model::n, Model::n), soilSaved;
  Grid<double>* const idle[] = {&zSaved, &ySaved, &m.g.Dsed, &soilSaved};
  std::set<const double*> idleStorage = {zSaved.data(), ySaved.data(), m.g.Dsed.data()};
  Grid<double>& workZ = DirectionState().WorkZ;
  workZ.release();
  if (LowersChannels(c.modeChanel)) {
    workZ = Grid<double>(Model::n, Model::n);
    workZ.fill(-7.5);
    idleStorage.insert(workZ.data());
  }

  // The grids the analysis writes: slopes and areas, the D-infinity weights, the channel depth.
  std::vector<Grid<double> ModelGrids::*> lent = {&ModelGrids::s0, &ModelGrids::Area};
  if (c.modeDir >= 7) lent.push_back(&ModelGrids::DirWeights);
  if (c.modeChanel != 0) lent.push_back(&ModelGrids::cDepth);

  ModelGrids shown;
  int made = 0;
  WithOutputAnalysis(m.g, idle, {m.flags, m.w, m.fixed, m.inflow, m.p}, [&] {
    shown = m.g;
    for (auto member : lent) made += idleStorage.contains((m.g.*member).data()) ? 0 : 1;
  });

  // Each lent grid lives in an idle grid's storage.
  EXPECT_EQ(made, 0);

  // The run's grids and the modules' state are as before.
  for (auto member : DoubleGrids()) {
    if (member == &ModelGrids::Dsed) continue;   // idle: left holding any values
    EXPECT_TRUE(SameBytes(m.g.*member, before.*member));
  }
  for (auto member : CodeGrids()) EXPECT_TRUE(SameBytes(m.g.*member, before.*member));
  EXPECT_TRUE(m.p == parameters);
  EXPECT_EQ(DirectionState().randomSeed, direction.randomSeed);
  EXPECT_EQ(DirectionState().restrictedFirstCall, direction.restrictedFirstCall);
  EXPECT_EQ(AreaState().AreaMode, areaMode);
  EXPECT_FALSE(ChannelModule().firstCall);
  const support::Ran2State after = support::SavedRan2();
  EXPECT_EQ(after.iy, random.iy);
  EXPECT_TRUE(after.ir == random.ir);

  // The files saw the analysis of the surface as it stands.
  Model reference(c);
  reference.Analyse();
  for (auto member : DoubleGrids()) {
    if (member == &ModelGrids::Dsed) continue;   // idle: it holds a lent grid meanwhile
    // No file carries the hillslope/channel factor: the output leaves it as it was.
    const ModelGrids& expected = member == &ModelGrids::Hill_Channel_Factor ? before : reference.g;
    EXPECT_TRUE(SameBytes(shown.*member, expected.*member));
  }
  for (auto member : CodeGrids()) EXPECT_TRUE(SameBytes(shown.*member, reference.g.*member));
  EXPECT_FALSE(SameBytes(shown.Direct, before.Direct));
}

INSTANTIATE_TEST_SUITE_P(Modes, OutputAnalysis,
                         ::testing::Values(OutputCase{"D8RewritingModeDir1", 1, 0}, OutputCase{"DInfinity", 7, 0},
                                           OutputCase{"RandomDirections", 5, 0}, OutputCase{"ChannelDepth", 0, 1},
                                           OutputCase{"DInfinityChannelDepth", 8, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace landrix
