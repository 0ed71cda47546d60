// The worked runs of the model-files page, from the example's files as shipped: copied into a
// fresh folder, run by both builds on the example's answers, and measured as the page says.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "landrix_run.h"

namespace {

using testkit::ReadFile;
using testkit::ReadLines;

const std::string kExample = std::string(EXAMPLES_DIR) + "/regions/";

struct Build {
  const char* name;
  const char* program;
};

void PrintTo(const Build& build, std::ostream* os) { *os << build.name; }

class RegionsExample : public landrix_e2e::LandrixRun, public ::testing::WithParamInterface<Build> {
 protected:
  void SetUp() override {
    for (const auto& entry : std::filesystem::directory_iterator(kExample))   // cp <repo>/examples/regions/* .
      dir.write(entry.path().filename().string(), ReadFile(entry.path().string()));
  }

  // Runs the build on the example's answer file; a clean run: status 0, no warning, no log.
  std::string RunClean(const std::string& input) {
    const testkit::ProgramRun run = testkit::RunProgram(GetParam().program, dir, ReadFile(kExample + input), "answers.txt");
    EXPECT_EQ(run.status, 0) << input << "\n" << run.console;
    EXPECT_EQ(run.console.find("WARNING"), std::string::npos) << input << "\n" << run.console;
    EXPECT_EQ(run.console.find("ERROR"), std::string::npos) << input << "\n" << run.console;
    EXPECT_FALSE(Exists("LandrixErrors.txt")) << input;
    return run.console;
  }

  // The mean elevation, to the page's six decimals, of the nodes a region file marks.
  std::string RegionMean(const std::string& restart, const std::string& region) const {
    const std::vector<double> z = landrix_e2e::Elevations(Path(restart));
    const std::vector<std::string> lines = ReadLines(Path(region));
    EXPECT_EQ(lines.at(4), "20 20") << region;
    EXPECT_EQ(z.size(), 400u) << restart;
    double sum = 0.0;
    int count = 0;
    for (std::size_t j = 0; j < 20 && z.size() == 400u; ++j)
      for (std::size_t i = 0; i < 20; ++i)
        if (lines.at(5 + j).at(i) != '.') {
          sum += z[j * 20 + i];
          ++count;
        }
    if (count == 0) return "no nodes";
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", sum / count);
    return text;
  }

