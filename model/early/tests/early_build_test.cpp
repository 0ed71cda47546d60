// The model's routines under the early build profile: limits, output times, parameter end
// checks, output options, the boundary window, RSU erodibilities and the run report.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "build_profile.h"
#include "command_input.h"
#include "output_options.h"
#include "parameter_editor.h"
#include "report_print.h"
#include "rsu_output.h"
#include "run_fixture.h"
#include "run_report.h"
#include "starting_surface.h"

namespace landrix::testing {
namespace {

// Selects a build profile for the life of the object; the current one afterwards.
class ProfileScope {
 public:
  explicit ProfileScope(const support::BuildProfile& p) { support::SelectBuildProfile(p); }
  // The destructor selects the current profile, not whichever was active before, so a scope opened
  // inside the early fixture leaves the current profile active for the rest of that test body.
  ~ProfileScope() { support::SelectBuildProfile(support::CurrentBuildProfile()); }
  // Copying is deleted so that each scope makes exactly one reselection when it ends.
  ProfileScope(const ProfileScope&) = delete;
  ProfileScope& operator=(const ProfileScope&) = delete;
};

// The member early is built before each test body, so every test of this fixture and of fixtures
// derived from it starts under the early profile.
class EarlyBuildTest : public RunTest {
 protected:
  ProfileScope early{support::EarlyBuildProfile()};

  // The command input of a run from scratch with these answers from the output count on.
  CommandInput ReadOutputs(const std::string& fromCount) {
    // The two blank lines lead up to the count; fromCount carries the times, the output name and
    // the start time without a final newline, and the first of the three trailing newlines ends
    // that last line.
    Answer("\n\n" + fromCount + "\n\n\n");
    CommandInput in;
    ReadCommandFile(in);
    return in;
  }
};

// A plain TEST has no fixture member, so the current profile is active until a scope selects the
// early one; once that scope ends, the very same current object is active again.
TEST(BuildProfile, CurrentUntilSelected) {
  EXPECT_EQ(&support::ActiveBuildProfile(), &support::CurrentBuildProfile());
  EXPECT_EQ(support::ActiveBuildProfile().programVersion, 8.33f);
  {
    ProfileScope early(support::EarlyBuildProfile());
    EXPECT_EQ(support::ActiveBuildProfile().programVersion, 8.29f);
  }
  EXPECT_EQ(&support::ActiveBuildProfile(), &support::CurrentBuildProfile());
}

// The answer #### makes the reading exit with status 0 after the limits report, whose lines here
// carry the early numbers: version 8.29 and 3000 output files a run.
TEST_F(EarlyBuildTest, LimitsReportCarriesTheEarlyNumbers) {
  Answer("####\n");
  CommandInput in;
  EXPECT_EQ(ExitStatus([&] { ReadCommandFile(in); }), 0);
  EXPECT_TRUE(ConsoleHasRun({
      "  Implementation Limits for LANDRIX V8.29",
      "  ---------------------------------------------------",
      "    Maxiumum number of Fixed Elevation nodes =15000",
      "    Maxiumum number of output files/run =3000",
  })) << console;
  EXPECT_TRUE(ConsoleHasRun({" Layer Modelling        V8.30", " Others                 V8.17",
                             " Support Library        V8.28"}));
  EXPECT_TRUE(ConsoleHas(" User: Other Models     V8.17"));
}

TEST_F(EarlyBuildTest, OutputTimesEndAtAnyNegativeTime) {
  struct Case {
    std::string answers;
    int count;
    std::vector<std::int64_t> first;
    std::int64_t last;
    std::string message;   // the regular-times line, when one is due
  };
  // A count of -1 takes times until a blank line (100 and 200). A negative time switches to
  // regular times that fill all 3000 slots, so -50 ends at 3000 × 50 = 150000, and -20 after 100
  // drops the 100 and ends at 60000. A count of 2 whose first answer is blank gives no times at
  // all.
  const Case cases[] = {
      {"-1\n100\n200\n\nrun\n0", 2, {100, 200}, 200, ""},
      {"1\n-50\nrun\n0", 3000, {50, 100, 150}, 150000,
       "  Regular output times option from t=50 to 150000 every 50 timesteps"},
      // The time after -20 is not read: that line is the output name.
      {"3\n100\n-20\nrun\n0", 3000, {20, 40}, 60000,
       "  Regular output times option from t=20 to 60000 every 20 timesteps"},
      {"2\n\nrun\n0", 0, {}, 0, ""},
  };
  for (const Case& c : cases) {
    // Clearing for each case keeps an earlier case's regular-times line from satisfying this
    // case's check.
    console.clear();
    const CommandInput in = ReadOutputs(c.answers);
    ASSERT_EQ(in.outputCount, c.count) << c.answers;
    ASSERT_EQ(in.outputTimes.size(), static_cast<std::size_t>(c.count));
    for (std::size_t k = 0; k < c.first.size(); ++k) EXPECT_EQ(in.outputTimes[k], c.first[k]) << c.answers;
    // back() on an empty vector is undefined, so the last time is checked only for the cases that
    // hold times.
    if (c.count > 0) {
      EXPECT_EQ(in.outputTimes.back(), c.last);
    }
    EXPECT_EQ(rio::trim_right(in.outputName), "run") << c.answers;
    if (!c.message.empty()) {
      EXPECT_TRUE(ConsoleHas(c.message)) << console;
    }
    // The early build prints no heading over the listed times, in any case.
    EXPECT_FALSE(ConsoleHas(" First 50 times"));
  }
}

TEST_F(EarlyBuildTest, EveryTimeListedWithoutHeading) {
  std::string answers = "60\n";
  for (int t = 1; t <= 60; ++t) answers += std::to_string(t * 10) + "\n";
  ReadOutputs(answers + "run\n0");
  const std::vector<std::string> lines = ConsoleLines();
  std::vector<std::string> listed;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k] == " 60 rst2 outputs requested") listed.assign(lines.begin() + static_cast<long>(k) + 1, lines.begin() + static_cast<long>(k) + 62);
  ASSERT_EQ(listed.size(), 61u) << console;
  EXPECT_EQ(listed[0], "  -- 10");
  EXPECT_EQ(listed[59], "  -- 600");
  EXPECT_EQ(listed[60], "  -- Output RST2 Generic FileName = run");
}

