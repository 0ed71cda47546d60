// End-to-end runs of the built landrix: answers on standard input in a fresh folder, the
// console and the files it writes checked.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_dir.h"

namespace {

using testkit::ReadFile;
using testkit::ReadLines;

struct RunResult {
  int status = -1;
  std::string console;
  bool Has(const std::string& line) const {
    for (const std::string& l : testkit::SplitLines(console))
      if (l == line) return true;
    return false;
  }
};

class LandrixRun : public testkit::ScratchTest {
 protected:
  RunResult Run(const std::string& setup, const std::string& answers) {
    if (!setup.empty()) dir.write("landrix.setup", setup);
    dir.write("answers.txt", answers);
    const std::string cmd = "cd '" + dir.path().string() + "' && '" LANDRIX_PROGRAM "' < answers.txt > console.txt 2>&1";
    const int raw = std::system(cmd.c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.console = ReadFile(Path("console.txt"));
    return r;
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
};

// Answers of a run from scratch (no restart or boundary file, default outlet), then the
// parameter edits as number/value pairs and the start answer.
std::string ScratchAnswers(const std::vector<int>& times, const std::string& name,
                           const std::vector<std::pair<int, std::string>>& edits, const std::string& before = "\n\n") {
  std::ostringstream a;
  a << before << times.size() << "\n";
  for (int t : times) a << t << "\n";
  if (!times.empty()) a << name << "\n0\n";
  a << "\n\n";
  for (const auto& [n, v] : edits) a << n << "\n" << v << "\n";
  a << "0\n1\n";
  return a.str();
}

// A 10 by 10 run of 30 years in steps of a quarter year.
const std::vector<std::pair<int, std::string>> kSmall = {{1, "30"}, {2, "10"}, {3, "10"}, {4, "10"}, {43, "0.25"}};

// The node records of a restart file (after the header, the block and the fixed points).
std::vector<std::string> NodeRecords(const std::string& path) {
  const std::vector<std::string> lines = ReadLines(path);
  if (lines.size() < 26) return {};
  const int fixed = std::stoi(lines[25]);
  return {lines.begin() + 26 + fixed, lines.end()};
}

std::vector<double> Elevations(const std::string& path) {
  std::vector<double> z;
  for (const std::string& rec : NodeRecords(path)) {
    std::istringstream in(rec);
    std::string f[4];
    in >> f[0] >> f[1] >> f[2] >> f[3];
    z.push_back(std::stod(f[3]));
  }
  return z;
}

TEST_F(LandrixRun, GeneratedSurfaceWithOutputs) {
  const RunResult r = Run("OUTPUT YIELD ZCHANGE\nXYZ_FILE\nNO_THREADS 1\n", ScratchAnswers({0, 10, 20, 30}, "run", kSmall));
  ASSERT_EQ(r.status, 0) << r.console;
  for (const char* t : {"0000000", "0000010", "0000020", "0000030"}) {
    EXPECT_TRUE(Exists(std::string("run-") + t + ".rst2")) << t;
    EXPECT_TRUE(Exists(std::string("run-") + t + ".rsu")) << t;
    EXPECT_TRUE(Exists(std::string("run-") + t + ".grid.xyz")) << t;
  }
  const std::vector<std::string> first = ReadLines(Path("run-0000000.rst2"));
  ASSERT_GT(first.size(), 30u);
  EXPECT_EQ(first[0], " LANDRIX         8.33              ");
  EXPECT_EQ(first[25], " 1");
  EXPECT_EQ(first[26], " 2 2");
  const std::vector<std::string> nodes = NodeRecords(Path("run-0000000.rst2"));
  ASSERT_EQ(nodes.size(), 100u);
  const std::vector<double> z0 = Elevations(Path("run-0000000.rst2"));
  for (int j = 1; j <= 10; ++j) {
    for (int i = 1; i <= 10; ++i) {
      const std::size_t n = static_cast<std::size_t>((j - 1) * 10 + (i - 1));
      if (i == 1 || j == 1)
        EXPECT_EQ(nodes[n], " 0 0 0 0 0 5 0 0") << i << "," << j;
      else
        EXPECT_LE(std::fabs(z0[n] - 10.0), 0.0025) << i << "," << j;
    }
  }
  // The outlet (2,2) keeps its elevation through the run.
  EXPECT_EQ(Elevations(Path("run-0000030.rst2"))[11], z0[11]);
  const std::vector<std::string> rsu = ReadLines(Path("run-0000030.rsu"));
  ASSERT_EQ(rsu.size(), 106u);
  EXPECT_EQ(rsu[4], " 10 10 2");
  // 30 iterations of 4 sub-steps, each with a predictor and a corrector stage.
  const std::pair<const char*, int> counts[] = {
      {"  diranal", 240}, {"  sedanal", 240}, {"   finite", 240}, {"  correct", 120},
      {"  channel", 240}, {" soilanal", 240}, {"    Total", 120}};
  for (const auto& [label, count] : counts) {
    const std::string line = std::string(" ") + label + " Timed Loop = " + std::to_string(count);
    EXPECT_NE(r.console.find("\n" + line + " "), std::string::npos) << line;
  }
  EXPECT_TRUE(r.Has("                    CPU Timing Summary Output"));
  EXPECT_TRUE(r.Has(" -- END of LANDRIX run"));
  // Reports at 0, 10 and 20, and the final one.
  EXPECT_NE(r.console.find("\n t=20  Max. Area"), std::string::npos);
  EXPECT_NE(r.console.find("\n t=30  Max. Area"), std::string::npos);
}

TEST_F(LandrixRun, RestartedRunMatchesUninterruptedRun) {
  auto edits = kSmall;
  edits[0] = {1, "20"};
  ASSERT_EQ(Run("", ScratchAnswers({10, 20}, "full", edits)).status, 0);
  // Ten more years from the output at 10, numbered from the start time 10.
  std::ostringstream a;
  a << Path("full-0000010.rst2") << "\n\n1\n10\npart\n10\n1\n10\n0\n1\n";
  const RunResult r = Run("", a.str());
  ASSERT_EQ(r.status, 0) << r.console;
  const std::vector<double> full = Elevations(Path("full-0000020.rst2"));
  const std::vector<double> part = Elevations(Path("part-0000020.rst2"));
  ASSERT_EQ(full.size(), part.size());
  double largest = 0.0;
  for (std::size_t n = 0; n < full.size(); ++n) {
    if (full[n] == 0.0) continue;
    largest = std::max(largest, std::fabs(part[n] - full[n]) / std::fabs(full[n]));
  }
  RecordProperty("largest_relative_difference", std::to_string(largest));
  std::cout << "largest relative elevation difference " << largest << "\n";
  EXPECT_LE(largest, 1e-7);
}

TEST_F(LandrixRun, BoundaryFileRun) {
  dir.write("c.bnd",
            "catchment\n8 6\n........\n.^**....\n.****...\n.*1111*.\n.*****..\n........\n");
  std::ostringstream a;
  a << "\nc.bnd\n1\n5\nb\n0\n\n1\n5\n2\n5\n43\n0.5\n0\n1\n";
  const RunResult r = Run("", a.str());
  ASSERT_EQ(r.status, 0) << r.console;
  const std::vector<std::string> nodes = NodeRecords(Path("b-0000005.rst2"));
  ASSERT_EQ(nodes.size(), 48u);
  EXPECT_EQ(nodes[0], " 0 0 0 0 0 5 0 0");
  EXPECT_NE(nodes[8 + 1], " 0 0 0 0 0 5 0 0");   // the outlet (2,2)
  EXPECT_EQ(nodes[8 + 7], " 0 0 0 0 0 5 0 0");   // (8,2) outside
  EXPECT_NE(r.console.find("Regions Sediment Accounting"), std::string::npos);
}

TEST_F(LandrixRun, RawOutputRun) {
  const RunResult r = Run("", ScratchAnswers({0, 10}, "frames.raw", {{1, "10"}, {3, "10"}, {4, "10"}, {43, "0.5"}}));
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_TRUE(Exists("frames.raw"));
  EXPECT_FALSE(Exists("frames.raw-0000010.rst2"));
  EXPECT_GT(ReadLines(Path("frames.raw")).size(), 100u);
}

TEST_F(LandrixRun, DInfinityRunWritesWideRecords) {
  const RunResult r = Run("", ScratchAnswers({5}, "dinf", {{1, "5"}, {3, "10"}, {4, "10"}, {8, "7"}, {43, "0.5"}}));
  ASSERT_EQ(r.status, 0) << r.console;
  const std::vector<std::string> nodes = NodeRecords(Path("dinf-0000005.rst2"));
  ASSERT_EQ(nodes.size(), 100u);
  EXPECT_EQ(nodes[11].size(), 85u) << nodes[11];
}

TEST_F(LandrixRun, ControlFileEndsTheRun) {
  dir.write("stop.ctl", "LANDRIX control\n# at most 7 iterations\nHYP_INT_< -1.0 7\n");
  const RunResult r = Run("", ScratchAnswers({100}, "ctl", {{1, "-3"}, {2, "5"}, {3, "10"}, {4, "10"}, {43, "0.5"},
                                                            {-9, Path("stop.ctl")}}));
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_TRUE(r.Has("  Maximum Iterations in Termination Criteria 7 > 7")) << r.console;
  EXPECT_TRUE(Exists("ctl-0000007.rst2"));   // the termination writes one output
}

TEST_F(LandrixRun, FatalInputsEndWithMessageAndNonZeroStatus) {
  // An output that exists already.
  dir.write("old-0000002.rst2", "keep\n");
  RunResult r = Run("", ScratchAnswers({2}, "old", {{1, "3"}, {3, "10"}, {4, "10"}, {43, "0.5"}}));
  EXPECT_NE(r.status, 0);
  EXPECT_TRUE(r.Has("  --- ERROR --- RST output file already exists = old-0000002.rst2")) << r.console;
  EXPECT_EQ(ReadFile(Path("old-0000002.rst2")), "keep\n");
  // An unknown Monte-Carlo mode.
  r = Run("", ScratchAnswers({}, "", {{3, "10"}, {4, "10"}, {15, "3"}}));
  EXPECT_NE(r.status, 0);
  EXPECT_TRUE(r.Has("  --- ERROR --- Invalid Monte-Carlo Mode: ModeMC = 3")) << r.console;
  // A required control file that is missing.
  r = Run("", ScratchAnswers({}, "", {{1, "-3"}, {3, "10"}, {4, "10"}}));
  EXPECT_NE(r.status, 0);
  EXPECT_TRUE(r.Has("  --- ERROR ---  Required Control File Does Not Exist =")) << r.console;
}

// The README's default run, as scripts/run_model.sh makes it.
TEST_F(LandrixRun, DefaultExampleRun) {
  const std::string example = std::string(EXAMPLES_DIR) + "/default/";
  const RunResult r = Run(ReadFile(example + "landrix.setup"), ReadFile(example + "landrix.input"));
  ASSERT_EQ(r.status, 0) << r.console;
  for (const char* name : {"default-0000000.rst2", "default-0000100.rst2", "default-0000100.rsu",
                           "default-0000100.as.bin", "default-0000100.grid.xyz"})
    EXPECT_TRUE(Exists(name)) << name;
  EXPECT_EQ(NodeRecords(Path("default-0000100.rst2")).size(), 10000u);
}

}  // namespace
