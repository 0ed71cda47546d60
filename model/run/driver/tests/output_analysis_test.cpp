// An output's analysis works in grids lent by the idle work grids: the files see the
// analysis of the surface as it stands, the run keeps its grids and module state.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "stage_services.h"

namespace landrix {
namespace {

struct OutputCase {
  const char* name;
  std::int32_t modeDir, modeChanel;
  bool domain = true;             // false: the ghost fill writes Z's ring
  bool channelFirstCall = false;  // the channel model not called yet in this run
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
    flags.UseDomain = c.domain;
    ResetChannelFirstCallFlags();
    ChannelModule().firstCall = c.channelFirstCall;   // false: the run's initial stage has been
    std::int32_t seed = -3;
    support::Ran2(seed);
  }

  // The analysis an output's files must show, made on the grids themselves.
  void Analyse() {
    FillGhostCells(g.Z, flags.UseDomain, w);
    ChannelModel(g, flags, w, p);
    bool changed = false;
    std::int32_t pits = 0;
    LANDRIX_DIRANAL(g, w, flags.UseDomain, fixed, p, changed, pits);
    std::int32_t status = 0;
    if (changed) AreaAnalysis(g, status, flags.UseDomain, w, inflow, p);
  }
};

// The modules' state that an analysis may change.
struct ModuleState {
  DirectionModuleState direction;
  std::int32_t areaMode;
  bool cycleReported, channelFirstCall;
  support::Ran2State random;

  static ModuleState Now() {
    return {DirectionState(), AreaState().AreaMode, AreaState().cycleReported, ChannelModule().firstCall,
            support::SavedRan2()};
  }
  bool operator==(const ModuleState& o) const {
    const DirectionModuleState &a = direction, &b = o.direction;
    return a.restrictedFirstCall == b.restrictedFirstCall && a.heldFirstCall == b.heldFirstCall &&
           a.regionalFirstCall == b.regionalFirstCall && a.randomSeed == b.randomSeed && areaMode == o.areaMode &&
           cycleReported == o.cycleReported && channelFirstCall == o.channelFirstCall &&
           random.initialised == o.random.initialised && random.iy == o.random.iy && random.ir == o.random.ir;
  }
};

template <class T>
bool Declared(const std::vector<T>& list, T member) {
  return std::find(list.begin(), list.end(), member) != list.end();
}

TEST_P(OutputAnalysis, WritesInIdleGridsAndLeavesTheRunAsItFoundIt) {
  const OutputCase& c = GetParam();
  testkit::SupportSession session("");
  // The analysis an output's files must show, made on a model's grids themselves; then a
  // model alike, modules and random sequence set afresh, for the output.
  Model reference(c);
  const ModelGrids before = reference.g;
  const OutputAnalysisWrites writes = OutputAnalysisWritesOf(reference.p, reference.flags);
  reference.Analyse();
  Model m(c);
  const ParameterBlock parameters = m.p;
  const ModuleState modules = ModuleState::Now();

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

  // The declaration is whole: every grid the analysis writes on the grids themselves is in
  // it (the hillslope/channel factor apart, which the stage's channel model writes and no
  // file carries).
  std::vector<DoubleGridMember> declared;
  for (const StepWrites* step : {&writes.channelDepth, &writes.directions, &writes.areas})
    declared.insert(declared.end(), step->grids.begin(), step->grids.end());
  if (writes.ghostRing) declared.push_back(&ModelGrids::Z);
  for (auto member : DoubleGrids()) {
    const bool written = !SameBytes(reference.g.*member, before.*member);
    EXPECT_TRUE(!written || member == &ModelGrids::Hill_Channel_Factor || Declared(declared, member));
  }
  for (auto member : CodeGrids())
    EXPECT_TRUE(SameBytes(reference.g.*member, before.*member) || Declared(writes.directions.codes, member));

  // The run's grids and the modules' state as before: Dsed is idle, left holding any values.
  const auto expectAsFound = [&](const char* path) {
    for (auto member : DoubleGrids())
      EXPECT_TRUE(member == &ModelGrids::Dsed || SameBytes(m.g.*member, before.*member)) << path;
    for (auto member : CodeGrids()) EXPECT_TRUE(SameBytes(m.g.*member, before.*member)) << path;
    EXPECT_TRUE(m.p == parameters) << path;
    EXPECT_TRUE(ModuleState::Now() == modules) << path;
  };

  ModelGrids shown;
  int made = 0;
  WithOutputAnalysis(m.g, idle, {m.flags, m.w, m.fixed, m.inflow, m.p}, [&] {
    shown = m.g;
    for (auto member : declared)
      if (member != &ModelGrids::Z) made += idleStorage.contains((m.g.*member).data()) ? 0 : 1;
  });
  // Each lent grid lives in an idle grid's storage.
  EXPECT_EQ(made, 0);
  expectAsFound("after a written output");

  // The files saw the analysis of the surface as it stands.
  for (auto member : DoubleGrids()) {
    if (member == &ModelGrids::Dsed) continue;   // idle: it holds a lent grid meanwhile
    const ModelGrids& expected = member == &ModelGrids::Hill_Channel_Factor ? before : reference.g;
    EXPECT_TRUE(SameBytes(shown.*member, expected.*member));
  }
  for (auto member : CodeGrids()) EXPECT_TRUE(SameBytes(shown.*member, reference.g.*member));
  EXPECT_FALSE(SameBytes(shown.Direct, before.Direct));

  // A write that fails leaves the run as it found it too.
  EXPECT_THROW(WithOutputAnalysis(m.g, idle, {m.flags, m.w, m.fixed, m.inflow, m.p},
                                  [] { throw support::ProgramExit{1}; }),
               support::ProgramExit);
  expectAsFound("after a failed output");
}

INSTANTIATE_TEST_SUITE_P(Modes, OutputAnalysis,
                         ::testing::Values(OutputCase{"D8RewritingModeDir1", 1, 0}, OutputCase{"DInfinity", 7, 0},
                                           OutputCase{"RandomDirections", 5, 0}, OutputCase{"ChannelDepth", 0, 1},
                                           OutputCase{"DInfinityChannelDepth", 8, 2},
                                           OutputCase{"NoDomainChannelFirstCall", 0, 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace landrix