  // The page shows the file as it is, each line indented four blanks.
  static std::string Shown(const std::string& file) {
    std::string shown;
    for (const std::string& line : ReadLines(kExample + file)) shown += line.empty() ? "\n" : "    " + line + "\n";
    return shown;
  }
};

TEST_P(RegionsExample, UpliftAndErodibilityByRegionEndAsThePageSays) {
  const std::string page = ReadFile(MODEL_FILES_PAGE);
  for (const char* file : {"uplift.mdl", "erosion.mdl"})
    EXPECT_NE(page.find(":\n\n" + Shown(file) + "\n"), std::string::npos) << file;

  std::string start;
  for (const char* run : {"plain", "uplift", "erosion", "inflow"}) {
    RunClean(std::string(run) + ".input");
    const std::string at0 = std::string(run) + "-0000000.rst2", at20 = std::string(run) + "-0000020.rst2";
    ASSERT_TRUE(Exists(at0) && Exists(at20)) << run;
    const std::string zero = RegionMean(at0, "north.rgn") + " m in the north half and " +
                             RegionMean(at0, "south.rgn") + " m in the south half at year 0 in all four";
    if (start.empty()) start = zero;
    EXPECT_EQ(zero, start) << run;
    const std::string row = "| `" + std::string(run) + ".input` | " + RegionMean(at20, "north.rgn") + " | " +
                            RegionMean(at20, "south.rgn") + " |\n";
    EXPECT_NE(page.find(row), std::string::npos) << row;
  }
  std::string flat = page;   // the sentence may wrap
  for (char& c : flat)
    if (c == '\n') c = ' ';
  EXPECT_NE(flat.find(start), std::string::npos) << start;

  // What the files do: no uplift in the south half, which sinks; the more erodible half lower.
  EXPECT_LT(std::stod(RegionMean("uplift-0000020.rst2", "south.rgn")), std::stod(RegionMean("uplift-0000000.rst2", "south.rgn")));
  EXPECT_LT(std::stod(RegionMean("erosion-0000020.rst2", "north.rgn")), std::stod(RegionMean("plain-0000020.rst2", "north.rgn")));
  EXPECT_GT(std::stod(RegionMean("erosion-0000020.rst2", "south.rgn")), std::stod(RegionMean("plain-0000020.rst2", "south.rgn")));
}

TEST_P(RegionsExample, ControlFileEndsTheRunOnItsCriterion) {
  const std::string page = ReadFile(MODEL_FILES_PAGE);
  EXPECT_NE(page.find(":\n\n" + Shown("control.ctl") + "\n"), std::string::npos);
  const std::string console = RunClean("control.input");
  const std::string lead = "Hypsometric Integral > Termination Criteria";
  const std::size_t at = console.find(lead);
  ASSERT_NE(at, std::string::npos) << console;
  const std::size_t from = at + lead.size();
  const std::string value = console.substr(from, console.find(" > ", from) - from);
  EXPECT_NE(page.find("in year 29,\nwhose integral is " + value + " "), std::string::npos) << value;
  EXPECT_GT(std::stod(value), 0.6);
  for (const char* file : {"control-0000010.rst2", "control-0000020.rst2", "control-0000029.rst2"}) {
    EXPECT_TRUE(Exists(file)) << file;
    EXPECT_NE(page.find(std::string("`") + file + "`"), std::string::npos) << file;
  }
  EXPECT_FALSE(Exists("control-0000030.rst2"));
}

// ModeRunoff 2: the inflow point's area enters the areas the run uses and is carried down
// its flow path: at year 0 every node from the point to the outlet row's end drains 100 nodes
// more than in the plain run, and no other node changes; without points the run is the plain
// one, node for node.
TEST_P(RegionsExample, InflowAreaIsCarriedDownstreamOfItsPoint) {
  const std::string page = ReadFile(MODEL_FILES_PAGE);
  EXPECT_NE(page.find(":\n\n" + Shown("inflow.run") + "\n"), std::string::npos);
  RunClean("plain.input");
  RunClean("inflow.input");
  const auto areas = [this](const std::string& restart) {
    std::vector<long> area;
    for (const std::string& rec : landrix_e2e::NodeRecords(Path(restart))) {
      std::istringstream in(rec);
      std::string f[5];
      in >> f[0] >> f[1] >> f[2] >> f[3] >> f[4];
      area.push_back(std::stol(f[4]));
    }
    return area;
  };
  const std::vector<long> plain = areas("plain-0000000.rst2"), inflow = areas("inflow-0000000.rst2");
  ASSERT_EQ(plain.size(), 400u);
  ASSERT_EQ(inflow.size(), 400u);
  for (int j = 1; j <= 20; ++j)
    for (int i = 1; i <= 20; ++i) {
      const std::size_t k = static_cast<std::size_t>((j - 1) * 20 + (i - 1));
      EXPECT_EQ(inflow[k] - plain[k], j == 10 && i >= 2 && i <= 15 ? 100 : 0) << i << "," << j;
    }
  std::string flat = page;
  for (char& c : flat)
    if (c == '\n') c = ' ';
  EXPECT_NE(flat.find("node (2,10) drains " + std::to_string(inflow[9 * 20 + 1]) + " nodes against " +
                      std::to_string(plain[9 * 20 + 1])), std::string::npos);
  EXPECT_LT(std::stod(RegionMean("inflow-0000020.rst2", "south.rgn")), std::stod(RegionMean("plain-0000020.rst2", "south.rgn")));

  // Without points: the plain run's nodes.
  dir.write("none.run", "LANDRIX RUNOFF\n\n\n\n 0\n");
  std::string answers = ReadFile(kExample + "inflow.input");
  answers.replace(answers.find("inflow.run"), 10, "none.run");
  answers.replace(answers.find("inflow\n"), 7, "none\n");
  ASSERT_EQ(testkit::RunProgram(GetParam().program, dir, answers, "answers.txt").status, 0);
  EXPECT_EQ(landrix_e2e::NodeRecords(Path("none-0000020.rst2")), landrix_e2e::NodeRecords(Path("plain-0000020.rst2")));
}

// The page's example lines run as they stand, and the messages it quotes are the program's.
TEST_P(RegionsExample, PageExamplesAreWhatTheProgramDoesAndSays) {
  const std::string page = ReadFile(MODEL_FILES_PAGE);
  // plain.input with further edits after its TimeStep answer, writing outputs named "page".
  const auto answers = [](const std::string& edits) {
    std::string a = ReadFile(kExample + "plain.input");
    a.replace(a.find("\n0.5\n"), 5, "\n0.5\n" + edits);
    a.replace(a.find("plain\n"), 6, "page\n");
    return a;
  };
  for (const char* copy : {"valley.rgn", "wet.rgn", "fan.rgn"}) dir.write(copy, ReadFile(kExample + "north.rgn"));
  struct Line {
    std::string line, edits;
  } const lines[] = {
      {"ERODIBILITY RELATIVE 5 north.rgn", "11\n2\n-1\nm.mdl\n"},
      {"EROSION ABSOLUTE 0.02 1.5 2.0 valley.rgn", "11\n3\n-1\nm.mdl\n"},
      {"RUNOFF REL 2 1 wet.rgn", "12\n3\n-2\nm.mdl\n"},
      {"AGGRADATION 0.002 fan.rgn", "9\n2\n-3\nm.mdl\n"},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(l.line);
    EXPECT_NE(page.find("    " + l.line + "\n"), std::string::npos);
    dir.write("m.mdl", "LANDRIX page example\n\n\n\n" + l.line + "\n");
    const testkit::ProgramRun run = testkit::RunProgram(GetParam().program, dir, answers(l.edits), "answers.txt");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(run.console.find("ERROR"), std::string::npos) << run.console;
    EXPECT_TRUE(Exists("page-0000020.rst2"));
    std::filesystem::remove(Path("page-0000000.rst2"));
    std::filesystem::remove(Path("page-0000020.rst2"));
    std::filesystem::remove(Path("page-0000000.rsu"));
    std::filesystem::remove(Path("page-0000020.rsu"));
  }

  // The quoted messages: each the ERROR line of its run, which writes nothing.
  struct Said {
    std::string edits, quoted, file = {}, text = {};   // the file written for the run, if any
  } const said[] = {
      {"9\n2\n-3\nfan.upl\n", "Error opening Aggradation Model file fan.upl; ModeUplift = 2 (model file -3, Uplift) "
                                "asks for this file: the run cannot be carried out without it",
       "", ""},
      {"9\n3\n-3\nu.upl\n", "Line 5 of u.upl, \"UPLIFT DEFALT 0.5 a.rgn\", cannot be carried out: DEFALT is no "
                              "UPLIFT command (DEFAULT, D_T, D_XY_T, D_REGION_T)",
       "u.upl", "LANDRIX page example\n\n\n\nUPLIFT DEFALT 0.5 a.rgn\n"},
      {"9\n3\n-3\nu.upl\n", "Model file u.upl holds no UPLIFT line, the section ModeUplift = 3 (model file -3, "
                              "Uplift) reads: its body (line 5 on) holds no line, and line 2, \"UPLIFT D_T 1 3 0.5\", "
                              "stands on lines 2 to 4, which the layout never reads; the run cannot be carried out as "
                              "asked", "u.upl", "LANDRIX\nUPLIFT D_T 1 3 0.5\n"},
      {"1\n-3\n-9\ns.ctl\n", " Invalid Termination Criteria in Control File = s.ctl, line 2: \"HYP_INT_< ABC 7\" (the "
                              "line reads HYP_INT_< criterion maximum-iterations)",
       "s.ctl", "LANDRIX control\nHYP_INT_< abc 7\n"},
  };
  for (const Said& s : said) {
    SCOPED_TRACE(s.quoted);
    if (!s.file.empty()) dir.write(s.file, s.text);
    EXPECT_NE(page.find("\n    " + s.quoted + "\n"), std::string::npos);
    const testkit::ProgramRun run = testkit::RunProgram(GetParam().program, dir, answers(s.edits), "answers.txt");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.console.find("\n  --- ERROR --- " + s.quoted + "\n"), std::string::npos) << run.console;
    EXPECT_FALSE(Exists("page-0000000.rst2"));
  }