TEST_F(EarlyBuildTest, TableHolds3000Times) {
  std::string answers = "3000\n";
  for (int t = 1; t <= 3000; ++t) answers += std::to_string(t) + "\n";
  EXPECT_EQ(ReadOutputs(answers + "run\n0").outputCount, 3000);

  console.clear();
  // 3001 is one more than the table holds, so the reading stops with status 1 before it asks for
  // the first time, and the answers after the count are never read.
  Answer("\n\n3001\n1\n");
  CommandInput in;
  EXPECT_EQ(ExitStatus([&] { ReadCommandFile(in); }), 1);
  EXPECT_TRUE(ConsoleHas("  --- ERROR ---  -- Too many times for .RST2 output 3001 > 3000")) << console;
  EXPECT_FALSE(ConsoleHas(" Input of each time from run start"));
}

TEST_F(EarlyBuildTest, ParameterEndChecksAreTheFirstTwoOnly) {
  // Answers come as parameter number and value pairs ended by 0: 25 sets FactMax to 0.5, 11
  // ModeErode to 24, 12 ModeRunoff to 1, and 15 ModeMCarlo to 1, which the reading resets to 0
  // with a warning.
  Answer("25\n0.5\n11\n24\n12\n1\n15\n1\n2\n0\n0\n");
  SET_PARAMETERS();
  const ParameterBlock& p = ModelParameters();
  EXPECT_EQ(p.r(pn::FactMax), 0.5);
  EXPECT_EQ(p.i(pn::ModeErode), 24);
  EXPECT_EQ(p.i(pn::ModeRunoff), 1);
  EXPECT_EQ(p.i(pn::ModeMCarlo), 0);
  EXPECT_EQ(p.i(pn::StatsTime), p.i(pn::RunTime));
  EXPECT_TRUE(ConsoleHas("  --- WARNING --- ModeMC=1 no longer supported... resetting to ModeMC=0"));
  // FactMax 0.5 and ModeErode 24 pass without any message naming FactMx or physical coordinates,
  // because this build runs only the first two end checks.
  EXPECT_EQ(console.find("FactMx"), std::string::npos);
  EXPECT_EQ(console.find("Setting Physical Coordinates"), std::string::npos);
}

