// Areas that belong to the dataset in memory: a file without areas leaves none of an
// earlier file, the analyses that read areas find them first, and the mean-elevation pass
// passes each node on once, whatever cycles the directions hold.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>

#include "area_analysis.h"
#include "flow_paths.h"
#include "network_fixture.h"

namespace kimbo::testing {
namespace {

using AreaSources = testkit::InScratchTest;

TEST_F(AreaSources, FilesWithoutAreasLeaveNoneOfAnEarlierFile) {
  dir.write("a.rst2", Rst2Text(MeetingRestart(true)));
  dir.write("b.RST", RstText(MeetingRestart(false)));
  WriteRst3(MeetingRestart(false), Path("b.rst3"));
  for (const std::string b : {"b.rst3", "b.RST"}) {
    SCOPED_TRACE(b);
    Session session;
    ASSERT_EQ(session.Input(Path("a.rst2")), -1);
    ASSERT_TRUE(session.s.current.AreasDone);
    ASSERT_EQ(session.Input(Path(b)), -1);
    const Dataset& d = session.s.current;
    EXPECT_FALSE(d.AreasDone);
    for (int n = 1; n <= d.NodeCount; ++n) ASSERT_EQ(d.Area(n), 0) << n;

    // ENERGY and CAD after the other file, alone, and after an explicit area analysis.
    auto run = [&](const std::string& first, const std::string& cad) {
      const RunResult r = RunProgram(dir, first + "input " + b + "\nanalyse energy\nanalyse cad " + cad + "\n");
      EXPECT_EQ(r.status, 0);
      const std::vector<std::string> replies = Replies(r.output);
      return replies.size() < 3 ? std::string() : replies[replies.size() - 3];
    };
    const std::string after = run("input a.rst2\n", "after.cad");
    const std::string alone = run("", "alone.cad");
    EXPECT_EQ(after, alone);
    EXPECT_EQ(after.find("  -- Area analysis\n\n   Energy Statistics\n"), 0u) << after;
    EXPECT_EQ(testkit::ReadFile(Path("after.cad")), testkit::ReadFile(Path("alone.cad")));
    const RunResult swept = RunProgram(dir, "input " + b + "\nanalyse area\nanalyse energy\n");
    const std::vector<std::string> replies = Replies(swept.output);
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ("  -- Area analysis\n" + replies[2], after);
    // Areas 1, 1, 3, 4, 5 down the channel (row and column 1 pass nothing), 1 at the 11
    // other swept nodes, 0 on row and column 1: not the file's 1, 2, 5, 6, 7.
    const double e1 = 11 + 1 + 1 + std::sqrt(3.0) + 2 + std::sqrt(5.0);
    EXPECT_NE(after.find(rio::FreeRecord().text("  OCN Energy (ie. sum(area)^0.5)  = ").d(e1).str()), std::string::npos)
        << after;
    for (const std::string name : {"after.cad", "alone.cad"})
      for (const char* more : {"", "1", "4", "5"}) std::filesystem::remove(Path(name + more));
  }
}

// A grid of outlets (code 5) with the codes given at some nodes.
Dataset Outlets(int kx, int ky) {
  Dataset d;
  d.kx = kx;
  d.ky = ky;
  d.NodeCount = kx * ky;
  d.Direct.assign(d.NodeCount, kCodeOutlet);
  d.Elevation.assign(d.NodeCount, 1.0f);
  d.Area.assign(d.NodeCount, 0);
  return d;
}

struct AreaPass {
  std::string output;
  NodeArray<std::int32_t> area;
  NodeArray<float> mean;
};

AreaPass Pass(Dataset& d) {
  AreaPass r;
  Console console("", &r.output);
  AreaModuleState work;
  AreaElevationAnalysis(console, work, d, true, r.area, r.mean);
  return r;
}

TEST(AreaElevationPass, NodesPassedOnOnceWhateverArrivesLater) {
  struct Case {
    const char* what;
    std::vector<std::tuple<int, int, int>> codes;   // i, j, code
    std::vector<std::tuple<int, int, int>> areas;   // i, j, area
    bool cycle;
  } const cases[] = {
      // (2,2) -> (3,2) -> (4,2) -> (4,1) -> (3,2): the first row is no counted donor, so the
      // walk comes back to (3,2), which it has passed on: it stops there.
      {"cycle through the first row",
       {{2, 2, 3}, {3, 2, 3}, {4, 2, 2}, {4, 1, 11}},
       {{2, 2, 1}, {3, 2, 6}, {4, 2, 3}, {4, 1, 4}},
       true},
      // (2,2) -> (3,2) -> (3,3) -> (3,4), and (4,2) -> (3,1) -> (3,2) arriving after (3,2) was
      // passed on: the nodes below it are not counted twice.
      {"a first-row donor arriving late",
       {{2, 2, 3}, {3, 2, 4}, {3, 3, 4}, {3, 4, 5}, {4, 2, 12}, {3, 1, 4}},
       {{3, 2, 4}, {3, 3, 3}, {3, 4, 4}, {3, 1, 2}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dataset d = Outlets(5, 5);
    for (const auto& [i, j, code] : c.codes) d.Direct(d.Node(i, j)) = code;
    const AreaPass r = Pass(d);
    for (const auto& [i, j, area] : c.areas) EXPECT_EQ(r.area(d.Node(i, j)), area) << i << "," << j;
    EXPECT_EQ(r.output.find("form a cycle") != std::string::npos, c.cycle) << r.output;
  }
}

TEST(AreaElevationPass, RandomCodesGiveBoundedAreasAndFiniteMeans) {
  std::mt19937 random(38);
  const std::int32_t codes[] = {1, 2, 3, 4, 5, 11, 12, 13, 14, -1, -3, 6};
  std::uniform_int_distribution<int> pick(0, 11);
  std::uniform_real_distribution<float> height(0.0f, 100.0f);
  for (int grid = 0; grid < 300; ++grid) {
    Dataset d = Outlets(40, 40);
    for (int n = 1; n <= d.NodeCount; ++n) {
      d.Direct(n) = codes[pick(random)];
      d.Elevation(n) = height(random);
    }
    const AreaPass r = Pass(d);
    for (int n = 1; n <= d.NodeCount; ++n) {
      ASSERT_GE(r.area(n), 1) << grid << " " << n;
      ASSERT_LE(r.area(n), 2 * d.NodeCount) << grid << " " << n;
      ASSERT_TRUE(std::isfinite(r.mean(n))) << grid << " " << n;
    }
  }
}

// A 40 x 40 restart file: every node an outlet but the cycle (2,2) -> (3,2) -> (4,2) ->
// (4,1) -> (3,2), or random codes.
GridText CycleFile(bool randomCodes, unsigned seed) {
  GridText g;
  g.kx = g.ky = 40;
  std::mt19937 random(seed);
  const int codes[] = {1, 2, 3, 4, 5, 11, 12, 13, 14};
  std::uniform_int_distribution<int> pick(0, 8), coin(0, 1);
  for (int n = 1; n <= 1600; ++n)
    g.nodes.push_back({randomCodes && coin(random) ? "1.0000" : "0.0000", std::to_string(n % 37) + ".5", "1",
                       randomCodes ? codes[pick(random)] : 5});
  if (!randomCodes)
    for (const auto& [i, j, code] : {std::tuple{2, 2, 3}, {3, 2, 3}, {4, 2, 2}, {4, 1, 11}})
      g.nodes[static_cast<std::size_t>((j - 1) * 40 + i - 1)].direct = code;
  return g;
}

using AreaSourcesProgram = testkit::ScratchTest;

// Every analysis of the real program on direction cycles; under the sanitizer build any
// signed overflow ends the run.
TEST_F(AreaSourcesProgram, DirectionCyclesGiveNoOverflowInAnyAnalysis) {
  const std::string analyses =
      "analyse ase\nanalyse energy\nanalyse area\nanalyse energy\nanalyse convergence\nanalyse strahler\n"
      "analyse scales\nanalyse tokunaga\nanalyse hillslopes\nanalyse links strahler\nanalyse links topological\n"
      "analyse links interior\nanalyse links output\nanalyse fractal\nanalyse saturation unscaled\n"
      "analyse saturation scaled\nanalyse saturation area-slopes\nanalyse cad\nanalyse hypsometry\n"
      "analyse width1\nanalyse width2\nanalyse width3\nanalyse mainstream\nanalyse ase second.ase\n";
  for (unsigned seed = 0; seed < 4; ++seed) {
    SCOPED_TRACE(seed);
    const std::string name = "g" + std::to_string(seed);
    dir.write(name + ".rst2", Rst2Text(CycleFile(seed > 0, seed)));
    const RunResult r = RunProgram(dir, "set clobber\nset debug\ninput " + name + ".rst2\n" + analyses);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(std::regex_search(r.output, std::regex("\\bnan\\b", std::regex::icase))) << r.output;
    // The grouped means: areas, slopes and elevations, none of them negative (no area
    // wrapped round).
    const std::vector<std::string> lines = testkit::ReadLines(Path(name + ".ase1"));
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t k = 3; k < lines.size(); ++k) EXPECT_EQ(lines[k].find('-'), std::string::npos) << lines[k];
  }
}

}  // namespace
}  // namespace kimbo::testing