  // The quoted warning: the one WARNING of a run that goes on and writes its outputs. In
  // physical coordinates (GridXY 10) a line is held to the parameter in the file's units.
  const std::string warned = "Line 5 of l.lay, \"LAYER EROSION ABSOLUTE 0.05 1.5 2.0\", gives the layers m1 = 1.5, "
                             "n1 = 2.0: the run takes only b1 from the layers, and its parameters m1 = 1.8, n1 = 2.1 "
                             "instead";
  EXPECT_NE(page.find("\n    " + warned + "\n"), std::string::npos);
  // Under ModeRunoff 3 a RUNOFF line is held to the regions' values the discharge takes.
  const std::string regions = "Line 5 of l.lay, \"LAYER RUNOFF ABSOLUTE 2 0.8\", gives the layers b3 = 2.0, m3 = 0.8: "
                              "the run takes only b1 from the layers, and under ModeRunoff 3 the b3 and m3 of its "
                              "Runoff file's regions instead (its parameters b3 = 1.0, m3 = 1.0 at the nodes no "
                              "region of that file marks and in the channel initiation)";
  EXPECT_NE(page.find("\n    " + regions + "\n"), std::string::npos);
  dir.write("w.mdl", "LANDRIX page example\n\n\n\nRUNOFF REL 2 1 wet.rgn\n");
  // Under ModeRunoff 1 the runoff grid's rates stand in b3's place; under 5 (landrix only)
  // and -1 (no user routine linked in) the transport gets no discharge at all.
  const std::string ran = "Line 5 of l.lay, \"LAYER RUNOFF ABSOLUTE 2 0.8\", gives the layers b3 = 2.0, m3 = 0.8: the "
                          "run takes only b1 from the layers, and under ModeRunoff ";
  const std::string rates = ran + "1 the runoff rates of its Runoff file as b3 and its parameter m3 = 1.0 instead "
                                  "(its parameter b3 = 1.0 in the channel initiation)";
  const std::string stores = ran + "5 no discharge instead: the hydrology stores give the transport none (its "
                                   "parameters b3 = 1.0, m3 = 1.0 only in the channel initiation)";
  EXPECT_NE(page.find("\n    " + rates + "\n"), std::string::npos);
  EXPECT_NE(page.find("\n    " + stores + "\n"), std::string::npos);
  dir.write("g.run", "LANDRIX RUNOFF\n\n\n\n 2 2\n 1.0 2.0\n 3.0 4.0\n");
  const bool current = GetParam().name == std::string("landrix");
  struct Layered {
    std::string lines, edits, warned;
    bool run = true;     // whether the build has the mode
    // Mode 5 adds the hydrology stores' two: their log node (25,5) lies outside this grid, and
    // the start warning that they give the transport no discharge.
    int warnings = 1;
  } const layered[] = {
      {"LAYER EROSION ABSOLUTE 0.05 1.5 2.0\n", "11\n4\n-7\nl.lay\n", warned},
      {"LAYER RUNOFF ABSOLUTE 2 0.8\n", "11\n4\n-7\nl.lay\n12\n3\n-2\nw.mdl\n", regions},
      {"LAYER RUNOFF ABSOLUTE 2 0.8\n", "11\n4\n-7\nl.lay\n12\n1\n-2\ng.run\n", rates},
      {"LAYER RUNOFF ABSOLUTE 2 0.8\n", "11\n4\n-7\nl.lay\n12\n5\n", stores, current, 3},
      {"LAYER RUNOFF ABSOLUTE 2 0.8\n", "11\n4\n-7\nl.lay\n12\n-1\n",
       ran + "-1 no discharge instead: no user runoff routine is linked in to give the transport one (its parameters "
             "b3 = 1.0, m3 = 1.0 only in the channel initiation)"},
      {"LAYER CREEP ABSOLUTE 0.5\nLAYER CREEP ABSOLUTE 5\n", "11\n24\n54\n10\n21\n0.5\n-7\nl.lay\n",
       "Line 6 of l.lay, \"LAYER CREEP ABSOLUTE 5\", gives the layers dZ = 5.0: the run takes only b1 from the layers, "
       "and its parameter dZ = 0.5 instead"},
  };
  for (const Layered& l : layered) {
    SCOPED_TRACE(l.lines + l.edits);
    if (!l.run) continue;
    dir.write("l.lay", "LANDRIX page example\n\n\n\n" + l.lines);
    std::filesystem::remove(Path("page-0000020.rst2"));
    const testkit::ProgramRun run = testkit::RunProgram(GetParam().program, dir, answers(l.edits), "answers.txt");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_NE(run.console.find("\n  --- WARNING --- " + l.warned + "\n"), std::string::npos) << run.console;
    EXPECT_EQ(testkit::Occurrences(run.console, "--- WARNING ---"), l.warnings) << run.console;
    EXPECT_TRUE(Exists("page-0000020.rst2"));
    for (const char* written : {"page-0000000.rst2", "page-0000000.rsu", "page-0000020.rsu", "page-0000000.layers",
                                "page-0000020.layers"})
      std::filesystem::remove(Path(written));
  }
}