class EarlyOutputOptionsTest : public EarlyBuildTest {
 protected:
  void Line(const std::string& typed) {
    const std::string upper = rio::upper(typed);
    // pos is the 1-based column just past the first space: in OUTPUT YIELD the space is at index
    // 6, so pos is 8, the Y.
    int pos = static_cast<int>(typed.find(' ')) + 2;
    SetupOutputOptions(upper, pos, 1, requests);
  }
  OutputRequests requests;
};

TEST_F(EarlyOutputOptionsTest, FiftyThreeOptionsWithTheEarlyDescriptions) {
  // "FLOW_" is ambiguous among the current 83 (FLOW_TRACER_n) but names FLOW_B1 among 53.
  Line("OUTPUT YIELD AVEYIELD ZCHANGE LAYER_5_DETACHMENT FLOW_");
  const std::vector<int> codes(requests.RSUOption.begin(), requests.RSUOption.begin() + requests.RSUCount);
  // The codes follow the words in order: YIELD 1, AVEYIELD 2, ZCHANGE 3, LAYER_5_DETACHMENT 53,
  // and the prefix FLOW_ resolves to FLOW_B1, 30.
  EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 53, 30}));
  EXPECT_TRUE(ConsoleHasRun({"  RSU output       -- Point yield in m", "  RSU output       -- Spatially Average yield in m",
                             "  RSU output       -- Point Elevation differences",
                             "  RSU output       -- Layer 5 Detachment", "  RSU output       -- Flow B1"}))
      << console;
  EXPECT_EQ(OutputOptionOf(53).header, "Layer_5_Detach");

  int requested = 0;
  // FLOW_TRACER_1 has no entry among the 53 early options, so the line is refused by name.
  EXPECT_EQ(OutputOptionsRefusal("OUTPUT FLOW_TRACER_1", 7, "OUTPUT FLOW_TRACER_1", requested).why,
            "cannot take \"FLOW_TRACER_1\": no such output option");

  // The current build's table is untouched.
  ProfileScope current(support::CurrentBuildProfile());
  // Under the nested current scope, option 1 reads mm and the table has 83 keywords, so selecting
  // the early table changed neither.
  EXPECT_EQ(OutputOptionOf(1).description, "Point yield in mm");
  EXPECT_EQ(OutputOptionKeywords().size(), 83u);
}

// A boundary file whose catchment reaches row 1 and column 1.
TEST_F(EarlyBuildTest, LowerBoundaryCodesKeptOutsideTheWindow) {
  for (const bool early : {true, false}) {
    ProfileScope profile(early ? support::EarlyBuildProfile() : support::CurrentBuildProfile());
    ModelGrids g;
    g.Domain.allocate(1, 5, 1, 5);
    g.Domain.fill(-1);
    Window w{1, 4, 1, 4};
    console.clear();
    // The all-active 5 by 5 Domain reaches i = 1 and j = 1, so both builds raise i1 and j1 from 1
    // to 2 with a warning; only the current build also sets the codes at i = 1 and j = 1 to 0.
    KeepOffLowerBoundaries(g, 4, 4, w);
    EXPECT_EQ(w.i1, 2);
    EXPECT_EQ(w.j1, 2);
    EXPECT_TRUE(ConsoleHas("  --- WARNING --- DEM data too close to boundary --- Resetting Lower Boundaries to 2"));
    EXPECT_EQ(g.Domain(1, 3), early ? -1 : 0);
    EXPECT_EQ(g.Domain(3, 1), early ? -1 : 0);
    // (2, 2) lies inside the new window and keeps its code in both builds.
    EXPECT_EQ(g.Domain(2, 2), -1);
  }
}

