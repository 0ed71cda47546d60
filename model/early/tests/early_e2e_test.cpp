// Both model programs on the same answers, each in a folder of its own: landrix-early
// differs from landrix only where the 8.29 build differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "landrix_run.h"
#include "unstable_series.h"

namespace {

using landrix_e2e::Edits;
using landrix_e2e::RunResult;
using landrix_e2e::ScratchAnswers;
using testkit::ReadLines;

// A 10 by 10 run of 20 years in quarter years.
const Edits kSmall = {{1, "20"}, {2, "10"}, {3, "10"}, {4, "10"}, {43, "0.25"}};

class BothBuilds : public testkit::ScratchTest {
 protected:
  // A run in the folder `where` (made when new) with its own setup file.
  RunResult Run(const std::string& program, const std::string& where, const std::string& setup,
                const std::string& answers) {
    std::filesystem::create_directories(Path(where));
    if (!setup.empty()) dir.write(where + "/landrix.setup", setup);
    testkit::ProgramCall call;
    call.where = where;
    call.answerFile = where + "/answers.txt";
    const testkit::ProgramRun run = testkit::RunProgram(program, dir, answers, call);
    return RunResult{run.status, run.console};
  }
  RunResult Current(const std::string& setup, const std::string& answers) {
    return Run(LANDRIX_PROGRAM, "current", setup, answers);
  }
  RunResult Early(const std::string& setup, const std::string& answers) {
    return Run(LANDRIX_EARLY_PROGRAM, "early", setup, answers);
  }
  std::vector<std::string> Lines(const std::string& where, const std::string& name) const {
    return ReadLines(Path(where + "/" + name));
  }
};

int Count(const std::string& text, const std::string& line) {
  int n = 0;
  for (const std::string& l : testkit::SplitLines(text)) n += l == line ? 1 : 0;
  return n;
}

// Without layers and without the options that differ, the restart and RSU files are the
// same byte for byte but for the version in their first record.
TEST_F(BothBuilds, SameRunSameFilesButTheVersion) {
  const std::string setup = "OUTPUT ZCHANGE SED_FLUX DOMAIN\nNO_THREADS 1\n";
  const std::string answers = ScratchAnswers({0, 10, 20}, "run", kSmall);
  const RunResult current = Current(setup, answers);
  const RunResult early = Early(setup, answers);
  ASSERT_EQ(current.status, 0) << current.console;
  ASSERT_EQ(early.status, 0) << early.console;

  // The file's lines in both folders: the first as given, the others equal.
  auto sameButFirst = [&](const std::string& name, const std::string& currentFirst, const std::string& earlyFirst) {
    std::vector<std::string> a = Lines("current", name), b = Lines("early", name);
    ASSERT_GT(a.size(), 100u) << name;
    EXPECT_EQ(a[0], currentFirst) << name;
    EXPECT_EQ(b[0], earlyFirst) << name;
    a.erase(a.begin());
    b.erase(b.begin());
    EXPECT_TRUE(a == b) << name;
  };
  for (const std::string t : {"0000000", "0000010", "0000020"}) {
    sameButFirst("run-" + t + ".rst2", " LANDRIX         8.33              ", " LANDRIX         8.29              ");
    sameButFirst("run-" + t + ".rsu", "LANDRIX  8.33", "LANDRIX  8.29");
  }

  EXPECT_TRUE(current.Has("  Scalar LANDRIX  V8.33"));
  EXPECT_TRUE(early.Has("  Scalar LANDRIX  V8.29"));
  // Every report (t=0, 10 and the end) is followed by the CIF record, with the node as
  // reals in the report line.
  int reports = 0, records = 0;
  const std::vector<std::string> lines = testkit::SplitLines(early.console);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].find("  Max. CIF                = ") != std::string::npos) {
      ++reports;
      EXPECT_NE(lines[k].find(".000000,"), std::string::npos) << lines[k];
    }
    if (lines[k].rfind(" CIF ", 0) == 0) ++records;
  }
  EXPECT_EQ(reports, 3);
  EXPECT_EQ(records, 3);
  EXPECT_EQ(current.console.find("\n CIF "), std::string::npos);
}

