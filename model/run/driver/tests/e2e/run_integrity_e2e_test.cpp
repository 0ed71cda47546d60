// End-to-end runs of the built landrix on what a run must never get wrong quietly: uplift
// that ends when asked, results that do not depend on the outputs asked for, a flat start
// that ends, no NaN or infinity in any output, values that fit their fields and names that
// are never cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bounded_run.h"
#include "dem_restart.h"
#include "failing_runs.h"
#include "landrix_run.h"

namespace {

using landrix_e2e::BothPrograms;
using landrix_e2e::Edits;
using landrix_e2e::Elevations;
using landrix_e2e::LandrixRun;
using landrix_e2e::NodeRecords;
using landrix_e2e::RunBounded;
using landrix_e2e::RunResult;
using landrix_e2e::ScratchAnswers;
using testkit::ReadFile;

// The "Total Active Mass" of each run report, in report order.
std::vector<double> ActiveMass(const std::string& console) {
  std::vector<double> mass;
  const std::string key = "Total Active Mass    = ";
  for (const std::string& line : testkit::SplitLines(console)) {
    const std::size_t at = line.find(key);
    if (line.rfind(" t=", 0) == 0 && at != std::string::npos) mass.push_back(std::stod(line.substr(at + key.size())));
  }
  return mass;
}

// A 10 by 10 run of 20 years, quarter-year steps, a report every year.
Edits Yearly(Edits more) {
  Edits e = {{1, "20"}, {2, "1"}, {3, "10"}, {4, "10"}, {43, "0.25"}};
  e.insert(e.end(), more.begin(), more.end());
  return e;
}

// The report at t = n shows the state after n iterations. Uplift acts in the iterations
// for which `uplifted` holds: the mass rises exactly then (erosion alone only lowers it).
void ExpectMassRisesOnlyWhen(const RunResult& r, bool (*uplifted)(int)) {
  ASSERT_EQ(r.status, 0) << r.console;
  const std::vector<double> mass = ActiveMass(r.console);
  ASSERT_EQ(mass.size(), 21u) << r.console;   // t = 0 to 19, and the final report at 20
  for (int n = 1; n <= 20; ++n) {
    if (uplifted(n))
      EXPECT_GT(mass[n], mass[n - 1]) << "iteration " << n;
    else
      EXPECT_LE(mass[n], mass[n - 1]) << "iteration " << n;
  }
}

// The iteration is counted from the absolute start time: a run from time 5 has the uplift of
// TimeUplift 10 in its first 4 years only.
TEST_F(LandrixRun, TimeUpliftEndsUpliftAtItsIteration) {
  const RunResult r = Run("", ScratchAnswers({}, "", Yearly({{6, "10"}})));
  ExpectMassRisesOnlyWhen(r, [](int n) { return n < 10; });
  std::string late = ScratchAnswers({20}, "late", Yearly({{6, "10"}}));
  late.replace(late.find("late\n0\n"), 7, "late\n5\n");
  const RunResult fromFive = Run("", late);
  ExpectMassRisesOnlyWhen(fromFive, [](int n) { return n < 5; });
}

TEST_F(LandrixRun, UpliftWindowActsOnlyInsideIt) {
  dir.write("u.upl", "LANDRIX uplift\n\n\n\nUPLIFT D_T 5 8 0.2\n");
  const RunResult r = Run("", ScratchAnswers({}, "", Yearly({{9, "3"}, {-3, "u.upl"}})));
  ExpectMassRisesOnlyWhen(r, [](int n) { return n >= 5 && n <= 8; });
}

TEST_F(LandrixRun, UpliftPulsesAtTheirPeriod) {
  // No initial uplift; pulses of 0.05 every 5 iterations.
  const RunResult r = Run("", ScratchAnswers({}, "", Yearly({{6, "0"}, {9, "6"}, {32, "0.05"}, {33, "5"}})));
  ExpectMassRisesOnlyWhen(r, [](int n) { return n % 5 == 0; });
}

// A pulse iteration raises the surface by UpAmp, whatever its sub-steps, and the step of the
// run's first iteration is not made for a pulse: 12 by 10 nodes, no erosion or diffusion,
// pulses of 0.5 at iterations 5 and 10, outputs at 4, 5 and 6.
TEST_F(LandrixRun, UpliftPulseIsUpAmpWhateverTheStep) {
  for (const char* step : {"0.5", "0.25", "0.1", "0"}) {
    const Edits edits = {{1, "6"}, {3, "12"}, {4, "10"}, {6, "0"}, {9, "6"}, {21, "0"}, {39, "0"},
                         {32, "0.5"}, {33, "5"}, {43, step}};
    const RunResult r = RunBounded(dir, ScratchAnswers({4, 5, 6}, "pulse", edits), 60);
    ASSERT_EQ(r.status, 0) << "TimeStep " << step << "\n" << r.console;
    const std::vector<double> z4 = Elevations(Path("pulse-0000004.rst2")), z5 = Elevations(Path("pulse-0000005.rst2")),
                              z6 = Elevations(Path("pulse-0000006.rst2"));
    ASSERT_EQ(z4.size(), 120u);
    ASSERT_EQ(z5.size(), z4.size());
    ASSERT_EQ(z6.size(), z4.size());
    for (int j = 2; j <= 10; ++j)
      for (int i = 2; i <= 12; ++i) {
        const std::size_t n = static_cast<std::size_t>((j - 1) * 12 + (i - 1));
        const double pulse = i == 2 && j == 2 ? 0.0 : 0.5;   // the outlet is held
        EXPECT_NEAR(z5[n] - z4[n], pulse, 2e-6) << "TimeStep " << step << " at " << i << "," << j;
        EXPECT_EQ(z6[n], z5[n]) << "TimeStep " << step << " at " << i << "," << j;
      }
    for (const char* f : {"pulse-0000004.rst2", "pulse-0000005.rst2", "pulse-0000006.rst2"})
      std::filesystem::remove(Path(f));
  }
}

// The default example's answers with other output times, name and start, and a setup file.
std::string DefaultAnswers(const std::vector<int>& times, const std::string& name, int years) {
  std::ostringstream a;
  a << "\n\n" << times.size() << "\n";
  for (int t : times) a << t << "\n";
  a << name << "\n0\n\n\n1\n" << years << "\n2\n50\n3\n100\n4\n100\n5\n1\n43\n0.5\n0\n1\n";
  return a.str();
}

TEST_F(LandrixRun, OutputsDoNotChangeTheResults) {
  // The default example (100 x 100 nodes) over 30 years: outputs every 3 years with every RSU
  // option of the example and XYZ files, one at the end only, and raw frames.
  const std::string setup = "OUTPUT YIELD ZCHANGE GULLYPOT\nOUTPUT_BIN AREASLOPE\nXYZ_FILE\nNO_THREADS 1\n";
  std::vector<int> every;
  for (int t = 0; t <= 30; t += 3) every.push_back(t);
  ASSERT_EQ(Run(setup, DefaultAnswers(every, "many", 30)).status, 0);
  ASSERT_EQ(Run("NO_THREADS 1\n", DefaultAnswers({30}, "one", 30)).status, 0);
  ASSERT_EQ(Run(setup, DefaultAnswers({1, 2, 7, 29, 30}, "few", 30)).status, 0);
  const std::string one = ReadFile(Path("one-0000030.rst2"));
  ASSERT_FALSE(one.empty());
  EXPECT_TRUE(ReadFile(Path("many-0000030.rst2")) == one);
  EXPECT_TRUE(ReadFile(Path("few-0000030.rst2")) == one);
  // Raw frames: the last frame of a file of three equals that of a file of one.
  ASSERT_EQ(Run("", DefaultAnswers({5, 10, 30}, "frames.raw", 30)).status, 0);
  ASSERT_EQ(Run("", DefaultAnswers({30}, "last.raw", 30)).status, 0);
  const auto lastFrame = [&](const std::string& name) {
    const std::string text = ReadFile(Path(name));
    const std::size_t at = text.rfind("\ntime");
    return at == std::string::npos ? std::string() : text.substr(at);
  };
  EXPECT_FALSE(lastFrame("last.raw").empty());
  EXPECT_TRUE(lastFrame("frames.raw") == lastFrame("last.raw"));

  // A run restarted from its own output at 15 ends where the straight run ends.
  std::ostringstream a;
  a << "many-0000015.rst2" << "\n\n1\n15\npart\n15\n1\n15\n0\n1\n";
  const RunResult part = Run("", a.str());
  ASSERT_EQ(part.status, 0) << part.console;
  const std::vector<double> straight = Elevations(Path("one-0000030.rst2"));
  const std::vector<double> restarted = Elevations(Path("part-0000030.rst2"));
  ASSERT_EQ(straight.size(), restarted.size());
  double largest = 0.0;
  for (std::size_t n = 0; n < straight.size(); ++n)
    if (straight[n] != 0.0)
      largest = std::max(largest, std::fabs(restarted[n] - straight[n]) / std::fabs(straight[n]));
  std::ostringstream figure;
  figure << largest;
  RecordProperty("largest_relative_difference", figure.str());
  EXPECT_LE(largest, 1e-7);
}

// A run whose outputs must not change its result: the surface (a fixture DEM with its
// boundary, or a scratch surface of 20 by 20 nodes), the edits, the run length and the
// output times asked for besides the last.
struct QuietOutputRun {
  const char* name;
  const char* dem;   // empty for the scratch surface
  Edits edits;
  int years;
  std::vector<int> extra;
};
// CTest's names carry the printed parameter: its name, not its bytes (addresses change per build).
void PrintTo(const QuietOutputRun& run, std::ostream* os) { *os << run.name; }

class QuietOutputs : public LandrixRun, public ::testing::WithParamInterface<QuietOutputRun> {};

std::vector<int> EveryYearBefore(int years) {
  std::vector<int> t;
  for (int n = 1; n < years; ++n) t.push_back(n);
  return t;
}

// `program` on `answers` in `dir`, after removing the files whose names begin with `prefix`
// (an earlier run's outputs, which a run does not replace).
RunResult RunAfresh(const testkit::ScratchDir& dir, const char* program, const std::string& prefix,
                    const std::string& answers) {
  for (const auto& entry : std::filesystem::directory_iterator(dir.full("")))
    if (entry.path().filename().string().starts_with(prefix)) std::filesystem::remove(entry.path());
  testkit::ProgramCall call;
  call.answerFile = "answers.txt";
  const testkit::ProgramRun run = testkit::RunProgram(program, dir, answers, call);
  return RunResult{run.status, run.console};
}

// Where a run starts: the restart and boundary files of a fixture DEM made in the test's
// folder, or a scratch surface of 20 by 20 nodes.
struct RunStart {
  bool found = true;       // false: the fixture is missing
  std::string dem;         // the missing fixture's path
  bool scratch = true;
  // Answers of a run from here with the output times and name, start 0, then the edits.
  std::string Answers(const std::vector<int>& times, const std::string& name, const Edits& more) const {
    std::ostringstream a;
    a << (scratch ? "\n\n" : "dem.rst2\ndem.bnd\n") << times.size() << "\n";
    for (int t : times) a << t << "\n";
    a << name << "\n0\n" << (scratch ? "\n\n3\n20\n4\n20\n" : "");
    for (const auto& [n, v] : more) a << n << "\n" << v << "\n";
    a << "0\n1\n";
    return a.str();
  }
};

// The start from the fixture DEM `dem` (empty for the scratch surface), cropped to
// crop[2] x crop[3] cells from column crop[0], row crop[1] when crop[2] is not 0.
RunStart StartFrom(const testkit::ScratchDir& dir, const std::string& dem, std::array<int, 4> crop = {}) {
  RunStart start;
  if (dem.empty()) return start;
  start.scratch = false;
  const std::filesystem::path path = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem" / (dem + ".asc");
  start.dem = path.string();
  if (!std::filesystem::exists(path)) {
    start.found = false;
    return start;
  }
  testkit::AsciiDem grid = testkit::ReadAsciiDem(path.string());
  if (crop[2] != 0) grid = testkit::CropDem(grid, crop[0], crop[1], crop[2], crop[3]);
  testkit::WriteSurfaceRestart(testkit::SurfaceOfDem(grid), dir.full("dem.rst2"), dir.full("dem.bnd"));
  return start;
}

// Both builds: the final restart with the extra outputs is the one without them, byte for byte.
TEST_P(QuietOutputs, FinalRestartIsTheSameWithAndWithoutIntermediateOutputs) {
  const QuietOutputRun& c = GetParam();
  const RunStart start = StartFrom(dir, c.dem);
  if (!start.found) GTEST_SKIP() << "no fixture " << start.dem;
  Edits edits = {{1, std::to_string(c.years)}, {2, std::to_string(c.years)}};
  edits.insert(edits.end(), c.edits.begin(), c.edits.end());
  const auto Answers = [&](const std::vector<int>& times, const std::string& name) {
    return start.Answers(times, name, edits);
  };
  std::vector<int> many = c.extra;
  many.push_back(c.years);
  const std::string last = "-" + std::string(7 - std::to_string(c.years).size(), '0') + std::to_string(c.years) + ".rst2";
  for (const char* program : BothPrograms()) {
    std::string files[2];
    for (int k = 0; k < 2; ++k) {
      const std::string name = k == 0 ? "one" : "many";
      const RunResult run = RunAfresh(dir, program, name + "-", Answers(k == 0 ? std::vector<int>{c.years} : many, name));
      ASSERT_EQ(run.status, 0) << program << "\n" << run.console;
      files[k] = ReadFile(Path(name + last));
    }
    ASSERT_FALSE(files[0].empty()) << program;
    EXPECT_TRUE(files[1] == files[0]) << program;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, QuietOutputs,
    ::testing::Values(
        // The adaptive step reads the slopes and areas its last stage left; the channel depth
        // (b6 x Area^m6 or its discharge form) lowers the surface the directions see.
        QuietOutputRun{"AdaptiveDinfinitySoil", "hugo_site", {{8, "7"}, {17, "3"}, {43, "-0.25"}}, 40, {1}},
        QuietOutputRun{"AdaptiveDinfinitySoilChannelDepth", "hugo_site",
                       {{8, "7"}, {17, "3"}, {43, "-0.25"}, {13, "1"}, {57, "0.1"}, {58, "0.5"}}, 40, {1}},
        QuietOutputRun{"ChannelDepthOfArea", "hugo_site", {{13, "1"}, {57, "0.1"}, {58, "0.5"}, {43, "0.25"}}, 40,
                       EveryYearBefore(40)},
        QuietOutputRun{"ChannelDepthOfDischarge", "hugo_site", {{13, "2"}, {57, "0.1"}, {58, "0.5"}, {43, "0.25"}},
                       40, EveryYearBefore(40)},
        // Every direction analysis draws from the run's random sequence.
        QuietOutputRun{"RandomDirections", "", {{8, "5"}, {43, "0.25"}}, 20, EveryYearBefore(20)},
        QuietOutputRun{"Adaptive", "", {{43, "0"}}, 20, {1, 2, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// A run to convergence (RunTime -1) writes its last restart when the hypsometric curve
// converges: the same file, byte for byte, with or without an output every year before
// it. Random directions draw from the run's sequence; D-infinity areas with a channel
// depth feed back into the slopes; a restart carries the adaptive step.
struct ConvergedRun {
  const char* name;
  bool crop;   // ten by ten cells of hugo_site, else the scratch surface
  Edits edits;
};
void PrintTo(const ConvergedRun& run, std::ostream* os) { *os << run.name; }

class ConvergedRuns : public LandrixRun, public ::testing::WithParamInterface<ConvergedRun> {};

TEST_P(ConvergedRuns, LastRestartIsTheSameWithAndWithoutYearlyOutputs) {
  const ConvergedRun& c = GetParam();
  const RunStart start = c.crop ? StartFrom(dir, "hugo_site", {30, 30, 10, 10}) : StartFrom(dir, "");
  if (!start.found) GTEST_SKIP() << "no fixture " << start.dem;
  Edits edits = {{1, "-1"}, {2, "2"}};
  edits.insert(edits.end(), c.edits.begin(), c.edits.end());
  constexpr int kYears = 40;
  std::vector<int> yearly;
  for (int n = 0; n <= kYears; ++n) yearly.push_back(n);
  const auto Name = [](const std::string& base, int n) {
    return base + "-" + std::string(7 - std::to_string(n).size(), '0') + std::to_string(n) + ".rst2";
  };
  for (const char* program : BothPrograms()) {
    const RunResult start0 = RunAfresh(dir, program, "start-", start.Answers({0}, "start", edits));
    ASSERT_EQ(start0.status, 0) << program << "\n" << start0.console;
    ASSERT_TRUE(start0.Has(" -- Hypsometric curve converged")) << program << "\n" << start0.console;
    int last = 0;
    for (int n = 1; n <= kYears && last == 0; ++n)
      if (Exists(Name("start", n))) last = n;
    ASSERT_GT(last, 0) << program << ": no restart at convergence within " << kYears << " years";
    const RunResult every = RunAfresh(dir, program, "every-", start.Answers(yearly, "every", edits));
    ASSERT_EQ(every.status, 0) << program << "\n" << every.console;
    EXPECT_TRUE(ReadFile(Path(Name("every", last))) == ReadFile(Path(Name("start", last)))) << program << " at " << last;
    EXPECT_FALSE(Exists(Name("every", last + 1))) << program;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ConvergedRuns,
    ::testing::Values(
        ConvergedRun{"DinfinityChannelDepthSoil", false,
                     {{8, "7"}, {13, "1"}, {17, "3"}, {57, "0.1"}, {58, "0.5"}, {43, "1"}}},
        ConvergedRun{"RandomDirections", false, {{8, "5"}, {43, "0.5"}}},
        // The adaptive step of the iteration after the output is not the output's.
        ConvergedRun{"AdaptiveStep", false, {{43, "0"}, {39, "0.03"}}},
        ConvergedRun{"HugoSiteCrop", true, {{8, "7"}, {13, "1"}, {17, "3"}, {57, "0.1"}, {58, "0.5"}, {43, "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A run of RunTime -1 says at its start the test that ends it and its interval, |StatsTime|
// (a negative StatsTime adds panels only); a run of another RunTime says nothing of it.
// Both builds.
TEST_F(LandrixRun, ARunOfRunTimeMinusOneSaysItsTestAndIntervalAtItsStart) {
  const std::string said = " -- RunTime -1: the run ends when the hypsometric integral changes by less than 1 % "
                           "between two block starts 5 years apart (StatsTime), so StatsTime sets the run's length";
  for (const char* program : BothPrograms()) {
    for (const char* stats : {"5", "-5"}) {
      SCOPED_TRACE(std::string(program) + " StatsTime " + stats);
      const RunResult r = RunAfresh(dir, program, "c-", ScratchAnswers({}, "", {{1, "-1"}, {2, stats}, {3, "10"},
                                                                               {4, "10"}, {43, "0.5"}}));
      ASSERT_EQ(r.status, 0) << r.console;
      const std::size_t note = r.console.find(said + "\n");
      ASSERT_NE(note, std::string::npos) << r.console;
      EXPECT_LT(note, r.console.find("Hypsometric Integral ="));
      EXPECT_TRUE(r.Has(" -- Hypsometric curve converged")) << r.console;
    }
    const RunResult years = RunAfresh(dir, program, "y-", ScratchAnswers({}, "", {{1, "10"}, {2, "5"}, {3, "10"},
                                                                                 {4, "10"}, {43, "0.5"}}));
    ASSERT_EQ(years.status, 0) << years.console;
    EXPECT_EQ(years.console.find("RunTime -1"), std::string::npos) << years.console;
  }
}

// The report of a block start, from its " time = t : iterations = n" (without the CPU time)
// to the block's last labelled line, or empty.
std::vector<std::string> BlockReport(const std::string& console, int blockStart) {
  const std::string time = "   time =  " + std::to_string(blockStart) + "  : iterations = ";
  const std::string label = " t=" + std::to_string(blockStart) + "  ";
  std::vector<std::string> report;
  for (const std::string& line : testkit::SplitLines(console)) {
    if (report.empty() && line.starts_with(time))
      report.push_back(line.substr(0, line.find(" : CPU")));
    else if (!report.empty() && line.starts_with(label))
      report.push_back(line);
    else if (report.size() > 1 && line.starts_with("   time = "))
      break;
  }
  return report;
}

// The report at a converged block start shows that block start as a run that goes on past it
// shows it: the sub-step in which it falls counted, and the iteration's step (the adaptive
// step's Diffusion Peclet No). Both builds.
TEST_F(LandrixRun, ConvergedBlockStartReportsAsABlockStartThatGoesOn) {
  const auto answers = [](const std::string& runTime, const std::string& name) {
    return ScratchAnswers({0}, name, {{3, "20"}, {4, "20"}, {1, runTime}, {2, "2"}, {43, "0"}, {39, "0.03"}, {21, "0.01"}});
  };
  for (const char* program : BothPrograms()) {
    SCOPED_TRACE(program);
    const RunResult converged = RunAfresh(dir, program, "c-", answers("-1", "c"));
    ASSERT_EQ(converged.status, 0) << converged.console;
    ASSERT_TRUE(converged.Has(" -- Hypsometric curve converged")) << converged.console;
    const std::size_t at = converged.console.find("   time =  ");
    ASSERT_NE(at, std::string::npos) << converged.console;
    const int blockStart = std::stoi(converged.console.substr(at + 11));
    const std::vector<std::string> report = BlockReport(converged.console, blockStart);
    ASSERT_GT(report.size(), 10u) << converged.console;
    EXPECT_NE(std::find_if(report.begin(), report.end(),
                           [](const std::string& l) { return l.find("Diffusion Peclet No") != std::string::npos; }),
              report.end());
    const RunResult goesOn = RunAfresh(dir, program, "g-", answers(std::to_string(blockStart + 2), "g"));
    ASSERT_EQ(goesOn.status, 0) << goesOn.console;
    EXPECT_EQ(report, BlockReport(goesOn.console, blockStart));
  }
}

// The run report only reads the model: how often it prints (StatsTime) changes no node of
// the run's restart, the channel state included, which grows from the last stage's channel
// initiation function. D-infinity slopes change most between stages, and so between the
// last stage and a report's view.
TEST_F(LandrixRun, StatisticsPeriodChangesNoResult) {
  const RunStart start = StartFrom(dir, "hugo_site");
  if (!start.found) GTEST_SKIP() << "no fixture " << start.dem;
  for (const char* program : BothPrograms()) {
    std::vector<std::string> nodes[2];
    for (int k = 0; k < 2; ++k) {
      const std::string name = k == 0 ? "once" : "yearly";
      const std::string answers = "dem.rst2\ndem.bnd\n1\n10\n" + name + "\n0\n1\n10\n2\n" + (k == 0 ? "10" : "1") +
                                  "\n8\n7\n43\n0.25\n0\n1\n";
      const RunResult run = RunAfresh(dir, program, name + "-", answers);
      ASSERT_EQ(run.status, 0) << program << "\n" << run.console;
      nodes[k] = NodeRecords(Path(name + "-0000010.rst2"));
    }
    ASSERT_FALSE(nodes[0].empty()) << program;
    EXPECT_TRUE(nodes[1] == nodes[0]) << program;
  }
}

// Aggradation is a yearly rate: the four nodes of the region rise 0.1 m in 10 years at
// every step, fixed or adaptive, with erosion around them or none, in both builds, as at
// TimeStep 1 to the restart's ten digits (the start's own few 1e-9 m included); their YIELD
// is that rise (10 mm a year).
TEST_F(LandrixRun, AggradationIsAYearlyRateWhateverTheStep) {
  std::string region = "REGIONS\n\n\n\n 10 10\n";
  for (int j = 1; j <= 10; ++j) region += j == 5 || j == 6 ? "....11....\n" : "..........\n";
  dir.write("r.rgn", region);
  dir.write("u.upl", "LANDRIX uplift\n\n\n\nAGGRADATION 0.01 r.rgn\n");
  dir.write("landrix.setup", "OUTPUT YIELD\n");
  const struct {
    const char* step;
    bool erosion;
  } cases[] = {{"1", true}, {"0.5", true}, {"0.1", true}, {"0", true}, {"0.1", false}, {"0", false}};
  for (const char* program : BothPrograms()) {
    std::vector<double> rise1;   // TimeStep 1, the first case: today's figures
    for (const auto& c : cases) {
      Edits edits = {{1, "10"}, {2, "10"}, {3, "10"}, {4, "10"}, {9, "2"}, {-3, "u.upl"}, {43, c.step}};
      if (!c.erosion) edits.insert(edits.end(), {{39, "0"}, {21, "0"}});
      const std::string label = std::string(program) + " TimeStep " + c.step + (c.erosion ? "" : " without erosion");
      const RunResult r = RunAfresh(dir, program, "agg-", ScratchAnswers({0, 10}, "agg", edits));
      ASSERT_EQ(r.status, 0) << label << "\n" << r.console;
      const std::vector<double> z0 = Elevations(Path("agg-0000000.rst2")), z10 = Elevations(Path("agg-0000010.rst2"));
      const std::vector<std::string> rsu = testkit::ReadLines(Path("agg-0000010.rsu"));
      ASSERT_EQ(z0.size(), 100u) << label;
      ASSERT_EQ(z10.size(), z0.size()) << label;
      ASSERT_EQ(rsu.size(), 6u + 100u) << label;
      std::vector<double> rise;
      for (const auto& [i, j] : {std::pair{5, 5}, std::pair{6, 5}, std::pair{5, 6}, std::pair{6, 6}}) {
        const std::size_t n = static_cast<std::size_t>((j - 1) * 10 + (i - 1));
        rise.push_back(z10[n] - z0[n]);
        EXPECT_NEAR(rise.back(), 0.1, 5e-9) << label << " at " << i << "," << j;
        EXPECT_NEAR(std::stod(rsu[6 + n]), 10.0, 1e-9) << label << " at " << i << "," << j;
      }
      if (rise1.empty()) rise1 = rise;
      for (std::size_t k = 0; k < rise.size(); ++k) EXPECT_NEAR(rise[k], rise1[k], 1e-9) << label << " node " << k;
    }
  }
}

// A restart file carries no adaptive sub-step count: a run continued from one under the
// adaptive step notes at its start that its steps start afresh, and still ends clean (no
// error log, no ERRORS lines). Not so with a fixed step, nor from scratch, whatever the start
// time.
TEST_F(LandrixRun, ContinuedAdaptiveRunSaysItsStepStartsAfresh) {
  const std::string note =
      " Adaptive step (TimeStep <= 0) continued at time 2: a restart file does not carry the "
      "sub-step count, which starts afresh, so this run does not repeat the steps of the uninterrupted run";
  dir.write("landrix.setup", "NO_THREADS 1\n");
  for (const char* program : BothPrograms()) {
    const auto run = [&](const std::string& prefix, const std::string& answers) {
      const RunResult r = RunAfresh(dir, program, prefix, answers);
      EXPECT_EQ(r.status, 0) << program << "\n" << r.console;
      return r;
    };
    EXPECT_FALSE(run("a-", ScratchAnswers({2}, "a", {{1, "2"}, {3, "10"}, {4, "10"}, {43, "0"}})).Has(note)) << program;
    const RunResult continued = run("c-", "a-0000002.rst2\n\n1\n2\nc\n2\n1\n2\n0\n1\n");
    EXPECT_TRUE(continued.Has(note)) << program;
    EXPECT_EQ(continued.console.find("ERRORS occurred"), std::string::npos) << continued.console;
    EXPECT_FALSE(Exists("LandrixErrors.txt")) << program;
    EXPECT_FALSE(run("c-", "a-0000002.rst2\n\n1\n2\nc\n2\n1\n2\n43\n0.5\n0\n1\n").Has(note)) << program;
    EXPECT_FALSE(run("c-", "\n\n1\n2\nc\n2\n\n\n1\n2\n3\n10\n4\n10\n43\n0\n0\n1\n").Has(note)) << program;
  }
}

TEST_F(LandrixRun, FlatStartWithAdaptiveStepTakesWholeSteps) {
  // Z = 0 everywhere: no mean elevation to measure a step against. The first iteration runs
  // one step of a whole year, as a fixed step of 1 does.
  const Edits flat = {{1, "1"}, {2, "1"}, {3, "10"}, {4, "10"}, {5, "2"}};
  Edits fixed = flat;
  fixed.push_back({43, "1"});
  const RunResult adaptive = RunBounded(dir, ScratchAnswers({1}, "adaptive", flat), 60);
  ASSERT_EQ(adaptive.status, 0) << adaptive.console;
  ASSERT_EQ(RunBounded(dir, ScratchAnswers({1}, "fixed", fixed), 60).status, 0);
  EXPECT_EQ(NodeRecords(Path("adaptive-0000001.rst2")), NodeRecords(Path("fixed-0000001.rst2")));
  EXPECT_NE(adaptive.console.find(" t=0  Max. Area"), std::string::npos);
  // A longer flat run ends by itself too.
  Edits longer = flat;
  longer[0] = {1, "3"};
  EXPECT_EQ(RunBounded(dir, ScratchAnswers({}, "", longer), 60).status, 0);
}

// The unstable runs: 40 x 40, strong uplift, explicit schemes at steps too long for them.
struct UnstableRun {
  const char* name;
  Edits edits;
  int modeSolver;
};
void PrintTo(const UnstableRun& run, std::ostream* os) { *os << run.name; }

class UnstableRuns : public LandrixRun, public ::testing::WithParamInterface<UnstableRun> {};

Edits UnstableEdits(const Edits& more) {
  Edits edits = {{3, "40"}, {4, "40"}, {5, "1"}, {46, "10"}, {49, "1000"}, {6, "100000"}, {21, "0.01"}};
  edits.insert(edits.end(), more.begin(), more.end());
  return edits;
}

// The unstable message's line: what went wrong at which node, the solver and the advice, a
// fixed step and the sub-steps it takes and what follows should that diverge too, whether the
// step that failed was fixed or adaptive.
bool HasUnstableLine(const RunResult& r, const std::string& what, int modeSolver) {
  const std::string advice = "with ModeSolver " + std::to_string(modeSolver) + ": use a fixed TimeStep of ";
  for (const std::string& line : testkit::SplitLines(r.console))
    if (line.rfind("  --- ERROR --- " + what, 0) == 0 && line.find(" at node (") != std::string::npos &&
        line.find(" from run start) ") != std::string::npos && line.find(advice) != std::string::npos &&
        line.find(" sub-steps a year); should it diverge too, ") != std::string::npos)
      return true;
  return false;
}

// The fixed step an unstable adaptive run advises ("use a fixed TimeStep of 0.16 (..."), or "".
std::string AdvisedStep(const std::string& console) {
  const std::string key = ": use a fixed TimeStep of ";
  const std::size_t at = console.find(key);
  if (at == std::string::npos) return "";
  const std::size_t from = at + key.size();
  return console.substr(from, console.find(' ', from) - from);
}

TEST_P(UnstableRuns, EndAtTheFirstNonFiniteValueKeepingEarlierOutputs) {
  const UnstableRun& c = GetParam();
  Edits edits = UnstableEdits(c.edits);
  edits.insert(edits.begin(), {1, "300"});
  // An earlier file of a later output must survive the failed run, even where it may be replaced.
  dir.write("run-0000200.rst2", "kept\n");
  const RunResult r = Run("RST_OVERWRITE ON\nOUTPUT YIELD ZCHANGE\nXYZ_FILE\n", ScratchAnswers({0, 100, 200, 300}, "run", edits));
  EXPECT_EQ(r.status, 1) << r.console;
  // A diverging surface ends as non-finite, or before that as beyond what a restart carries.
  EXPECT_TRUE(HasUnstableLine(r, "Non-finite elevation (NaN or Infinity)", c.modeSolver) ||
              HasUnstableLine(r, "Elevation ", c.modeSolver))
      << r.console;
  EXPECT_FALSE(r.Has(" -- END of LANDRIX run"));
  // The output at 0 is whole and finite; nothing of a later one was written.
  const std::string first = ReadFile(Path("run-0000000.rst2"));
  EXPECT_EQ(first.find("NaN"), std::string::npos);
  EXPECT_EQ(first.find("Inf"), std::string::npos);
  EXPECT_TRUE(Exists("run-0000000.rsu"));
  for (const char* later : {"run-0000100.rst2", "run-0000100.rsu", "run-0000100.grid.xyz", "run-0000300.rst2"})
    EXPECT_FALSE(Exists(later)) << later;
  EXPECT_EQ(ReadFile(Path("run-0000200.rst2")), "kept\n");
}

INSTANTIATE_TEST_SUITE_P(Schemes, UnstableRuns,
                         // The adaptive step ends the explicit solver's run too (year 10).
                         ::testing::Values(UnstableRun{"ExplicitSolver", {{39, "0.01"}, {43, "0.01"}, {7, "1"}}, 1},
                                           UnstableRun{"PredictorOnly", {{39, "0.01"}, {43, "0.25"}, {7, "6"}}, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run under the adaptive step that still diverges (the explicit solver with a strong
// erodibility) is not advised to take the adaptive step, but a fixed one that runs.
TEST_F(LandrixRun, UnstableAdaptiveRunIsAdvisedOnlyASmallerStep) {
  const Edits edits = {{1, "10"}, {2, "5"}, {3, "10"}, {4, "10"}, {7, "1"}, {39, "5"}};
  Edits adaptive = edits;
  adaptive.push_back({43, "0"});
  const RunResult r = RunBounded(dir, ScratchAnswers({}, "", adaptive), 60);
  EXPECT_EQ(r.status, 1) << r.console;
  EXPECT_TRUE(HasUnstableLine(r, "Non-finite elevation (NaN or Infinity)", 1)) << r.console;
  EXPECT_EQ(r.console.find("or the adaptive step"), std::string::npos) << r.console;
  const std::string step = AdvisedStep(r.console);
  ASSERT_FALSE(step.empty()) << r.console;
  Edits advised = edits;
  advised.push_back({43, step});
  const RunResult followed = RunBounded(dir, ScratchAnswers({}, "", advised), 600);
  EXPECT_EQ(followed.status, 0) << step << "\n" << followed.console;
}

// A diverging surface passes through elevations beyond the 32-bit reals that some readers of
// a restart hold (around year 29 here, a year before it turns non-finite): the run ends there
// as unstable, and every restart it wrote, one a year, carries every node in its fixed
// fields, with no temporary file left.
TEST_F(LandrixRun, DivergingRunEndsBeforeARestartItsReadersCannotHold) {
  std::vector<int> years;
  for (int n = 1; n <= 60; ++n) years.push_back(n);
  const RunResult r = Run("OUTPUT YIELD\nXYZ_FILE\n",
                          ScratchAnswers(years, "run", UnstableEdits({{1, "60"}, {39, "0.01"}, {43, "0.25"}, {7, "6"}})));
  EXPECT_EQ(r.status, 1) << r.console;
  EXPECT_TRUE(HasUnstableLine(r, "Elevation ", 6)) << r.console;
  EXPECT_EQ(r.console.find("DATA too big for field"), std::string::npos) << r.console;
  int written = 0;
  for (int year : years) {
    const std::string name = "run-" + std::string(7 - std::to_string(year).size(), '0') + std::to_string(year) + ".rst2";
    if (!Exists(name)) continue;
    ++written;
    for (const std::string& record : NodeRecords(Path(name)))
      EXPECT_TRUE(record.size() == 78 || record == " 0 0 0 0 0 5 0 0") << name << ": " << record;
    for (double z : Elevations(Path(name))) EXPECT_LE(std::fabs(z), 3.4028234663852886e38) << name;
  }
  EXPECT_GT(written, 10);
  EXPECT_LT(written, 60);
  for (const auto& entry : std::filesystem::directory_iterator(dir.full("")))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST_F(LandrixRun, GridSpacingOfZeroInPhysicalCoordinatesIsRefusedBeforeAnyOutput) {
  const RunResult r = Run("", ScratchAnswers({0, 1}, "run", {{3, "10"}, {4, "10"}, {54, "0"}, {11, "21"}}));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.Has("  --- ERROR --- GridXY must be above 0 in physical coordinates (ModeErode or ModeRunoff 20 or "
                    "more): GridXY = 0.00000000000000"))
      << r.console;
  EXPECT_FALSE(Exists("run-0000000.rst2"));
}

TEST_F(LandrixRun, HeaderIntegersAreCheckedWhenEnteredAndReadBack) {
  // 2000000000 would fill its I10 field: refused; 999999999 still has its blank.
  const RunResult refused = Run("", ScratchAnswers({1}, "wide", {{1, "1"}, {6, "2000000000"}}));
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.Has("  --- ERROR --- Line 12 of standard input, \"2000000000\", cannot be carried out as the "
                          "answer to \"TimeUplift New =?\": TimeUplift must be from -99999999 to 999999999"))
      << refused.console;
  const RunResult r = Run("", ScratchAnswers({1}, "wide", {{1, "1"}, {3, "10"}, {4, "10"}, {43, "0.5"},
                                                           {6, "999999999"}}));
  ASSERT_EQ(r.status, 0) << r.console;
  const std::vector<std::string> lines = testkit::ReadLines(Path("wide-0000001.rst2"));
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[1], "         1         1        10        10         0 999999999");
  // The model reads its own file back.
  std::ostringstream a;
  a << "wide-0000001.rst2" << "\n\n1\n1\nmore\n1\n0\n1\n";
  const RunResult again = Run("", a.str());
  EXPECT_EQ(again.status, 0) << again.console;
  EXPECT_TRUE(Exists("more-0000002.rst2"));
}

TEST_F(LandrixRun, OutputNamesThatWouldBeCutAreRefusedAtThePrompt) {
  // With "-", seven digits and ".layers" a name may have 65 characters.
  const std::string folder(61, 'd');
  std::filesystem::create_directory(Path(folder));
  const std::string tooLong = folder + "/runs", fits = folder + "/run";
  ASSERT_EQ(fits.size(), 65u);
  const std::string rest = "\n0\n\n\n1\n1\n3\n10\n4\n10\n43\n0.5\n0\n1\n";
  const RunResult cut = Run("OUTPUT YIELD\n", "\n\n1\n1\n" + tooLong + rest);
  EXPECT_EQ(cut.status, 1);
  EXPECT_TRUE(cut.Has("  --- ERROR --- Line 5 of standard input, \"" + tooLong +
                      "\", cannot be carried out as the answer to \"Enter Generic FileName (no extension) for RST2 "
                      "output files\": Output name too long: 66 characters, at most 65 so that its output names "
                      "(name-0000000.layers) fit 80"))
      << cut.console;
  EXPECT_TRUE(std::filesystem::is_empty(Path(folder)));
  const RunResult r = Run("OUTPUT YIELD\n", "\n\n1\n1\n" + fits + rest);
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_TRUE(Exists(fits + "-0000001.rst2"));
  EXPECT_TRUE(Exists(fits + "-0000001.rsu"));
  // Times of eight digits leave one character less, found once the start time is known.
  std::ostringstream b;
  b << "\n\n1\n1\n" << fits << "\n99999999\n";
  const RunResult late = Run("", b.str());
  EXPECT_EQ(late.status, 1);
  EXPECT_TRUE(late.Has("  --- ERROR --- Output name too long for the start time 99999999: 65 characters, at most 63 "
                       "so that its output names fit 80"))
      << late.console;
}

// The user's series on a crop of hugo_site: the predictor-only solver in quarter years, b1
// drawn from 1e-5 to 0.01 with seed 1. Each simulation either runs to its end or ends alone,
// named; the run ends with status 1 and the list of those that ended, and leaves no
// temporary.
TEST_F(LandrixRun, RealCatchmentSeriesGoesOnPastADivergingSimulation) {
  const RunStart start = StartFrom(dir, "hugo_site", {30, 30, 10, 10});
  if (!start.found) GTEST_SKIP() << "no fixture " << start.dem;
  dir.write("s.mc", "NO_SIMULATIONS 6\nINITIAL_SEED 1\nPARAMETER B1 UNIFORM 0.00001 0.01\n");
  const Edits edits = {{1, "20"}, {2, "10"}, {7, "6"}, {43, "0.25"}, {15, "2"}, {-5, "s.mc"}};
  for (const char* program : BothPrograms()) {
    SCOPED_TRACE(program);
    const RunResult r = RunAfresh(dir, program, "mc-", start.Answers({20}, "mc", edits));
    EXPECT_EQ(r.status, 1) << r.console;
    std::vector<std::string> listed;
    int failed = 0;
    for (int s = 1; s <= 6; ++s) {
      const std::string name = "mc-mc" + std::to_string(s);
      const bool ended = r.console.find("  --- ERROR --- Monte-Carlo simulation " + std::to_string(s) + " (" + name +
                                        "): ") != std::string::npos;
      EXPECT_NE(Exists(name + "-0000020.rst2"), ended) << name;
      EXPECT_EQ(r.Has("  --- ERROR ---   simulation " + std::to_string(s) + " (" + name + ")"), ended) << name;
      failed += ended ? 1 : 0;
    }
    EXPECT_GE(failed, 1) << r.console;
    EXPECT_TRUE(Exists("mc-mc1-0000020.rst2"));
    EXPECT_TRUE(r.Has("  --- ERROR --- Monte-Carlo series: " + std::to_string(failed) + " of 6 simulations failed:"))
        << r.console;
    for (const std::string& name : testkit::Leftovers(dir)) ADD_FAILURE() << "left behind: " << name;
  }
}

}  // namespace