// Two layers per node with b1 0.25 and 0.75, flow b1 0.5.
class TwoLayers final : public RsuNodeState {
 public:
  bool on = true;
  bool LayerModeOn() const override { return on; }
  int LayerCount(int, int) const override { return 2; }
  // Option 202 is a layer's b1: layer 1 gives 0.25 and any other layer 0.75; option 302 at a node
  // gives the flow b1 0.5; every other option reads 0.
  double LayerData(int option, int, int, int k) const override { return option == 202 ? (k == 1 ? 0.25 : 0.75) : 0.0; }
  double AtNode(int option, int, int) const override { return option == 302 ? 0.5 : 0.0; }
  int NumberTracers() const override { return 0; }
  bool SedimentFlux(int, int, int, double&) const override { return false; }
};

// Node (2, 2) of a 2 by 2 grid, active, over the two layers above.
struct RsuFixture {
  ModelGrids g;
  Grid<double> ZStart{3, 3};
  const Window w{2, 2, 2, 2};
  InflowList inflow;
  ParameterBlock p = DefaultParameters();
  support::DoubleHolder2D none;
  support::IntHolder2D noneInt;
  const RsuHolders holders{none, none, none, none, none, noneInt, none, none};
  TwoLayers layers;
  RsuWork work;
  RsuFixture() {
    // The grids span 1 to 3 in both directions, so the one-node window at (2, 2) has a frame node
    // on each side.
    for (auto* a : {&g.Z, &g.Area, &g.s0, &g.Sed, &g.Discharge}) a->allocate(1, 3, 1, 3);
    for (auto* a : {&g.Direct, &g.Domain}) a->allocate(1, 3, 1, 3);
    g.Domain.fill(-1);
    p.i(pn::Domain_X) = p.i(pn::Domain_Y) = 2;
  }
  RsuInput input() const { return {g, ZStart, w, true, inflow, 1.0, p, holders, layers}; }
};

TEST_F(EarlyBuildTest, LayerErodibilitiesWrittenAsStored) {
  RsuFixture f;
  f.p.r(pn::b1) = 0.125;
  // The current build multiplies layer values by this b1 scale of 2, while the early build writes
  // them as stored.
  Program().scale[pn::b1 - 21] = 2.0;   // physical coordinates
  std::vector<float> block(9, 0.0f);
  const ValueSlab out{block.data(), 3};
  auto value = [&](int code) {
    EXPECT_TRUE(RsuValues(code, f.input(), f.work, out));
    return out(2, 2);
  };
  // SURFACE_B1, FLOW_B1, LAYER_1_B1, LAYER_2_B1.
  for (const bool early : {true, false}) {
    ProfileScope profile(early ? support::EarlyBuildProfile() : support::CurrentBuildProfile());
    const float factor = early ? 1.0f : 2.0f;
    f.layers.on = true;
    // With layers on, SURFACE_B1 reads layer 1 (0.25), FLOW_B1 the node's 0.5, and LAYER_2_B1
    // 0.75; the current build doubles each, so 0.75 becomes 1.5.
    EXPECT_EQ(value(29), 0.25f * factor) << early;
    EXPECT_EQ(value(30), 0.5f * factor) << early;
    EXPECT_EQ(value(32), 0.25f * factor) << early;
    EXPECT_EQ(value(33), 0.75f * factor) << early;
    f.layers.on = false;   // the parameter value is scaled in both builds
    // 0.125 × 2 = 0.25, the same in both passes.
    EXPECT_EQ(value(29), 0.25f) << early;
  }
}