TEST_F(BothBuilds, LimitsReport) {
  const RunResult current = Current("", "####\n");
  const RunResult early = Early("", "####\n");
  EXPECT_EQ(early.status, 0);
  for (const char* line : {"  Implementation Limits for LANDRIX V8.29", "    Maxiumum number of output files/run =3000",
                           " Layer Modelling        V8.30", " Support Library        V8.28"})
    EXPECT_TRUE(early.Has(line)) << line << "\n" << early.console;
  for (const char* line : {"  Implementation Limits for LANDRIX V8.33", "    Maxiumum number of output files/run =10000",
                           " Layer Modelling        V8.32", " Support Library        V8.33"})
    EXPECT_TRUE(current.Has(line)) << line;
}

TEST_F(BothBuilds, OutputTimesLimitAndListing) {
  // 3001 times: the early table is full before the first time is read.
  const std::string many = "\n\n3001\n5\n\nrun\n0\n\n\n1\n5\n3\n6\n4\n6\n43\n1\n0\n1\n";
  const RunResult early = Early("", many);
  EXPECT_NE(early.status, 0);
  EXPECT_TRUE(early.Has("  --- ERROR ---  -- Too many times for .RST2 output 3001 > 3000")) << early.console;
  const RunResult current = Current("", many);
  ASSERT_EQ(current.status, 0) << current.console;
  EXPECT_TRUE(std::filesystem::exists(Path("current/run-0000005.rst2")));

  // Regular times every 5 years: the early build lists all 3000 without a heading.
  const std::string regular = ScratchAnswers({-5}, "reg", {{1, "10"}, {3, "6"}, {4, "6"}, {43, "1"}});
  const RunResult e = Early("", regular);
  const RunResult c = Current("", regular);
  ASSERT_EQ(e.status, 0) << e.console;
  ASSERT_EQ(c.status, 0) << c.console;
  EXPECT_TRUE(e.Has("  Regular output times option from t=5 to 15000 every 5 timesteps"));
  EXPECT_TRUE(c.Has("  Regular output times option from t=5 to 50000 every 5 timesteps"));
  EXPECT_FALSE(e.Has(" First 50 times"));
  EXPECT_TRUE(c.Has(" First 50 times"));
  EXPECT_TRUE(e.Has("  -- 15000"));
  EXPECT_TRUE(c.Has("  -- 250"));
  EXPECT_FALSE(c.Has("  -- 255"));
  EXPECT_TRUE(std::filesystem::exists(Path("early/reg-0000010.rst2")));
}

TEST_F(BothBuilds, FiftyThreeOutputOptions) {
  const std::string answers = ScratchAnswers({5}, "opt", {{1, "5"}, {3, "6"}, {4, "6"}, {43, "1"}});
  const RunResult e = Early("OUTPUT YIELD LAYER_5_DETACHMENT\n", answers);
  const RunResult c = Current("OUTPUT YIELD LAYER_5_DETACHMENT\n", answers);
  ASSERT_EQ(e.status, 0) << e.console;
  EXPECT_TRUE(e.Has("  RSU output       -- Point yield in m"));
  EXPECT_TRUE(c.Has("  RSU output       -- Point yield in mm"));
  EXPECT_EQ(Lines("early", "opt-0000005.rsu").at(5), " 'Yield_(mm)'  'Layer_5_Detach' ");

  const std::string again = ScratchAnswers({5}, "tracer", {{1, "5"}, {3, "6"}, {4, "6"}, {43, "1"}});
  const RunResult tracer = Early("OUTPUT FLOW_TRACER_1\n", again);
  EXPECT_NE(tracer.status, 0);
  EXPECT_TRUE(tracer.Has("  --- ERROR --- Incomprehensible input 2 in landrix.setup file: Line 1 of landrix.setup, "
                          "\"OUTPUT FLOW_TRACER_1\", cannot be carried out: cannot take \"FLOW_TRACER_1\": no such "
                          "output option"))
      << tracer.console;
  EXPECT_EQ(Current("OUTPUT FLOW_TRACER_1\n", again).status, 0);
}

// Both programs read the setup file's lines whole: a word across byte 80 and one past it are
// taken as any other.
TEST_F(BothBuilds, SetupLinesAreReadWhole) {
  const std::string answers = ScratchAnswers({5}, "flux", {{1, "5"}, {3, "6"}, {4, "6"}, {43, "1"}});
  const std::string setup = "OUTPUT" + std::string(66, ' ') + "SED_FLUX_POTENTIAL SED_FLUX\n";
  for (const auto& [program, where] : {std::pair{LANDRIX_PROGRAM, "current"}, std::pair{LANDRIX_EARLY_PROGRAM, "early"}}) {
    const RunResult r = Run(program, where, setup, answers);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.console.find(" --- "), std::string::npos) << r.console;   // no error, no warning
    EXPECT_EQ(Lines(where, "flux-0000005.rsu").at(5), " 'Potential_Sediment_Flux'  'Sediment_Flux' ");
  }
}

