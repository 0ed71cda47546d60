// Every implemented value of the model's mode parameters over a long run on a small grid:
// each run ends normally, in time, and writes no NaN or infinity into any output. The time
// step is one the explicit solvers stay stable with (ModeSolver 1 diverges at 0.5).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bounded_run.h"
#include "scratch_dir.h"

namespace {

// Output times are whole thirds of this count: 400 / 3 gives 133, so outputs fall at 133, 266 and
// 400.
constexpr int kIterations = 400;

// One parameterised case: `name` becomes the test's suffix, and `edits` is appended after the base
// answers, so its settings come after the base ones.
struct ModeRun {
  std::string name;
  std::string edits;                                          // parameter number / value answer pairs
  std::vector<std::pair<std::string, std::string>> files;     // model files the mode reads
};

// Lets gtest print a case by its name alone.
std::ostream& operator<<(std::ostream& out, const ModeRun& m) { return out << m.name; }

// Region grid of 8 by 6 nodes, the same size the answers set with parameters 3 and 4.
const std::string kRegionFile = "REGIONS\n\n\n\n 8 6\n........\n.111111.\n.1122aa.\n.1122aa.\n.111111.\n........\n";

std::string DirectionFile() {
  std::string d = " LANDRIX DIRECTIONS\n comment\n comment\n comment\n    8    6\n";
  for (int n = 0; n < 48; ++n) d += n % 5 == 0 ? "10101010\n" : "11111111\n";
  return d;
}

// One parameter set to a value: "number\nvalue\n".
std::string Set(int number, const std::string& value) { return std::to_string(number) + "\n" + value + "\n"; }

// Each case name is the label plus the value, for example "ModeDir2"; names must differ, since
// they become test names.
std::vector<ModeRun> ModeRuns() {
  std::vector<ModeRun> runs;
  // `extra` holds further answer pairs after the mode's own, and `files` lists the model files
  // written into the scratch folder before the run.
  const auto add = [&](const std::string& label, int number, int value, std::string extra = {},
                       std::vector<std::pair<std::string, std::string>> files = {}) {
    runs.push_back({label + std::to_string(value), Set(number, std::to_string(value)) + extra, std::move(files)});
  };
  // Values 2 and 6 are left out here because they are added below with a file or an extra
  // parameter.
  for (int v : {0, 1, 3, 4, 5, 7, 8, 9}) add("ModeDir", 8, v);
  add("ModeDir", 8, 2, Set(-4, "d.dir"), {{"d.dir", DirectionFile()}});
  add("ModeDir", 8, 6, Set(16, "1"));
  for (int v : {0, 1, 3, 4, 5, 6, 8, 14}) add("ModeSolver", 7, v);
  add("ModeSolver", 7, 7, Set(31, "0.5"));   // stochastic channels only
  for (int v : {0, 1, 2, 3}) add("ModeSoil", 17, v);
  for (int v : {2, 3})
    add("ModeErode", 11, v, Set(-1, "e.mdl"),
        {{"e.mdl", "LANDRIX erosion\n\n\n\nERODIBILITY RELATIVE 2 a.rgn\nEROSION ABSOLUTE 0.01 1.5 2 a.rgn\n"},
         {"a.rgn", kRegionFile}});
  add("ModeErode", 11, 1, Set(-1, "e.mdl"), {{"e.mdl", "LANDRIX erosion depth\n\n\n\n 0.5 1.5\n"}});
  add("ModeErode", 11, 4, Set(-7, "l.lay"),
      {{"l.lay", "LANDRIX layer model\n\n\n\nLAYER CAPPING 0.5\nLAYER EROSION RELATIVE 2 1 1\nERODIBILITY REL 2 a.rgn\n"},
       {"a.rgn", kRegionFile}});
  add("ModeRunoff", 12, 0);
  add("ModeRunoff", 12, 5);
  add("ModeRunoff", 12, 1, Set(-2, "g.run"), {{"g.run", "LANDRIX RUNOFF\n\n\n\n 3 2\n 1.0 2.0 3.0\n 4.0 5.0 6.0\n"}});
  add("ModeRunoff", 12, 2, Set(-2, "q.run"), {{"q.run", "LANDRIX RUNOFF\n\n\n\n 2\n 3 3 10.0 0.5\n 5 4 2.0 1.5\n"}});
  add("ModeRunoff", 12, 3, Set(-2, "r.mdl"),
      {{"r.mdl", "LANDRIX runoff\n\n\n\nRUNOFF ABSOLUTE 0.5 0.25 a.rgn\n"}, {"a.rgn", kRegionFile}});
  add("ModeUplift", 9, 0);
  // Uplift modes 4 to 6 also get parameters 33, 49 and 32, which plain mode 0 does without.
  for (int v : {4, 5, 6}) add("ModeUplift", 9, v, Set(33, "10") + Set(49, "0.5") + Set(32, "0.001"));
  add("ModeUplift", 9, 2, Set(-3, "u.upl"),
      {{"u.upl", "LANDRIX uplift\n\n\n\nAGGRADATION 0.001 a.rgn\n"}, {"a.rgn", kRegionFile}});
  add("ModeUplift", 9, 3, Set(-3, "u.upl"),
      {{"u.upl", "LANDRIX uplift\n\n\n\nUPLIFT DEFAULT 0.001 a.rgn\n"}, {"a.rgn", kRegionFile}});
  for (int v : {0, 1, 2}) add("ModeChanel", 13, v);
  return runs;
}

// A token of a written file that is not a number a modeller could use.
bool NotANumber(std::string token) {
  // Lower-casing catches "NaN", "nan", "-INF" and "Infinity" alike; any token holding either
  // substring counts as a failure.
  std::transform(token.begin(), token.end(), token.begin(), [](unsigned char c) { return std::tolower(c); });
  return token.find("nan") != std::string::npos || token.find("inf") != std::string::npos;
}

class ModeMatrix : public testkit::ScratchTest, public ::testing::WithParamInterface<ModeRun> {};

TEST_P(ModeMatrix, LongRunEndsNormallyWithFiniteOutputs) {
  const ModeRun& m = GetParam();
  // Asks for every output the scan below checks, plus the XYZ file, on a single thread.
  dir.write("landrix.setup", "OUTPUT YIELD ZCHANGE SOILMOISTURE BEDROCK_Z GULLYPOT\nXYZ_FILE\nNO_THREADS 1\n");
  for (const auto& [name, text] : m.files) dir.write(name, text);
  std::ostringstream a;
  const int third = kIterations / 3;
  // The three output times and the name "run" come first; the iteration count, parameter 2, an 8
  // by 6 grid and step 0.1 follow, then the mode's edits.
  a << "\n\n3\n" << third << "\n" << 2 * third << "\n" << kIterations << "\nrun\n0\n\n\n"
    << Set(1, std::to_string(kIterations)) << Set(2, "20") << Set(3, "8") << Set(4, "6") << Set(43, "0.1") << m.edits
    << "0\n1\n";
  // A run gets at most 240 seconds.
  const landrix_e2e::RunResult r = landrix_e2e::RunBounded(dir, a.str(), 240);
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_TRUE(r.Has(" -- END of LANDRIX run")) << r.console;
  EXPECT_EQ(r.console.find("runtime error"), std::string::npos) << r.console;
  for (const int time : {third, 2 * third, kIterations}) {
    // Time is zero-padded to seven digits: 133 gives "run-0000133".
    const std::string stem = "run-" + std::string(7 - std::to_string(time).size(), '0') + std::to_string(time);
    for (const char* extension : {".rst2", ".rsu"}) EXPECT_TRUE(std::filesystem::exists(Path(stem + extension))) << stem;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // Scans every file whose name starts with "run", not only the ones listed above.
    if (!name.starts_with("run")) continue;   // every output: restart, RSU, XYZ and layer files
    std::istringstream in(testkit::ReadFile(entry.path().string()));
    // ASSERT stops at the first bad token of a file and reports the file and the token.
    for (std::string token; in >> token;) ASSERT_FALSE(NotANumber(token)) << name << ": " << token;
  }
}

// The param's name is used as the test-name suffix, so each name must be unique.
INSTANTIATE_TEST_SUITE_P(EveryImplementedMode, ModeMatrix, ::testing::ValuesIn(ModeRuns()),
                         [](const ::testing::TestParamInfo<ModeRun>& info) { return info.param.name; });

}  // namespace