TEST_F(EarlyBuildTest, RsuHeaderCarriesTheEarlyVersion) {
  RsuFixture f;
  const std::vector<RsuRequest> req = {{47, 1}};
  const RsuOptionTexts texts{[](int) { return std::string_view("Domain"); }, [](int) { return std::string_view("domain"); }};
  RSUOut(rio::fixed(Path("e.rsu"), 80), req, texts, f.input(), f.work);
  EXPECT_EQ(testkit::ReadLines(Path("e.rsu")).at(0), "LANDRIX  8.29");
}

// The grids a run report reads, all zero, nx by ny.
ModelGrids ReportGrids(int nx, int ny) {
  // Every Domain code starts at 0; the tests mark the nodes they make active with -1.
  ModelGrids g;
  for (auto* a : {&g.Z, &g.Y, &g.s0, &g.Area, &g.CIF, &g.Sed, &g.dZdX2, &g.SoilDepth, &g.DischargeM1,
                  &g.Hill_Channel_Factor})
    a->allocate(1, nx, 1, ny);
  for (auto* a : {&g.Direct, &g.Domain}) a->allocate(1, nx, 1, ny);
  return g;
}

// One active row of three nodes; the largest CIF at (4, 2).
TEST_F(EarlyBuildTest, RunReportGivesTheCifNodeAsRealsAndARecord) {
  ModelGrids g = ReportGrids(5, 3);
  for (int i = 2; i <= 4; ++i) {
    g.Domain(i, 2) = -1;
    // s0 rises 0.2, 0.3, 0.4 along the row, so the node at i = 4 holds the largest value.
    g.s0(i, 2) = 0.1 * i;
    g.Area(i, 2) = 1.0;
  }
  Grid<double> SedWork(5, 3);
  ParameterBlock p = DefaultParameters();
  p.i(pn::Domain_X) = 4;
  p.i(pn::Domain_Y) = 2;
  p.r(pn::b5) = 1.0;
  p.r(pn::b3) = 1.0;
  p.r(pn::m5) = 1.0;
  p.r(pn::n5) = 1.0;
  // Resetting the module state drops any maximum and location kept from an earlier report in the
  // process.
  RunReportModule() = RunReportState{};
  RunReportPanels(g, SedWork, {2, 4, 2, 2}, RunFlags{}, FixedPoints{}, RegionList{}, p, ReportNumbers{});
  // CIF = s0 here: 0.4 at (4, 2).
  EXPECT_TRUE(ConsoleHas(" t=0  Max. CIF                = 0.4000000 @ (4.000000,2.000000)")) << console;
  EXPECT_TRUE(ConsoleHas(" CIF 0.400000000000000 4 2")) << console;
  // The CIF record is the report's last console line, with the node given as whole numbers after
  // the value.
  EXPECT_EQ(ConsoleLines().back(), " CIF 0.400000000000000 4 2");
}

// Before any node has had a positive CIF the location names no node: the record reads 0.
TEST_F(EarlyBuildTest, CifRecordWithoutALocatedNode) {
  ModelGrids g = ReportGrids(4, 4);
  Grid<double> SedWork(4, 4);
  ParameterBlock p = DefaultParameters();
  p.i(pn::Domain_X) = p.i(pn::Domain_Y) = 3;
  RunReportModule() = RunReportState{};
  // With every grid at zero, no node ever has a positive CIF, so the record gives 0 for the value
  // and for both coordinates.
  RunReportPanels(g, SedWork, {2, 3, 2, 3}, RunFlags{}, FixedPoints{}, RegionList{}, p, ReportNumbers{});
  EXPECT_EQ(ConsoleLines().back(), " CIF 0.00000000000000 0 0") << console;
}

}  // namespace
}  // namespace landrix::testing