// The parameters page's example of a stray blank line: plain.input with one more blank line
// before its first edit ends with the page's error, writing nothing.
TEST_P(RegionsExample, AStrayBlankLineEndsTheRunAsThePageSays) {
  std::string answers = ReadFile(kExample + "plain.input");
  std::size_t line10 = 0;
  for (int k = 1; k < 10; ++k) line10 = answers.find('\n', line10) + 1;
  answers.insert(line10, "\n");
  // The page's quote, its lines joined as a reader joins them.
  std::string page = ReadFile(PARAMETERS_PAGE);
  for (std::size_t at; (at = page.find("\n    ")) != std::string::npos;) page.replace(at, 5, " ");
  const std::string quoted = "Line 10 of standard input, \"\", cannot be carried out as the end of the parameter "
                             "edits: line 11, \"1\", would be taken as the start answer and line 12, \"20\", as the "
                             "closing answer, where they read as an edit setting RunTime to \"20\" (end the edits "
                             "with 0 or a blank line after the last edit)";
  EXPECT_NE(page.find("`" + quoted + "`"), std::string::npos);
  const testkit::ProgramRun run = testkit::RunProgram(GetParam().program, dir, answers, "answers.txt");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.console.find("\n  --- ERROR --- " + quoted + "\n"), std::string::npos) << run.console;
  EXPECT_FALSE(Exists("plain-0000000.rst2"));
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, RegionsExample,
                         ::testing::Values(Build{"landrix", LANDRIX_PROGRAM}, Build{"landrixEarly", LANDRIX_EARLY_PROGRAM}),
                         [](const ::testing::TestParamInfo<Build>& info) { return std::string(info.param.name); });

}  // namespace