// Answers of a run from scratch with its own start time (the output name "run").
std::string StartAnswers(const std::vector<int>& times, int start, const Edits& edits) {
  std::ostringstream a;
  a << "\n\n" << times.size() << "\n";
  for (int t : times) a << t << "\n";
  a << "run\n" << start << "\n\n\n";
  for (const auto& [n, v] : edits) a << n << "\n" << v << "\n";
  a << "0\n1\n";
  return a.str();
}

// What a run will not do is said at its start: listed output times it never reaches, and
// uplift that ended before its start time (the counter counts from the absolute start).
TEST_F(BothBuilds, RunsSayAtTheirStartWhatTheyWillNotDo) {
  const Edits small = {{1, "2"}, {2, "2"}, {3, "6"}, {4, "6"}, {43, "0.5"}};
  Edits byRegion = small;
  byRegion.push_back({9, "3"});
  byRegion.push_back({-3, "up.txt"});
  for (const char* where : {"current", "early"}) {
    std::filesystem::create_directories(Path(where));
    dir.write(std::string(where) + "/up.txt", "LANDRIX uplift\nline 2\nline 3\nline 4\nUPLIFT D_T 10 50 0.002\n");
  }
  const std::string noUplift = "  --- WARNING --- Uplift ended at or before this run's start time: TimeUplift = 100, ";
  const std::string window = "  --- WARNING --- Uplift window 10.0 to 50.0 of the uplift model file ended at or before "
                             "this run's start time: ";
  struct Case {
    const char* what;
    std::vector<int> times;
    int start;
    Edits edits;
    std::string note;   // empty: no warning at all
  };
  const Case cases[] = {
      {"beyond RunTime", {1, 5, 9}, 0, small, "  --- WARNING --- Output times 5 9 not reached: RunTime = 2"},
      {"smaller than the one before", {2, 1, 3}, 0, small,
       "  --- WARNING --- Output times 1 3 not reached: 1 is not larger than 2 before it"},
      {"repeated", {1, 1}, 0, small, "  --- WARNING --- Output times 1 not reached: 1 is not larger than 1 before it"},
      {"all reached", {0, 1, 2}, 0, small, ""},
      {"start past TimeUplift", {1}, 1000, small, noUplift + "start time = 1000; this run has no uplift"},
      {"first year ends at TimeUplift", {1}, 99, small, noUplift + "start time = 99; this run has no uplift"},
      {"first year ends before TimeUplift", {1}, 98, small, ""},
      {"D_T window before the start", {1}, 50, byRegion, window + "start time = 50; this run has no uplift"},
      {"D_T window reaching the first year", {1}, 49, byRegion, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string answers = StartAnswers(c.times, c.start, c.edits);
    for (const bool early : {false, true}) {
      const RunResult r = early ? Early("NO_THREADS 1\nRST_OVERWRITE ON\n", answers)
                                : Current("NO_THREADS 1\nRST_OVERWRITE ON\n", answers);
      ASSERT_EQ(r.status, 0) << r.console;
      if (c.note.empty())
        EXPECT_EQ(r.console.find("WARNING"), std::string::npos) << r.console;
      else
        EXPECT_EQ(Count(r.console, c.note), 1) << r.console;
    }
  }
  // A continued run: its listed times beyond RunTime are named as well.
  const std::string continued = "run-0000099.rst2\n\n2\n4\n6\ncont\n99\n1\n2\n0\n1\n";
  for (const bool early : {false, true}) {
    const RunResult r = early ? Early("", continued) : Current("", continued);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_TRUE(r.Has("  --- WARNING --- Output times 4 6 not reached: RunTime = 2")) << r.console;
  }
}

// An unstable layered run ends as an unstable run without layers ends: with the driver's
// message that advises a smaller fixed TimeStep (or says none is known), before the layers
// meet a surface they cannot follow (no "Invalid Layer No" or negative-depth internal error).
TEST_F(BothBuilds, UnstableLayeredRunSaysItIsUnstable) {
  const std::string layers =
      "LANDRIX layer model\n a capped strip\n\n\n"
      "LAYER ERODIBILITY ABSOLUTE 0.02\nLAYER REGION_CLIP 3 5 3 10\nLAYER Z 9.5\n";
  for (const char* where : {"current", "early"}) {
    std::filesystem::create_directories(Path(where));
    dir.write(std::string(where) + "/layers.txt", layers);
  }
  for (const char* solver : {"1", "6"}) {
    SCOPED_TRACE(std::string("ModeSolver ") + solver);
    const std::string answers = ScratchAnswers(
        {10}, "wild",
        {{1, "10"}, {2, "5"}, {3, "10"}, {4, "10"}, {11, "4"}, {7, solver}, {43, "1"}, {39, "5"}, {-7, "layers.txt"}});
    for (const bool early : {false, true}) {
      const RunResult r = early ? Early("NO_THREADS 1\n", answers) : Current("NO_THREADS 1\n", answers);
      EXPECT_EQ(r.status, 1) << r.console;
      // A smaller fixed step, or none known within the bound where the surface asked for more.
      const std::string with = std::string("with ModeSolver ") + solver + ": ";
      int advised = 0;
      for (const std::string& l : testkit::SplitLines(r.console))
        advised += l.rfind("  --- ERROR --- Elevation ", 0) == 0 && l.find("below the layers' floor") != std::string::npos &&
                           (l.find(with + "use a fixed TimeStep of ") != std::string::npos ||
                            l.find(with + "no fixed TimeStep of at most 1000000 sub-steps a year") != std::string::npos)
                       ? 1
                       : 0;
      EXPECT_EQ(advised, 1) << r.console;
      EXPECT_EQ(r.console.find("Invalid Layer No"), std::string::npos) << r.console;
      EXPECT_EQ(r.console.find("Internal Error"), std::string::npos) << r.console;
    }
  }
}

// A Monte-Carlo series goes on past a simulation that diverges, in both builds.
TEST_F(BothBuilds, UnstableSimulationEndsAloneAndTheSeriesGoesOn) {
  for (const bool early : {false, true}) {
    const std::string where = early ? "early" : "current";
    SCOPED_TRACE(where);
    std::filesystem::create_directories(Path(where));
    dir.write(where + "/s.mc", landrix_e2e::kUnstableSeriesFile);
    const std::string answers = landrix_e2e::UnstableSeriesAnswers("s.mc");
    const RunResult r = early ? Early("NO_THREADS 1\n", answers) : Current("NO_THREADS 1\n", answers);
    landrix_e2e::ExpectSecondSimulationFailedAlone(r, dir, where);
  }
}

TEST_F(BothBuilds, RunoffModeFiveIsUndefinedInTheEarlyBuild) {
  for (const char* mode : {"5", "25"}) {
    const RunResult e = Early("", ScratchAnswers({}, "", {{1, "2"}, {3, "6"}, {4, "6"}, {12, mode}, {43, "1"}}));
    EXPECT_NE(e.status, 0);
    EXPECT_TRUE(e.Has(std::string("  --- ERROR --- ModeRunoff = ") + mode + " is not defined")) << e.console;
  }
  const RunResult c = Current("", ScratchAnswers({}, "", {{1, "2"}, {3, "6"}, {4, "6"}, {12, "5"}, {43, "1"}}));
  EXPECT_EQ(c.console.find("is not defined"), std::string::npos) << c.console;
}

// landrix-early keeps ModeRunoff as entered: 20 and above alone selects no physical
// coordinates there, which its run says at the start; landrix moves ModeErode along.
TEST_F(BothBuilds, RunoffModeAloneSelectsNoPhysicalCoordinatesInTheEarlyBuild) {
  for (const char* where : {"current", "early"}) {
    std::filesystem::create_directories(Path(where));
    dir.write(std::string(where) + "/inflow.run", "LANDRIX RUNOFF\n\n\n\n1\n3 3 10000 0\n");
  }
  const std::string warning =
      "  --- WARNING --- ModeRunoff = 22 with ModeErode = 0: landrix-early selects physical coordinates by ModeErode "
      "20 and above only, so this run takes its areas and values in node units (inflow areas in nodes, GridXY not "
      "applied), not in physical coordinates; for physical coordinates give ModeErode = 20";
  struct Case {
    const char* erode;
    const char* runoff;
    bool warned;   // by landrix-early
  };
  for (const Case& c : {Case{"0", "22", true}, Case{"20", "22", false}, Case{"0", "2", false}, Case{"20", "2", false}}) {
    SCOPED_TRACE(std::string("ModeErode ") + c.erode + ", ModeRunoff " + c.runoff);
    const std::string answers = ScratchAnswers(
        {}, "", {{1, "2"}, {2, "2"}, {3, "6"}, {4, "6"}, {43, "0.5"}, {54, "10"}, {11, c.erode}, {12, c.runoff},
                 {-2, "inflow.run"}});
    const RunResult early = Early("NO_THREADS 1\n", answers);
    ASSERT_EQ(early.status, 0) << early.console;
    if (c.warned)
      EXPECT_EQ(Count(early.console, warning), 1) << early.console;
    else
      EXPECT_EQ(early.console.find("WARNING"), std::string::npos) << early.console;
    const RunResult current = Current("NO_THREADS 1\n", answers);
    ASSERT_EQ(current.status, 0) << current.console;
    EXPECT_EQ(current.console.find("WARNING"), std::string::npos) << current.console;
  }
}

// Layers with the adaptive step: refused by landrix, run by landrix-early, whose ".layers"
// tables carry the early header and records.
TEST_F(BothBuilds, LayersRunWithAdaptiveStepping) {
  const std::string layers =
      "LANDRIX layer model\n a capped strip\n\n\n"
      "LAYER ERODIBILITY ABSOLUTE 0.02\n"
      "LAYER REGION_CLIP 3 5 3 10\n"
      "LAYER Z 9.5\n";
  dir.write("strip.lay", layers);
  const std::string answers =
      ScratchAnswers({0, 5}, "lay", {{1, "5"}, {2, "5"}, {3, "10"}, {4, "10"}, {11, "4"}, {-7, "../strip.lay"}});
  const RunResult c = Current("", answers);
  EXPECT_NE(c.status, 0);
  EXPECT_TRUE(c.Has("  --- ERROR --- Adaptive timestepping not currently implemented for Layering"));

  const RunResult e = Early("", answers);
  ASSERT_EQ(e.status, 0) << e.console;
  const std::vector<std::string> table = Lines("early", "lay-0000005.layers");
  ASSERT_GT(table.size(), 6u);
  EXPECT_EQ(table[0], "LANDRIX LAYERS 8.30");
  EXPECT_EQ(table[3], " 2");
  EXPECT_EQ(table[4], " z b1");
  // Layer records: z and b1, each in 15 columns and a blank, no blank ahead.
  EXPECT_EQ(table[6], "  -0.999999E+06    0.100000E-01 ");
  EXPECT_EQ(Count(e.console, "  Scalar LANDRIX  V8.29"), 1);
}

// With D-infinity directions, nodes that only the second direction feeds deposit although
// no walk of the flow routing reaches them: they lay down their own top layer's material.
// Both builds run the 200 years without a warning and no layer has a negative b1.
TEST_F(BothBuilds, DinfinityLayersRunWhereNoWalkArrives) {
  dir.write("thin.lay", "LANDRIX layer model\n\n\n\nLAYER THICKNESS 0.5\n");
  std::vector<int> times;
  for (int t = 25; t <= 200; t += 25) times.push_back(t);
  const std::string answers = ScratchAnswers(times, "lay", {{1, "200"}, {2, "50"}, {3, "12"}, {4, "10"}, {8, "7"},
                                                            {11, "4"}, {43, "0.25"}, {-7, "../thin.lay"}});
  const std::string setup = "OUTPUT ZCHANGE\nNO_THREADS 1\n";
  for (const RunResult& r : {Current(setup, answers), Early(setup, answers)}) {
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_TRUE(r.Has(" -- END of LANDRIX run")) << r.console;
    EXPECT_EQ(r.console.find("--- WARNING ---"), std::string::npos) << r.console;
  }
  for (const char* where : {"current", "early"})
    for (const int t : times) {
      const std::string name = "lay-" + std::string(7 - std::to_string(t).size(), '0') + std::to_string(t) + ".layers";
      const std::vector<std::string> table = Lines(where, name);
      ASSERT_GT(table.size(), 5u) << where << " " << name;
      for (std::size_t n = 5; n < table.size(); ++n) {
        std::istringstream in(table[n]);
        std::vector<std::string> f;
        for (std::string w; in >> w;) f.push_back(w);
        // Layer lines hold z and b1 (the node lines four fields).
        if (f.size() == 2) {
          EXPECT_GE(std::stod(f[1]), 0.0) << where << " " << name << ": " << table[n];
        }
      }
    }
}

// A node whose surface is held records no change in either build, under every solver: the
// outlet and, under the solvers that account regions, the nodes of regions 1 and 2 show no
// yield and gain no soil while diffusion and uplift reach them.
TEST_F(BothBuilds, HeldNodesRecordNoChange) {
  const std::string bnd = "held\n10 8\n..........\n.^*******.\n.*11*****.\n.*11*****.\n.********.\n"
                          ".****22**.\n.********.\n..........\n";
  const struct {
    const char* name;
    bool accounts;
    std::string edits;
  } cases[] = {{"SedSolver4", true, "7\n4\n"},          {"SedSolver3", true, "7\n3\n"},
               {"SedSolver4Dinf", true, "8\n7\n"},      {"SedSolver7", true, "7\n7\n31\n0.5\n"},
               {"SedSolver1", false, "7\n1\n43\n0.1\n"}, {"SedSolver6", false, "7\n6\n"},
               {"LANDRIX_SEDANAL8", false, "7\n8\n"}};
  for (const char* where : {"current", "early"}) {
    std::filesystem::create_directories(Path(where));
    dir.write(std::string(where) + "/held.bnd", bnd);
  }
  const auto region = [](int i, int j) { return (i >= 3 && i <= 4 && j >= 3 && j <= 4) || (j == 6 && i >= 6 && i <= 7); };
  const auto fields = [](const std::string& record) {
    std::istringstream f(record);
    std::vector<std::string> v;
    for (std::string x; f >> x;) v.push_back(x);
    return v;
  };
  for (const auto& c : cases) {
    const std::string answers = "\nheld.bnd\n2\n9\n10\nh\n0\n\n1\n10\n2\n10\n6\n1000\n17\n1\n21\n0.01\n43\n0.5\n61\n0\n" +
                                c.edits + "0\n1\n";
    for (const char* where : {"current", "early"})
      for (const char* f : {"h-0000009.rst2", "h-0000010.rst2", "h-0000009.rsu", "h-0000010.rsu"})
        std::filesystem::remove(Path(std::string(where) + "/" + f));
    const RunResult current = Current("OUTPUT YIELD\nNO_THREADS 1\n", answers);
    const RunResult early = Early("OUTPUT YIELD\nNO_THREADS 1\n", answers);
    ASSERT_EQ(current.status, 0) << c.name << "\n" << current.console;
    ASSERT_EQ(early.status, 0) << c.name << "\n" << early.console;
    for (const char* where : {"current", "early"}) {
      const std::string name = std::string(c.name) + " " + where;
      const std::vector<std::string> rsu = Lines(where, "h-0000010.rsu");
      const std::vector<std::string> r9 = landrix_e2e::NodeRecords(Path(std::string(where) + "/h-0000009.rst2"));
      const std::vector<std::string> r10 = landrix_e2e::NodeRecords(Path(std::string(where) + "/h-0000010.rst2"));
      ASSERT_EQ(rsu.size(), 6u + 80u) << name;
      ASSERT_EQ(r9.size(), 80u) << name;
      ASSERT_EQ(r10.size(), 80u) << name;
      int checked = 0;
      for (int j = 1; j <= 8; ++j)
        for (int i = 1; i <= 10; ++i) {
          if (!(i == 2 && j == 2) && !(c.accounts && region(i, j))) continue;
          const std::size_t n = static_cast<std::size_t>((j - 1) * 10 + (i - 1));
          const std::string at = name + " (" + std::to_string(i) + "," + std::to_string(j) + ")";
          std::istringstream in(rsu[6 + n]);
          double yield = 1.0;
          in >> yield;
          EXPECT_EQ(yield, 0.0) << at;
          const std::vector<std::string> before = fields(r9[n]), after = fields(r10[n]);
          ASSERT_EQ(after.size(), 8u) << at;
          EXPECT_EQ(after[3], before[3]) << at << ": the surface is held";
          EXPECT_EQ(after[7], before[7]) << at << ": the soil too";
          ++checked;
        }
      EXPECT_EQ(checked, c.accounts ? 7 : 1) << name;
    }
  }
}

// The README's differences for a study moving between the programs, as it gives them: a layer
// study of two materials parts by its b1 mixing (the mean elevations it quotes), one of a
// single material writes the same files; a negative time after the first ends the early
// build's list, so its later lines are misread and the run is refused before it writes, where
// landrix warns and writes the output before it.
TEST_F(BothBuilds, ReadmeDifferencesOfAMovingStudy) {
  // The README's lines joined, a line's indent dropped.
  std::string readme;
  for (const std::string& line : testkit::SplitLines(testkit::ReadFile(README_PAGE)))
    readme += " " + line.substr(std::min(line.find_first_not_of(' '), line.size()));
  const std::string north = testkit::ReadFile(std::string(EXAMPLES_DIR) + "/regions/north.rgn");
  const std::string head = "LANDRIX layer file\nline 2\nline 3\nline 4\n";
  const std::string answers = ScratchAnswers(
      {10}, "lay", {{1, "10"}, {2, "10"}, {3, "20"}, {4, "20"}, {5, "1"}, {43, "0.5"}, {11, "4"}, {-7, "l.lay"}});
  // The mean elevation of the run's last report.
  auto lastMean = [](const std::string& console) {
    std::string mean;
    for (const std::string& l : testkit::SplitLines(console))
      if (l.find("Mean Elevation") != std::string::npos) mean = l.substr(l.rfind(' ') + 1);
    return mean;
  };
  struct Study {
    const char* name;
    std::string layers;
  };
  const Study studies[] = {
      {"two", head + "LAYER REGION_MASK north.rgn\nLAYER EROSION ABSOLUTE 0.05 1.8 2.1\nLAYER CAPPING 0.3\n"
                     "LAYER REGION_ACTIVE OFF\nLAYER EROSION ABSOLUTE 0.002 1.8 2.1\nLAYER CAPPING 0.2\n"},
      {"one", head + "LAYER CAPPING 0.3\n"},
  };
  for (const Study& study : studies) {
    const std::string current = std::string(study.name) + "/current", early = std::string(study.name) + "/early";
    for (const std::string& where : {current, early}) {
      std::filesystem::create_directories(Path(where));
      dir.write(where + "/north.rgn", north);
      dir.write(where + "/l.lay", study.layers);
    }
    const RunResult c = Run(LANDRIX_PROGRAM, current, "NO_THREADS 1\n", answers);
    const RunResult e = Run(LANDRIX_EARLY_PROGRAM, early, "NO_THREADS 1\n", answers);
    ASSERT_EQ(c.status, 0) << c.console;
    ASSERT_EQ(e.status, 0) << e.console;
    std::vector<std::string> a = Lines(current, "lay-0000010.rst2"), b = Lines(early, "lay-0000010.rst2");
    ASSERT_GT(a.size(), 400u) << study.name;
    a.erase(a.begin());
    b.erase(b.begin());
    if (std::string(study.name) == "one") {
      EXPECT_TRUE(a == b);
      continue;
    }
    EXPECT_FALSE(a == b);
    EXPECT_NE(readme.find("ends at a mean elevation of " + lastMean(e.console) + " in `landrix-early` and " +
                          lastMean(c.console) + " in `landrix`"),
              std::string::npos)
        << lastMean(e.console) << " " << lastMean(c.console);
  }

  const std::string negative = "\n\n3\n5\n-2\n10\nneg\n0\n\n\n1\n10\n3\n30\n4\n20\n0\n1\n";
  const RunResult e = Early("", negative);
  EXPECT_EQ(e.status, 1);
  const std::string refused = "Line 7 of standard input, \"neg\", cannot be carried out as the answer to "
                              "\"Absolute Start Time\": Not a whole number";
  EXPECT_TRUE(e.Has("  --- ERROR --- " + refused)) << e.console;
  for (const auto& f : std::filesystem::directory_iterator(Path("early")))
    EXPECT_NE(f.path().extension(), ".rst2") << f.path();
  const RunResult c = Current("", negative);
  EXPECT_EQ(c.status, 0) << c.console;
  const std::string warned = "Output times -2 10 not reached: -2 is not larger than 5 before it";
  EXPECT_TRUE(c.Has("  --- WARNING --- " + warned)) << c.console;
  EXPECT_TRUE(std::filesystem::exists(Path("current/neg-0000005.rst2")));
  for (const std::string& quoted : {refused, warned}) EXPECT_NE(readme.find(quoted), std::string::npos) << quoted;
}

}  // namespace
