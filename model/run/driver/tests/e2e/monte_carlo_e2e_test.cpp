// Monte-Carlo series of the built landrix: answers on standard input in a fresh folder,
// the "-mcN" outputs, the parameter listings and every simulation of a series run to its
// end whatever the modes.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bounded_run.h"
#include "failing_runs.h"
#include "landrix_run.h"
#include "random.h"
#include "recordio.h"
#include "unstable_series.h"

namespace {

using landrix_e2e::Edits;
using landrix_e2e::NodeRecords;
using landrix_e2e::ScratchAnswers;
using testkit::ReadFile;
using testkit::ReadLines;

class MonteCarloRun : public landrix_e2e::LandrixRun {
 protected:
  // Runs landrix on the answers (the setup file as the folder holds it); the exit status,
  // the console in `console`.
  int Run(const std::string& answers, const char* program = LANDRIX_PROGRAM) {
    const landrix_e2e::RunResult r = LandrixRun::Run("", answers, program);
    console = r.console;
    return r.status;
  }
  bool ConsoleHas(const std::string& line) const { return landrix_e2e::RunResult{0, console}.Has(line); }
  // A region file over the 10 by 10 grid marking the nodes 4..7 by 4..7.
  void Region(const std::string& name) {
    std::string text = "REGIONS\nline 2\nline 3\nline 4\n10 10\n";
    for (int j = 1; j <= 10; ++j) text += (j >= 4 && j <= 7 ? "...1111..." : "..........") + std::string("\n");
    dir.write(name, text);
  }

  std::string console;
};

// Answers of a run from a restart file without boundary file, with one output time.
std::string RestartAnswers(const std::string& restart, int time, const std::string& name, const Edits& edits) {
  std::ostringstream a;
  a << restart << "\n\n1\n" << time << "\n" << name << "\n0\n";
  for (const auto& [n, v] : edits) a << n << "\n" << v << "\n";
  a << "0\n1\n";
  return a.str();
}

// The reals of a restart file's parameter block (parameters 21 to 70).
std::vector<double> RestartReals(const std::string& path) {
  const std::vector<std::string> lines = ReadLines(path);
  std::vector<double> reals;
  for (std::size_t k = 5; k < 15 && k < lines.size(); ++k) {
    std::istringstream in(lines[k]);
    for (double v; in >> v;) reals.push_back(v);
  }
  return reals;
}

// The values of a listing's real lines (parameters 21 to 70) under the given title.
std::vector<double> ListedReals(const std::string& console, const std::string& title) {
  const std::vector<std::string> lines = testkit::SplitLines(console);
  std::vector<double> reals;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k] != title) continue;
    for (std::size_t r = k + 7; r < k + 17 && r < lines.size(); ++r) {
      std::string row = lines[r];
      for (char& c : row)
        if (c == ',') c = ' ';
      std::istringstream in(row);
      for (double v; in >> v;) reals.push_back(v);
    }
    break;
  }
  return reals;
}

// The simulations' seeds of a series from a fresh generator: 2000 calls of Ran2 per seed,
// the generator's table left as that run leaves it for the draws.
std::vector<std::int32_t> SeriesSeeds(int count, std::int32_t running) {
  support::ResetRan2();
  std::vector<std::int32_t> seeds;
  for (int s = 0; s < count; ++s) {
    for (int k = 0; k < 2000; ++k) support::Ran2(running);
    seeds.push_back(running);
  }
  return seeds;
}

constexpr int kB1 = 39, kTimeStep = 43, kOTime = 53;
// The restart reader's refusals of a listed file's body.
const std::string kHalfMessage = "  --- ERROR --- Premature end of RST2 file";
const std::string kNanMessage = "  --- ERROR --- Non-finite value (NaN or Infinity) in nan.rst2: s0 of node (1,10)";

TEST_F(MonteCarloRun, SeriesFromRestartListWithDrawnParameters) {
  // Two starting states: a generated surface at 0 and after 5 years.
  ASSERT_EQ(Run(ScratchAnswers({0, 5}, "start", {{1, "5"}, {3, "10"}, {4, "10"}, {43, "0.5"}})), 0) << console;
  dir.write("starts.txt", "start-0000005.rst2\n\nstart-0000000.rst2\n");
  dir.write("series.mc", "# three simulations\nNO_SIMULATIONS 3\nINITIAL_SEED 7\n"
                         "PARAMETER TIMESTEP UNIFORM 0.25 0.5\nparameter b1 uniform 0.001 0.004\n"
                         "RST_FILE_LIST SEQUENTIAL starts.txt\nEND\nNO_SIMULATIONS 9\n");
  const std::string answers =
      RestartAnswers("start-0000000.rst2", 5, "run", {{15, "2"}, {-5, "series.mc"}});
  ASSERT_EQ(Run(answers), 0) << console;
  EXPECT_TRUE(ConsoleHas(" -- Reading Monte-Carlo Input File"));
  EXPECT_TRUE(ConsoleHas(" Finished Reading Monte-Carlo Input File"));
  EXPECT_FALSE(Exists("run-0000005.rst2"));
  EXPECT_FALSE(Exists("run-mc4-0000005.rst2"));   // END stopped the reading

  // The draws of each simulation follow from its seed: 2000 calls of Ran2 per seed from 7,
  // then per simulation b1 and TimeStep in increasing parameter number.
  std::vector<std::int32_t> seeds = SeriesSeeds(3, 7);
  std::vector<std::vector<std::string>> outputs;
  for (int s = 1; s <= 3; ++s) {
    const std::string tag = "run-mc" + std::to_string(s);
    const double b1 = double(0.001f) + (double(0.004f) - double(0.001f)) * support::Ran2(seeds[s - 1]);
    // A drawn step is rounded as a typed one: 1/m for the nearest whole m.
    const double drawn = double(0.25f) + (double(0.5f) - double(0.25f)) * support::Ran2(seeds[s - 1]);
    const double step = 1.0 / std::floor(1.0 / drawn + 0.5);
    const std::vector<double> listed = ListedReals(console, "   -- Monte-Carlo Parameters Sim=" + std::to_string(s));
    ASSERT_EQ(listed.size(), 50u) << tag;
    // The drawn values are listed so that they read back exactly.
    EXPECT_EQ(listed[kB1 - 21], b1) << tag;
    EXPECT_EQ(listed[kTimeStep - 21], step) << tag;
    ASSERT_TRUE(Exists(tag + "-0000005.rst2")) << tag;
    // The restart file holds them to eight digits.
    const std::vector<double> reals = RestartReals(Path(tag + "-0000005.rst2"));
    ASSERT_EQ(reals.size(), 50u) << tag;
    EXPECT_NEAR(reals[kB1 - 21], b1, 5e-8 * b1) << tag;
    EXPECT_NEAR(reals[kTimeStep - 21], step, 5e-8) << tag;
    outputs.push_back(ReadLines(Path(tag + "-0000005.rst2")));
  }
  // Simulations 1 and 3 start from the same file with other draws.
  EXPECT_NE(outputs[0], outputs[2]);
  EXPECT_TRUE(console.find("\n mc=2 t=5  Max. Area") != std::string::npos) << console;

  // The same input gives the same files again.
  const std::string first = ReadFile(Path("run-mc2-0000005.rst2"));
  for (const char* name : {"run-mc1-0000005.rst2", "run-mc2-0000005.rst2", "run-mc3-0000005.rst2"})
    std::filesystem::remove(Path(name));
  ASSERT_EQ(Run(answers), 0) << console;
  EXPECT_EQ(ReadFile(Path("run-mc2-0000005.rst2")), first);
}

TEST_F(MonteCarloRun, SeriesWithoutListStartsEverySimulationFromTheProgramState) {
  // No draws: both simulations repeat the single run exactly.
  const Edits base = {{1, "4"}, {3, "10"}, {4, "10"}, {43, "0.5"}};
  ASSERT_EQ(Run(ScratchAnswers({4}, "one", base)), 0) << console;
  dir.write("plain.mc", "NO_SIMULATIONS 2\n");
  Edits series = base;
  series.push_back({15, "2"});
  series.push_back({-5, "plain.mc"});
  ASSERT_EQ(Run(ScratchAnswers({4}, "two", series)), 0) << console;
  const std::vector<std::string> single = NodeRecords(Path("one-0000004.rst2"));
  ASSERT_EQ(single.size(), 100u);
  EXPECT_EQ(NodeRecords(Path("two-mc1-0000004.rst2")), single);
  EXPECT_EQ(NodeRecords(Path("two-mc2-0000004.rst2")), single);
}

// The binary restart a text restart of version 8 holds (header "LAND", the version 8.33), in
// the records the model reads: no program of the suite writes one.
void WriteBinaryRestart(const std::string& text, const std::string& binary) {
  const std::vector<std::string> lines = ReadLines(text);
  ASSERT_GT(lines.size(), 26u);
  std::vector<std::vector<std::uint8_t>> records;
  std::vector<std::uint8_t> r;
  auto push = [&] { records.push_back(std::exchange(r, {})); };
  auto words = [&](std::size_t from, std::size_t to) {
    std::vector<std::string> w;
    for (std::size_t k = from; k < to; ++k) {
      std::istringstream in(lines[k]);
      for (std::string x; in >> x;) w.push_back(x);
    }
    return w;
  };
  r = {'L', 'A', 'N', 'D'};
  push();
  const std::string version = "  8.33          ";
  r.assign(version.begin(), version.end());
  push();
  rio::put_i32le(r, 0);
  push();
  const std::vector<std::string> ints = words(1, 5), reals = words(5, 15);
  ASSERT_EQ(ints.size(), 20u);
  ASSERT_EQ(reals.size(), 50u);
  std::size_t n = 0;
  for (std::size_t count : {6, 6, 6, 2}) {
    for (std::size_t k = 0; k < count; ++k) rio::put_i16le(r, static_cast<std::int16_t>(std::stoi(ints[n++])));
    push();
  }
  for (n = 0; n < 50;) {
    for (int k = 0; k < 5; ++k) rio::put_f64le(r, std::stod(reals[n++]));
    push();
  }
  for (std::size_t k = 15; k < 25; ++k) {
    const std::string name = (lines[k] + std::string(80, ' ')).substr(0, 80);
    r.assign(name.begin(), name.end());
    push();
  }
  const int fixed = std::stoi(lines[25]);
  rio::put_i32le(r, fixed);
  push();
  for (int k = 0; k < fixed; ++k) {
    for (const std::string& w : words(26 + static_cast<std::size_t>(k), 27 + static_cast<std::size_t>(k)))
      rio::put_i32le(r, std::stoi(w));
    push();
  }
  for (const std::string& node : NodeRecords(text)) {
    std::istringstream in(node);
    double v[8] = {};
    for (double& x : v) in >> x;
    for (int k = 0; k < 4; ++k) rio::put_f64le(r, v[k]);
    rio::put_i16le(r, static_cast<std::int16_t>(v[4]));
    rio::put_i16le(r, static_cast<std::int16_t>(v[5]));
    rio::put_f64le(r, v[6]);
    rio::put_f64le(r, v[7]);
    push();
  }
  rio::BinaryRecordWriter w;
  ASSERT_TRUE(w.open(binary));
  for (const auto& record : records) w.record(record);
  ASSERT_TRUE(w.close());
}

// A binary restart file given as the initial restart is refused before anything is written,
// in both builds; listed in a Monte-Carlo restart list it runs, and the parameters page's way to
// a text restart holds: a series of one simulation with an output at year 0 writes the file's
// elevations, its RunTime, ModeMCarlo 2 and the series file, and continues with the edit 15 0.
TEST_F(MonteCarloRun, BinaryRestartIsReadFromARestartListOnly) {
  ASSERT_EQ(Run(ScratchAnswers({0}, "start", {{1, "3"}, {2, "3"}, {3, "12"}, {4, "9"}, {43, "0.5"}})), 0) << console;
  WriteBinaryRestart(Path("start-0000000.rst2"), Path("start.rst3"));
  dir.write("series.mc", "NO_SIMULATIONS 1\nRST_FILE_LIST SEQUENTIAL list.txt\n");
  dir.write("list.txt", "start.rst3\n");
  std::string page;   // the page's lines joined
  for (const std::string& line : ReadLines(PARAMETERS_PAGE)) page += line + " ";
  EXPECT_NE(page.find("`series.mc` holding `NO_SIMULATIONS 1` and `RST_FILE_LIST SEQUENTIAL list.txt`, `list.txt` the "
                      "`.rst3`'s name) with an output at year 0, answered blank, blank, `1`, `0`, `conv`, `0`, blank, "
                      "blank, `3`, the `.rst3`'s `Domain_X`, `4` its `Domain_Y`, `15`, `2`, `-5`, `series.mc`, `0`, "
                      "`1`, writes `conv-mc1-0000000.rst2`"),
            std::string::npos);
  for (const char* program : {LANDRIX_PROGRAM, LANDRIX_EARLY_PROGRAM}) {
    EXPECT_EQ(Run("start.rst3\n\n1\n1\nout\n0\n0\n1\n", program), 1) << console;
    EXPECT_TRUE(ConsoleHas("  Header reading with .RST3 files not supported")) << console;
    EXPECT_TRUE(ConsoleHas("  --- ERROR --- Unable to read header of RST file")) << console;
    EXPECT_FALSE(Exists("out-0000001.rst2"));

    ASSERT_EQ(Run("\n\n1\n0\nconv\n0\n\n\n3\n12\n4\n9\n15\n2\n-5\nseries.mc\n0\n1\n", program), 0) << console;
    const std::vector<std::string> from = NodeRecords(Path("start-0000000.rst2"));
    const std::vector<std::string> made = NodeRecords(Path("conv-mc1-0000000.rst2"));
    ASSERT_EQ(made.size(), from.size());
    for (std::size_t k = 0; k < from.size(); ++k) {
      std::istringstream a(from[k]), b(made[k]);
      std::string fa[8], fb[8];
      for (int f = 0; f < 8; ++f) a >> fa[f], b >> fb[f];
      EXPECT_EQ(fb[3], fa[3]) << "node " << k;   // the elevation
    }
    const std::vector<std::string> header = ReadLines(Path("conv-mc1-0000000.rst2"));
    EXPECT_TRUE(header.at(1).starts_with("         3         3        12         9")) << header[1];
    EXPECT_EQ(header.at(3).substr(20, 10), "         2");   // ModeMCarlo
    EXPECT_TRUE(header.at(19).starts_with("series.mc ")) << header[19];

    ASSERT_EQ(Run("conv-mc1-0000000.rst2\n\n1\n3\nnext\n0\n15\n0\n0\n1\n", program), 0) << console;
    EXPECT_TRUE(Exists("next-0000003.rst2"));
    for (const char* name : {"conv-mc1-0000000.rst2", "next-0000003.rst2"})
      std::filesystem::remove(Path(name));
  }
}

// A series says each start warning once where its simulations share it (a ModeDP without a
// built-in model, a drawn dZTHold, which no part of the run reads), and each simulation's own
// where its drawn values make it its own (the phase of mode 6 pulses that never come).
TEST_F(MonteCarloRun, SeriesSaysEachStartWarningOnce) {
  dir.write("w.mc", "NO_SIMULATIONS 3\nPARAMETER DZTHOLD UNIFORM 0.1 0.2\nPARAMETER UPPHASE UNIFORM 0.1 0.4\n");
  const Edits series = {{1, "4"}, {3, "10"}, {4, "10"}, {43, "0.5"}, {9, "6"}, {32, "0.05"}, {33, "8"},
                        {14, "1"}, {15, "2"}, {-5, "w.mc"}};
  ASSERT_EQ(Run(ScratchAnswers({}, "", series)), 0) << console;
  const auto count = [&](const std::string& start) {
    int n = 0;
    for (const std::string& line : testkit::SplitLines(console))
      if (line.rfind("  --- WARNING --- " + start, 0) == 0) ++n;
    return n;
  };
  EXPECT_EQ(count("dZTHold is not 0, but no part of the run uses it"), 1) << console;
  EXPECT_EQ(count("ModeDP = 1: no dependent model is built in"), 1) << console;
  EXPECT_EQ(count("ModeUplift = 6 with UpPhase = 0."), 3) << console;
}

// ModeRunoff 5 steps the hydrology stores but gives the fluvial transport no discharge: the run
// says so at its start (a series once, before its first simulation writes), and its surface is
// the one of b1 0; other runoff modes say nothing of it. The early build has no stores.
TEST_F(MonteCarloRun, HydrologyRunoffSaysItGivesTheTransportNoDischarge) {
  const auto note = [](const std::string& mode) {
    return "  --- WARNING --- ModeRunoff = " + mode +
           ": the hydrology stores are stepped and their balance logged in hydrology.dat.txt, but they feed nothing "
           "back: the fluvial transport gets no discharge in this mode and runs as with b1 = 0\n";
  };
  const Edits base = {{1, "4"}, {3, "30"}, {4, "20"}, {43, "0.5"}};
  Edits hydrology = base;
  hydrology.push_back({12, "5"});
  ASSERT_EQ(Run(ScratchAnswers({4}, "five", hydrology)), 0) << console;
  EXPECT_EQ(testkit::Occurrences(console, note("5")), 1) << console;
  Edits noB1 = base;
  noB1.push_back({39, "0"});
  ASSERT_EQ(Run(ScratchAnswers({4}, "nob1", noB1)), 0) << console;
  EXPECT_EQ(console.find("ModeRunoff ="), std::string::npos) << console;
  const std::vector<std::string> five = NodeRecords(Path("five-0000004.rst2"));
  ASSERT_EQ(five.size(), 600u);
  EXPECT_TRUE(five == NodeRecords(Path("nob1-0000004.rst2")));

  dir.write("three.mc", "NO_SIMULATIONS 3\n");
  Edits series = hydrology;
  series.push_back({15, "2"});
  series.push_back({-5, "three.mc"});
  ASSERT_EQ(Run(ScratchAnswers({4}, "series", series)), 0) << console;
  EXPECT_EQ(testkit::Occurrences(console, note("5")), 1) << console;
  EXPECT_LT(console.find(note("5")), console.find("Monte-Carlo Parameters Sim=2")) << console;

  int k = 0;
  for (const Edits& other : {Edits{{12, "25"}, {54, "10"}}, Edits{{12, "0"}}, Edits{{12, "3"}, {-2, "r.mdl"}}}) {
    dir.write("r.mdl", "LANDRIX runoff\n\n\n\nRUNOFF RELATIVE 2 1 r.rgn\n");
    Region("r.rgn");
    Edits run = {{1, "2"}, {3, "10"}, {4, "10"}, {43, "0.5"}};
    run.insert(run.end(), other.begin(), other.end());
    ASSERT_EQ(Run(ScratchAnswers({2}, "other" + std::to_string(++k), run)), 0) << console;
    EXPECT_EQ(testkit::Occurrences(console, note("25")), other[0].second == "25" ? 1 : 0) << console;
    if (other[0].second != "25") {
      EXPECT_EQ(console.find("ModeRunoff ="), std::string::npos) << console;
    }
  }
  EXPECT_NE(Run(ScratchAnswers({2}, "early", hydrology), LANDRIX_EARLY_PROGRAM), 0);
  EXPECT_EQ(console.find("hydrology stores are stepped"), std::string::npos) << console;
}

// A listed restart is held to the program's starting files: with the boundary file, one of
// another grid size ends the series before its simulation writes anything; without it, each
// simulation says how many masked nodes of its file join the domain.
TEST_F(MonteCarloRun, ListedRestartsAgainstTheBoundaryFile) {
  dir.write("c.bnd", "catchment\n8 6\n........\n.^**....\n.****...\n.*1111*.\n.*****..\n........\n");
  dir.write("n.bnd", "narrow\n7 6\n.......\n.^**...\n.****..\n.*****.\n.*****.\n.......\n");
  ASSERT_EQ(Run("\nc.bnd\n1\n0\nb\n0\n\n1\n2\n43\n0.5\n0\n1\n"), 0) << console;
  ASSERT_EQ(Run("\nn.bnd\n1\n0\nn\n0\n\n1\n2\n43\n0.5\n0\n1\n"), 0) << console;
  dir.write("list.txt", "n-0000000.rst2\n");
  dir.write("s.mc", "NO_SIMULATIONS 2\nRST_FILE_LIST SEQUENTIAL list.txt\n");
  EXPECT_EQ(Run("b-0000000.rst2\nc.bnd\n1\n2\ns\n0\n15\n2\n-5\ns.mc\n0\n1\n"), 1) << console;
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Monte-Carlo FileList restart file 1 of 1 has another grid size: "
                         "n-0000000.rst2 has 7 x 6 nodes, boundary file c.bnd has 8 x 6  =RST_FILE_LIST SEQUENTIAL "
                         "LIST.TXT"))
      << console;
  EXPECT_FALSE(std::filesystem::exists(Path("s-mc1-0000002.rst2")));

  dir.write("list.txt", "b-0000000.rst2\n");
  ASSERT_EQ(Run("b-0000000.rst2\n\n1\n2\nt\n0\n15\n2\n-5\ns.mc\n0\n1\n"), 0) << console;
  // The program's start and each simulation's: 17 nodes of the window outside the catchment.
  EXPECT_EQ(testkit::Occurrences(console, "  --- WARNING --- Restart file b-0000000.rst2 holds 17 masked nodes"), 3)
      << console;
}

TEST_F(MonteCarloRun, RestartListWithBoundaryFileKeepsOffTheLowerBoundary) {
  // The catchment touches row 1: every reading of the boundary file gives the warning and
  // leaves row 1 inactive (the outlet lies in row 2, where it holds its node).
  dir.write("c.bnd", "catchment\n8 6\n.***....\n.^**....\n.****...\n.*1111*.\n.*****..\n........\n");
  ASSERT_EQ(Run("\nc.bnd\n1\n0\nb\n0\n\n1\n2\n43\n0.5\n0\n1\n"), 0) << console;
  dir.write("list.txt", "b-0000000.rst2\n");
  dir.write("s.mc", "NO_SIMULATIONS 2\nRST_FILE_LIST RANDOM list.txt\n");
  dir.write("landrix.setup", "NO_THREADS 1\nOUTPUT YIELD ZCHANGE\n");
  ASSERT_EQ(Run("b-0000000.rst2\nc.bnd\n1\n2\ns\n0\n15\n2\n-5\ns.mc\n0\n1\n"), 0) << console;
  EXPECT_EQ(testkit::Occurrences(console, "DEM data too close to boundary --- Resetting Lower Boundaries to 2"), 3);
  for (const char* tag : {"s-mc1-0000002", "s-mc2-0000002"}) {
    const std::vector<std::string> lines = ReadLines(Path(std::string(tag) + ".rst2"));
    ASSERT_EQ(lines.size(), 27u + 48u) << tag;
    ASSERT_EQ(lines[25], " 1") << tag;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(lines[27 + i], " 0 0 0 0 0 5 0 0") << tag << " node " << i + 1;
    EXPECT_NE(lines[27 + 8 + 2], " 0 0 0 0 0 5 0 0") << tag;   // (3,2) inside
    EXPECT_EQ(ReadLines(Path(std::string(tag) + ".rsu")).size(), 6u + 48u) << tag;
  }
}

TEST_F(MonteCarloRun, EveryOutputOfASimulationCarriesItsNumber) {
  // Eleven simulations: numbers of one and of two digits.
  dir.write("s.mc", "NO_SIMULATIONS 11\n");
  dir.write("landrix.setup", "XYZ_FILE\nOUTPUT YIELD\n");
  ASSERT_EQ(Run(ScratchAnswers({2}, "f.raw", {{1, "2"}, {3, "10"}, {4, "10"}, {43, "0.5"}, {15, "2"}, {-5, "s.mc"}})), 0)
      << console;
  for (int s = 1; s <= 11; ++s) {
    const std::string tag = "-mc" + std::to_string(s);
    const std::vector<std::string> lines = ReadLines(Path("f.raw" + tag));
    ASSERT_EQ(lines.size(), 2u + 2u + 100u) << tag;
    EXPECT_EQ(lines[0].rfind("par scale=", 0), 0u) << tag;
    EXPECT_EQ(ReadLines(Path("f.raw" + tag + "-0000002.grid.xyz")).size(), 100u) << tag;
    EXPECT_TRUE(Exists("f.raw" + tag + "-0000002.rsu")) << tag;
  }
  EXPECT_EQ(ReadFile(Path("f.raw-mc1")), ReadFile(Path("f.raw-mc11")));
  std::vector<std::string> xyz;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().ends_with(".xyz")) xyz.push_back(e.path().filename().string());
  EXPECT_EQ(xyz.size(), 11u);
}

TEST_F(MonteCarloRun, SimulationsSayWhichOutputsTheirListedRestartCutsOff) {
  // A restart whose header holds RunTime 1, then a series from it with outputs at 1, 10 and 20.
  ASSERT_EQ(Run(ScratchAnswers({1}, "dem", {{1, "1"}, {3, "10"}, {4, "10"}, {43, "0.5"}})), 0) << console;
  dir.write("list.txt", "dem-0000001.rst2\n");
  dir.write("s.mc", "NO_SIMULATIONS 2\nRST_FILE_LIST SEQUENTIAL list.txt\n");
  const std::string answers = "dem-0000001.rst2\n\n3\n1\n10\n20\nrun\n0\n1\n20\n15\n2\n-5\ns.mc\n0\n1\n";
  ASSERT_EQ(Run(answers), 0) << console;
  EXPECT_EQ(testkit::Occurrences(console, "  --- WARNING --- Output times 10 20 not reached: RunTime = 1 taken from "
                                          "dem-0000001.rst2\n"),
            2)
      << console;
  EXPECT_TRUE(Exists("run-mc2-0000001.rst2"));
  EXPECT_FALSE(Exists("run-mc2-0000010.rst2"));
}

// The lines of every "Regions Sediment Accounting" of a console, in order.
std::vector<std::vector<std::string>> RegionAccounts(const std::string& console) {
  std::vector<std::vector<std::string>> accounts;
  const std::vector<std::string> lines = testkit::SplitLines(console);
  for (std::size_t k = 0; k + 2 < lines.size(); ++k) {
    if (!lines[k].ends_with("  Regions Sediment Accounting")) continue;
    std::vector<std::string> account;
    for (std::size_t n = k + 2; n < lines.size() && lines[n] != " "; ++n) account.push_back(lines[n]);
    accounts.push_back(account);
  }
  return accounts;
}

// Each simulation of a series accounts for its own regions: three identical simulations
// report what the single run reports, at its start and at its end. Each line is labelled
// with its region's number, right after the report's time label: region 2, met first in
// the boundary file, comes first.
TEST_F(MonteCarloRun, EachSimulationReportsItsOwnRegionAccounts) {
  dir.write("c.bnd", "catchment\n8 7\n........\n.^****..\n.*2222*.\n.*****..\n.*1111*.\n.*****..\n........\n");
  const std::string run = "1\n4\n2\n0\n43\n0.5\n";
  ASSERT_EQ(Run("\nc.bnd\n1\n4\none\n0\n\n" + run + "0\n1\n"), 0) << console;
  const std::vector<std::vector<std::string>> single = RegionAccounts(console);
  ASSERT_EQ(single.size(), 2u) << console;
  for (const std::vector<std::string>& account : single) ASSERT_EQ(account.size(), 2u) << console;
  EXPECT_EQ(single[1][0].rfind(" t=42   ", 0), 0u) << single[1][0];
  EXPECT_EQ(single[1][1].rfind(" t=41   ", 0), 0u) << single[1][1];
  EXPECT_NE(single[1][0].substr(5), single[1][1].substr(5));

  dir.write("s.mc", "NO_SIMULATIONS 3\n");
  ASSERT_EQ(Run("\nc.bnd\n1\n4\nthree\n0\n\n" + run + "15\n2\n-5\ns.mc\n0\n1\n"), 0) << console;
  const std::vector<std::vector<std::string>> series = RegionAccounts(console);
  ASSERT_EQ(series.size(), 6u) << console;
  // Past the simulation's own label " mc=k".
  const auto values = [](std::vector<std::string> account) {
    for (std::string& line : account) line.erase(0, line.find(" t="));
    return account;
  };
  for (std::size_t k = 0; k < series.size(); ++k) EXPECT_EQ(values(series[k]), single[k % 2]) << "report " << k;
}

TEST_F(MonteCarloRun, FaultyInputFilesEndTheProgram) {
  const Edits base = {{1, "2"}, {3, "10"}, {4, "10"}, {43, "0.5"}, {15, "2"}};
  struct Case {
    std::string input;
    std::string message;
  };
  dir.write("empty.txt", "\n  \n");
  const std::vector<Case> cases = {
      {"", "  --- ERROR --- Monte-Carlo Input File does not exist missing.mc (ModeMCarlo is 2, as a restart file of a "
           "series carries it; to continue one simulation from its restart file, add the edit 15 0, ModeMCarlo 0)"},
      {"NO_SIMULATIONS 0\n", "  --- ERROR --- Monte-Carlo No of Simulations < 10"},
      {"PARAMETER B1 NORMAL 1 2\n", "  --- ERROR --- Invalid Monte-Carlo Distribution Specified PARAMETER B1 NORMAL 1 2"},
      {"RST_FILE_LIST SEQUENTIAL empty.txt\n",
       "  --- ERROR --- Monte-Carlo FileList input file holds no file names =RST_FILE_LIST SEQUENTIAL EMPTY.TXT"},
      {"RST_FILE_LIST RANDOM nothere.txt\n",
       "  --- ERROR --- Monte-Carlo FileList input file does not exist  =RST_FILE_LIST RANDOM NOTHERE.TXT"},
  };
  for (const Case& c : cases) {
    Edits edits = base;
    if (c.input.empty()) {
      edits.push_back({-5, "missing.mc"});
    } else {
      dir.write("bad.mc", c.input);
      edits.push_back({-5, "bad.mc"});
    }
    EXPECT_NE(Run(ScratchAnswers({2}, "bad", edits)), 0) << c.message;
    EXPECT_TRUE(ConsoleHas(c.message)) << console;
    EXPECT_FALSE(Exists("bad-mc1-0000002.rst2")) << c.message;
  }
}

// A series runs as its file says or not at all: each line that cannot be carried out, and
// each listed restart that a simulation could not start from, ends the program with status
// 1 before the first simulation, naming the line, with that one line in the error log and
// no output written. The same file with the fault mended runs every simulation.
TEST_F(MonteCarloRun, EveryLineNotCarriedOutEndsTheSeriesBeforeItWrites) {
  dir.write("landrix.setup", "# a clean run leaves no error log\nNO_THREADS 1\n");
  const Edits grid = {{1, "2"}, {3, "10"}, {4, "10"}, {43, "0.5"}};
  ASSERT_EQ(Run(ScratchAnswers({0}, "good", grid)), 0) << console;
  Edits narrow = grid;
  narrow[1] = {3, "8"};
  ASSERT_EQ(Run(ScratchAnswers({0}, "small", narrow)), 0) << console;
  dir.write("bad.rst2", "not a restart file\n");
  dir.write("cut.rst2", " LANDRIX 8.17\n 2 1 10\n");
  std::filesystem::create_directory(dir.file("sub.rst2"));
  std::string many;
  for (int k = 0; k < 101; ++k) many += "good-0000000.rst2\n";
  dir.write("many.txt", many);
  // The list of four whose second name is `second`.
  const auto four = [&](const std::string& second) {
    dir.write("four.txt", "good-0000000.rst2\n" + second + "\ngood-0000000.rst2\ngood-0000000.rst2\n");
  };
  const std::string fourListed = "NO_SIMULATIONS 4\nRST_FILE_LIST SEQUENTIAL four.txt\n";
  const std::string listLine = "  =RST_FILE_LIST SEQUENTIAL FOUR.TXT";
  const std::string listed = "  --- ERROR --- Monte-Carlo FileList restart file 2 of 4 ";
  struct Case {
    std::string input;
    std::string message;
    std::string second = {};   // the second name of the list of four
  };
  const std::vector<Case> cases = {
      {"NO_SIMULATIONS 3\nPARAMETER TIMESTEP UNIFORM 0.5 2.5\n",
       "  --- ERROR --- Invalid Monte-Carlo TIMESTEP Range PARAMETER TIMESTEP UNIFORM 0.5 2.5 (a drawn TimeStep is a "
       "fixed step of whole sub-steps of a year, drawn above 0 and at most 2: a draw above 2 would run no sub-step, and "
       "the adaptive step, 0 or below, is not drawn)"},
      {"NO_SIMULATIONS\t3\rNO_SIMULATIONS,4\r",
       "  --- ERROR --- Monte-Carlo Input File sets NO_SIMULATIONS twice: line 1 NO_SIMULATIONS 3 and line 2 "
       "NO_SIMULATIONS 4"},
      {"NO_SIMULATIONS 3\nPARAMETER BL UNIFORM 0.005 0.02\n",
       "  --- ERROR --- Invalid Monte-Carlo PARAMETER Name PARAMETER BL UNIFORM 0.005 0.02"},
      {"PARAMETER M UNIFORM 0.3 0.5\n",
       "  --- ERROR --- Invalid Monte-Carlo PARAMETER Name PARAMETER M UNIFORM 0.3 0.5 (M fits M3, M1, M5, M6, M1(2))"},
      {"SIMULATIONS 3\n", "  --- ERROR --- Ignoring Unknown Monte-Carlo Command at Line=1 SIMULATIONS (the commands are "
                          "NO_SIMULATIONS, INITIAL_SEED, PARAMETER, RST_FILE_LIST and END)"},
      {"# one\nPARAM B1 UNIFORM 0.005 0.02\n",
       "  --- ERROR --- Ignoring Unknown Monte-Carlo Command at Line=2 PARAM (the commands are NO_SIMULATIONS, "
       "INITIAL_SEED, PARAMETER, RST_FILE_LIST and END)"},
      {"PARAMETER_FILE_LIST p.txt\n",
       "  --- ERROR --- PARAMETER File List Not Yet Implemented, Line Number=1 PARAMETER_FILE_LIST P.TXT"},
      {"B1_FILE_LIST b1.txt\n", "  --- ERROR --- Erodibility File List Not Yet Implemented, Line Number=1 B1_FILE_LIST B1.TXT"},
      {"B3_FILE_LIST\n", "  --- ERROR --- Runoff File List Not Yet Implemented, Line Number=1 B3_FILE_LIST"},
      {"UPLIFT_FILE_LIST\n", "  --- ERROR --- Uplift File List Not Yet Implemented, Line Number=1 UPLIFT_FILE_LIST"},
      {"OTHERS_FILE_LIST\n", "  --- ERROR --- Other Model File List Not Yet Implemented, Line Number=1 OTHERS_FILE_LIST"},
      {"NO_SIMULATIONS 2.5\n",
       "  --- ERROR --- Error reading Number of Monte-Carlo Simulations, Line Number=1 NO_SIMULATIONS 2.5"},
      {"NO_SIMULATIONS 2\nINITIAL_SEED seven\n",
       "  --- ERROR --- Error reading Monte-Carlo Initial Seed, Line Number=2 INITIAL_SEED SEVEN"},
      {"RST_FILE_LIST BOTH four.txt\n", "  --- ERROR --- Invalid Monte-Carlo FileList Option =RST_FILE_LIST BOTH FOUR.TXT"},
      {"NO_SIMULATIONS 3 x\n",
       "  --- ERROR --- Monte-Carlo Input File line holds more than its command reads: NO_SIMULATIONS 3 X"},
      {"INITIAL_SEED 7 9\n", "  --- ERROR --- Monte-Carlo Input File line holds more than its command reads: INITIAL_SEED 7 9"},
      {"PARAMETER B1 UNIFORM 0.005 0.02 0.03\n",
       "  --- ERROR --- Monte-Carlo Input File line holds more than its command reads: PARAMETER B1 UNIFORM 0.005 0.02 "
       "0.03"},
      {"RST_FILE_LIST SEQUENTIAL four.txt three.txt\n",
       "  --- ERROR --- Monte-Carlo Input File line holds more than its command reads: RST_FILE_LIST SEQUENTIAL FOUR.TXT "
       "THREE.TXT",
       "good-0000000.rst2"},
      {"RST_FILE_LIST RANDOM many.txt\n",
       "  --- ERROR --- Monte-Carlo FileList input file has too many files  > 100 =RST_FILE_LIST RANDOM MANY.TXT"},
      {fourListed, listed + "does not exist: gone.rst2" + listLine, "gone.rst2"},
      {fourListed, listed + "is a folder, not a file: sub.rst2" + listLine, "sub.rst2"},
      {fourListed, listed + "cannot be read: bad.rst2 (its first line is not a LANDRIX header with a version)" + listLine,
       "bad.rst2"},
      {fourListed, listed + "cannot be read: cut.rst2 (its parameter block cannot be read)" + listLine, "cut.rst2"},
      {fourListed, listed + "cannot be read: good-0000000.txt (its name ends in neither .rst2 nor .rst3)" + listLine,
       "good-0000000.txt"},
      {fourListed,
       listed + "has another grid size: small-0000000.rst2 has 8 x 10 nodes, the run (Domain_X and Domain_Y of the "
                "answers) has 10 x 10" + listLine,
       "small-0000000.rst2"},
      // Each listed file is read whole before the first simulation: a body cut short or holding
      // a NaN ends the program there, the console line before the reader's naming the slot.
      {fourListed, kHalfMessage, "half.rst2"},
      {fourListed, kNanMessage, "nan.rst2"},
  };
  dir.write("good-0000000.txt", ReadFile(Path("good-0000000.rst2")));
  {
    const std::vector<std::string> lines = ReadLines(Path("good-0000000.rst2"));
    std::string half, nan;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (k < lines.size() / 2) half += lines[k] + "\n";
      std::string line = lines[k];
      if (k == lines.size() - 10) {   // its first value a NaN
        const std::size_t from = line.find_first_not_of(' ');
        line.replace(from, line.find(' ', from) - from, "NaN");
      }
      nan += line + "\n";
    }
    dir.write("half.rst2", half);
    dir.write("nan.rst2", nan);
  }
  Edits series = grid;
  series.push_back({15, "2"});
  series.push_back({-5, "s.mc"});
  const std::string answers = ScratchAnswers({2}, "run", series);
  for (const char* program : landrix_e2e::BothPrograms()) {
    for (const Case& c : cases) {
      if (!c.second.empty()) four(c.second);
      dir.write("s.mc", c.input);
      std::filesystem::remove(Path("LandrixErrors.txt"));
      const std::vector<std::string> skip = {"console.txt", "answers.txt", "LandrixErrors.txt"};
      const auto before = testkit::FolderFiles(dir, skip);
      const landrix_e2e::RunResult r = landrix_e2e::RunBounded(dir, answers, 120, program);
      EXPECT_EQ(r.status, 1) << program << "\n" << r.console;
      EXPECT_TRUE(r.Has(c.message)) << c.message << "\n" << r.console;
      std::vector<std::string> expected = {c.message};
      if (c.message == kHalfMessage || c.message == kNanMessage) {
        expected.push_back(listed + "cannot be read whole: " + c.second + listLine);
        EXPECT_TRUE(r.Has(expected.back())) << r.console;
      }
      std::vector<std::string> logged = ReadLines(Path("LandrixErrors.txt"));
      std::erase_if(logged, [](const std::string& line) { return line.find(" --- ") == std::string::npos; });
      EXPECT_EQ(logged, expected) << ReadFile(Path("LandrixErrors.txt"));
      EXPECT_EQ(testkit::ChangedFiles(before, testkit::FolderFiles(dir, skip)), std::vector<std::string>{})
          << c.message;
      EXPECT_EQ(testkit::Leftovers(dir), std::vector<std::string>{}) << c.message;
    }
    four("good-0000000.rst2");
    dir.write("s.mc", fourListed + "PARAMETER B11 UNIFORM 0.005 0.02\n");
    const landrix_e2e::RunResult r = landrix_e2e::RunBounded(dir, answers, 120, program);
    EXPECT_EQ(r.status, 0) << program << "\n" << r.console;
    EXPECT_FALSE(Exists("LandrixErrors.txt")) << program;
    for (int s = 1; s <= 4; ++s) {
      const std::string name = "run-mc" + std::to_string(s) + "-0000002.rst2";
      EXPECT_TRUE(Exists(name)) << program << " " << name;
      std::filesystem::remove(Path(name));
    }
  }
}

// The shortest text that reads back as v.
std::string Exact(double v) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

// The shortest text that reads back as v in single precision, as the warnings give values.
std::string ShortestSingle(double v) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v)).ptr;
  return std::string(buffer, end);
}

// Each simulation reads the LAYER file anew and holds its lines to its own draws: the m1 the
// line gives is said with each simulation's drawn m1; its n1, the parameter's, is not.
TEST_F(MonteCarloRun, LayerValuesAreHeldToEachSimulationsDraws) {
  constexpr int kM1 = 40;
  const std::string line = "LAYER EROSION ABSOLUTE 0.02 1.2 2.1";
  dir.write("e.lay", "LANDRIX layers\n\n\n\n" + line + "\nLAYER CAPPING 0.5\n");
  dir.write("s.mc", "NO_SIMULATIONS 2\nINITIAL_SEED -3\nPARAMETER M1 UNIFORM 1.4 1.6\n");
  dir.write("landrix.setup", "NO_THREADS 1\n");
  ASSERT_EQ(Run(ScratchAnswers({2}, "l", {{1, "2"}, {3, "10"}, {4, "10"}, {11, "4"}, {43, "0.5"}, {-7, "e.lay"},
                                          {15, "2"}, {-5, "s.mc"}})),
            0)
      << console;
  EXPECT_EQ(testkit::Occurrences(console, "--- WARNING ---"), 2) << console;
  std::vector<double> drawn;
  for (const std::string sim : {"1", "2"}) {
    const std::vector<double> reals = ListedReals(console, "   -- Monte-Carlo Parameters Sim=" + sim);
    ASSERT_EQ(reals.size(), 50u) << sim;
    drawn.push_back(reals[kM1 - 21]);
    EXPECT_TRUE(ConsoleHas("  --- WARNING --- Line 5 of e.lay, \"" + line + "\", gives the layers m1 = 1.2: the run "
                           "takes only b1 from the layers, and its parameter m1 = " + ShortestSingle(drawn.back()) + " instead"))
        << sim << "\n" << console;
  }
  EXPECT_NE(drawn[0], drawn[1]);
}

// A simulation whose drawn b1 makes it diverge ends alone: the series goes on, and each
// later simulation writes what a single run with its drawn parameters writes.
TEST_F(MonteCarloRun, UnstableSimulationEndsAloneAndTheSeriesGoesOn) {
  dir.write("s.mc", landrix_e2e::kUnstableSeriesFile);
  const int status = Run(landrix_e2e::UnstableSeriesAnswers("s.mc"));
  landrix_e2e::ExpectSecondSimulationFailedAlone({status, console}, dir);
  const std::string series = console;
  for (int s : {1, 3, 4}) {
    const std::vector<double> drawn = ListedReals(series, "   -- Monte-Carlo Parameters Sim=" + std::to_string(s));
    ASSERT_EQ(drawn.size(), 50u) << s;
    Edits edits = landrix_e2e::kUnstableSeriesRun;
    edits.push_back({kB1, Exact(drawn[kB1 - 21])});
    const std::string name = "alone" + std::to_string(s);
    ASSERT_EQ(Run(ScratchAnswers(landrix_e2e::kUnstableSeriesTimes, name, edits)), 0) << console;
    for (const char* t : {"-0000000.rst2", "-0000002.rst2", "-0000020.rst2"}) {
      const std::vector<std::string> alone = NodeRecords(Path(name + t));
      ASSERT_EQ(alone.size(), 100u) << name << t;
      EXPECT_EQ(NodeRecords(Path("run-mc" + std::to_string(s) + t)), alone) << s << t;
    }
  }
}

// The worked series of the parameters page, as the page gives it: the page shows the
// example's input file as it is; landrix on the example's answers, in a new folder holding
// the example's files, runs the three simulations clean, writes each one's outputs under its
// number, and draws and ends as the page's table says: the more erodible, the lower.
TEST_F(MonteCarloRun, ThePagesWorkedSeriesRunsAsGiven) {
  const std::string example = std::string(EXAMPLES_DIR) + "/montecarlo/";
  const std::string page = ReadFile(PARAMETERS_PAGE);
  std::string shown;
  for (const std::string& line : ReadLines(example + "series.mc")) shown += "    " + line + "\n";
  EXPECT_NE(page.find("`series.mc`:\n\n" + shown + "\n"), std::string::npos) << shown;
  for (const auto& entry : std::filesystem::directory_iterator(example))   // cp <repo>/examples/montecarlo/* .
    dir.write(entry.path().filename().string(), ReadFile(entry.path().string()));
  ASSERT_EQ(Run(ReadFile(example + "landrix.input")), 0) << console;
  EXPECT_EQ(console.find("WARNING"), std::string::npos) << console;
  EXPECT_EQ(console.find("ERROR"), std::string::npos) << console;
  EXPECT_FALSE(Exists("LandrixErrors.txt"));
  EXPECT_TRUE(ConsoleHas(" Finished Reading Monte-Carlo Input File"));

  std::vector<double> b1, mean;
  // The report's value after `label` at year `t` of simulation `sim`.
  const auto reported = [&](const std::string& sim, const char* t, const std::string& label) {
    const std::string line = "\n mc=" + sim + " t=" + t + "  " + label + " = ";
    const std::size_t at = console.find(line);
    if (at == std::string::npos) return std::string();
    const std::size_t from = at + line.size();
    return console.substr(from, console.find('\n', from) - from);
  };
  for (int s = 1; s <= 3; ++s) {
    const std::string sim = std::to_string(s), tag = "series-mc" + sim;
    EXPECT_NE(page.find("(" + reported(sim, "0", "Mean Elevation         ") + " m at year 0 in all three)"),
              std::string::npos);
    for (const char* file : {"-0000010.rst2", "-0000010.rsu", "-0000020.rst2", "-0000020.rsu"})
      EXPECT_TRUE(Exists(tag + file)) << tag + file;
    const std::vector<double> listed = ListedReals(console, "   -- Monte-Carlo Parameters Sim=" + sim);
    ASSERT_EQ(listed.size(), 50u) << sim;
    b1.push_back(listed[kB1 - 21]);
    EXPECT_GE(b1.back(), double(0.005f));
    EXPECT_LE(b1.back(), double(0.02f));
    const std::vector<double> header = RestartReals(Path(tag + "-0000020.rst2"));
    ASSERT_EQ(header.size(), 50u) << tag;
    EXPECT_NEAR(header[kB1 - 21], b1.back(), 5e-8 * b1.back()) << tag;
    const std::string value = reported(sim, "20", "Mean Elevation         ");
    ASSERT_FALSE(value.empty()) << sim;
    mean.push_back(std::stod(value));
    EXPECT_NE(page.find("| " + sim + " | " + Exact(b1.back()) + " | " + value + " |\n"), std::string::npos)
        << sim << " " << Exact(b1.back()) << " " << value;
  }
  for (std::size_t a = 0; a < 3; ++a)
    for (std::size_t b = 0; b < 3; ++b)
      if (b1[a] < b1[b]) {
        EXPECT_GT(mean[a], mean[b]) << a + 1 << " against " << b + 1;
      }
  EXPECT_NE(NodeRecords(Path("series-mc1-0000020.rst2")), NodeRecords(Path("series-mc2-0000020.rst2")));
}

// The page's continuation of one simulation of the worked series, as the example's
// continue.input gives it: its restart carries ModeMCarlo 2 and the series file, and the
// edit 15 0 makes it continue that one simulation, which then ends where the series' own
// simulation ended, within what the restart file's rounding makes of it.
TEST_F(MonteCarloRun, OneSimulationContinuesAsThePageSays) {
  const std::string example = std::string(EXAMPLES_DIR) + "/montecarlo/";
  const std::string page = ReadFile(PARAMETERS_PAGE);
  EXPECT_NE(page.find("`continue.input`"), std::string::npos);
  EXPECT_NE(page.find("`15` `0`"), std::string::npos);
  for (const auto& entry : std::filesystem::directory_iterator(example))
    dir.write(entry.path().filename().string(), ReadFile(entry.path().string()));
  ASSERT_EQ(Run(ReadFile(example + "landrix.input")), 0) << console;
  const std::vector<double> series = RestartReals(Path("series-mc2-0000010.rst2"));
  const std::string mean = "  Mean Elevation          = 6.779377\n";
  EXPECT_NE(console.find("\n mc=2 t=20" + mean), std::string::npos) << console;
  ASSERT_EQ(Run(ReadFile(example + "continue.input")), 0) << console;
  EXPECT_NE(console.find("\n t=10" + mean), std::string::npos) << console;
  EXPECT_EQ(console.find("Monte-Carlo"), std::string::npos) << console;
  EXPECT_FALSE(Exists("LandrixErrors.txt"));
  // The drawn b1 goes on with it; the block says a single run.
  const std::vector<double> continued = RestartReals(Path("continued-0000020.rst2"));
  ASSERT_EQ(continued.size(), 50u);
  EXPECT_EQ(continued[kB1 - 21], series[kB1 - 21]);
  const std::vector<double> straight = landrix_e2e::Elevations(Path("series-mc2-0000020.rst2"));
  const std::vector<double> split = landrix_e2e::Elevations(Path("continued-0000020.rst2"));
  ASSERT_EQ(split.size(), straight.size());
  ASSERT_EQ(split.size(), 400u);
  for (std::size_t k = 0; k < split.size(); ++k) EXPECT_NEAR(split[k], straight[k], 1e-7) << "node " << k;
}

// A drawn TimeStep runs whole sub-steps of a year as a typed one does (a draw between 1 and 2
// runs one a year, not none), so that a simulation continued from its restart file with
// the edit 15 0 ends where the series' own simulation ended. The series file is typed with
// tabs and commas between words and saved with CR-only line ends.
TEST_F(MonteCarloRun, DrawnStepsRunWholeSubStepsAndContinueAsOneSimulation) {
  const std::string example = std::string(EXAMPLES_DIR) + "/montecarlo/";
  for (const char* range : {"0.3,0.45", "1.2\t1.9"}) {
    SCOPED_TRACE(range);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().filename().string().ends_with(".rst2")) std::filesystem::remove(entry.path());
    for (const auto& entry : std::filesystem::directory_iterator(example))
      dir.write(entry.path().filename().string(), ReadFile(entry.path().string()));
    dir.write("series.mc", "# drawn steps\rNO_SIMULATIONS\t2\rINITIAL_SEED,-7\rPARAMETER\tTIMESTEP UNIFORM " +
                               std::string(range) + "\rPARAMETER,B1,UNIFORM,0.005,0.02\rEND\r");
    ASSERT_EQ(Run(ReadFile(example + "landrix.input")), 0) << console;
    const std::vector<double> listed = ListedReals(console, "   -- Monte-Carlo Parameters Sim=2");
    ASSERT_EQ(listed.size(), 50u);
    const double m = 1.0 / listed[kTimeStep - 21];
    EXPECT_EQ(m, std::floor(m)) << listed[kTimeStep - 21];
    EXPECT_GE(m, 1.0);
    EXPECT_NE(landrix_e2e::Elevations(Path("series-mc2-0000010.rst2")),
              landrix_e2e::Elevations(Path("series-mc2-0000020.rst2")));
    ASSERT_EQ(Run(ReadFile(example + "continue.input")), 0) << console;
    const std::vector<double> straight = landrix_e2e::Elevations(Path("series-mc2-0000020.rst2"));
    const std::vector<double> split = landrix_e2e::Elevations(Path("continued-0000020.rst2"));
    ASSERT_EQ(split.size(), 400u);
    ASSERT_EQ(straight.size(), 400u);
    double worst = 0.0;
    for (std::size_t k = 0; k < split.size(); ++k) worst = std::max(worst, std::abs(split[k] - straight[k]));
    EXPECT_LE(worst, 1e-7);
  }
}

// Every whole seed the answers or the series file can hold runs: a random number or a first
// INITIAL_SEED above 150889 once ended the program on the generator's table index.
TEST_F(MonteCarloRun, EveryWholeSeedRuns) {
  // No restart, no boundary file, one output at 0, random number 200000, one outlet.
  ASSERT_EQ(Run("\n\n1\n0\nstart\n0\n200000\n\n1\n2\n3\n10\n4\n10\n43\n0.5\n0\n1\n"), 0) << console;
  EXPECT_TRUE(ConsoleHas("  -- Input random number = 200000")) << console;
  EXPECT_EQ(console.find("Ran2"), std::string::npos) << console;
  dir.write("s.mc", "NO_SIMULATIONS 2\nINITIAL_SEED 20261216\nPARAMETER B1 UNIFORM 0.005 0.02\n");
  ASSERT_EQ(Run(RestartAnswers("start-0000000.rst2", 2, "run", {{1, "2"}, {15, "2"}, {-5, "s.mc"}})), 0) << console;
  // From a restart file nothing is drawn before the series: the draws are the generator's.
  std::vector<std::int32_t> seeds = SeriesSeeds(2, 20261216);
  for (int s = 1; s <= 2; ++s) {
    const double b1 = double(0.005f) + (double(0.02f) - double(0.005f)) * support::Ran2(seeds[s - 1]);
    const std::vector<double> listed = ListedReals(console, "   -- Monte-Carlo Parameters Sim=" + std::to_string(s));
    ASSERT_EQ(listed.size(), 50u) << s;
    EXPECT_EQ(listed[kB1 - 21], b1) << s;
    EXPECT_TRUE(Exists("run-mc" + std::to_string(s) + "-0000002.rst2")) << s;
  }
}

// RANDOM takes each listed file equally often: the page's counts of 400 simulations with
// seed 7 over a list of two files and one of four.
TEST_F(MonteCarloRun, RandomListTakesEachFileEquallyOften) {
  ASSERT_EQ(Run(ScratchAnswers({0, 1}, "start", {{1, "1"}, {3, "10"}, {4, "10"}, {43, "0.5"}})), 0) << console;
  dir.write("a.rst2", ReadFile(Path("start-0000000.rst2")));
  dir.write("b.rst2", ReadFile(Path("start-0000001.rst2")));
  dir.write("two.txt", "start-0000000.rst2\nstart-0000001.rst2\n");
  dir.write("four.txt", "start-0000000.rst2\nstart-0000001.rst2\na.rst2\nb.rst2\n");
  const std::string page = ReadFile(PARAMETERS_PAGE);
  std::vector<std::string> counts;
  for (const char* list : {"two", "four"}) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().filename().string().starts_with("run-mc")) std::filesystem::remove(entry.path());
    dir.write("s.mc", "NO_SIMULATIONS 400\nINITIAL_SEED 7\nRST_FILE_LIST RANDOM " + std::string(list) + ".txt\n");
    ASSERT_EQ(Run(RestartAnswers("start-0000000.rst2", 1, "run", {{15, "2"}, {-5, "s.mc"}})), 0) << console;
    std::vector<std::string> names = ReadLines(Path(std::string(list) + ".txt"));
    std::string row;
    for (const std::string& name : names) {
      // Each listed file is opened once before the series, the starting file once more.
      long opened = 0;
      for (const std::string& line : testkit::SplitLines(console))
        opened += line == "  -- Opening Input RST file body = " + name;
      const long picked = opened - 1 - (name == "start-0000000.rst2");
      row += (row.empty() ? "" : ", ") + std::to_string(picked);
    }
    counts.push_back(row);
  }
  EXPECT_NE(page.find("took the two files of a list " + counts[0] + " times"), std::string::npos) << counts[0];
  EXPECT_NE(page.find("the four of another " + counts[1] + " times"), std::string::npos) << counts[1];
}

// A restart file whose node (3,8) stands at `z`: a spike no step of the model follows.
void WriteSpiked(const testkit::ScratchDir& dir, const std::string& from, const std::string& to, const char* z) {
  std::vector<std::string> lines = ReadLines(dir.path().string() + "/" + from);
  const std::size_t record = 26 + static_cast<std::size_t>(std::stoi(lines.at(25))) + 72;
  std::istringstream in(lines.at(record));
  std::string f[8];
  for (std::string& field : f) in >> field;
  f[3] = z;
  std::string text;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k == record) {
      for (const std::string& field : f) text += " " + field;
    } else {
      text += lines[k];
    }
    text += "\n";
  }
  dir.write(to, text);
}

// Every simulation of a series runs to its end whatever the modes, and each module starts
// every simulation clean: each writes what the single run with its drawn values writes,
// unless state that is kept across runs by design (the hydrology stores, the random
// generator) may take part.
struct ModeCase {
  const char* name;
  Edits edits;
  bool keptStateTakesPart = false;
  // A spiked surface diverges under these modes (held directions and the hydrology stores'
  // runs without fluvial erosion or a steeper diffusion do not follow the spike into
  // divergence).
  bool spikeDiverges = true;
  // The smaller spike, which random directions follow a year longer; the adaptive step would
  // follow a small one ever more slowly, so its smaller spike is still beyond its bound.
  const char* smallerSpike = "0.1E+05";
  // Domain_X: the hydrology log records the stores of node (25,5), which 26 columns hold.
  const char* columns = "10";
  // Run by landrix-early too.
  bool bothBuilds = false;
  friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
};

// The hydrology log's records of the last simulation of a series whose first and last
// simulations run the same steps: as many as the first wrote, which end where the time
// column falls back to the next simulation's start.
std::vector<std::string> LastSimulationRecords(const std::string& path) {
  const std::vector<std::string> lines = ReadLines(path);
  std::size_t first = 1;
  while (first < lines.size() && std::stod(lines[first]) >= std::stod(lines[first - 1])) ++first;
  if (first >= lines.size()) return {};
  return {lines.end() - static_cast<std::ptrdiff_t>(first), lines.end()};
}

class SeriesModes : public MonteCarloRun, public ::testing::WithParamInterface<ModeCase> {
 protected:
  void WriteModelFiles() {
    Region("r.rgn");
    std::string bank = " LANDRIX DIRECTIONS\n 1\n 2\n 3\n   10   10\n";
    for (int k = 0; k < 100; ++k) bank += "11111111\n";
    dir.write("bank.dir", bank);
    dir.write("grid.run", "LANDRIX RUNOFF\n\n\n\n2 2\n1 2\n3 4\n");
    // Large enough to seed a channel at the point in the first stage.
    dir.write("inflow.run", "LANDRIX RUNOFF\n\n\n\n1\n4 4 500.0 1.0\n");
    const std::string head = "LANDRIX model file\nline 2\nline 3\nline 4\n";
    dir.write("runoff.reg", head + "RUNOFF ABSOLUTE 3.0 1.0 r.rgn\n");
    dir.write("aggrade.up", head + "AGGRADATION 0.01 r.rgn\n");
    dir.write("region.up", head + "UPLIFT D_XY_T 0 100 0.01 r.rgn\n");
    dir.write("depth.ero", head + "0.5 1.0\n");
    dir.write("erodibility.ero", head + "ERODIBILITY ABSOLUTE 0.002 r.rgn\n");
    dir.write("erosion.ero", head + "EROSION ABSOLUTE 0.002 1.0 1.0 r.rgn\n");
    dir.write("layers.lay", head + "LAYER CAPPING 0.5\nLAYER CAPPING 0.25\n");
    dir.write("two.mc", "NO_SIMULATIONS 2\nINITIAL_SEED -3\nPARAMETER OTIME UNIFORM 1 1.5\n");
  }
};

TEST_P(SeriesModes, EverySimulationIsItsSingleRun) {
  WriteModelFiles();
  Edits run = {{1, "3"}, {2, "1"}, {3, GetParam().columns}, {4, "10"}, {43, "0.5"}};
  for (const auto& e : GetParam().edits) run.push_back(e);
  Edits series = run;
  series.push_back({15, "2"});
  series.push_back({-5, "two.mc"});
  std::vector<const char*> programs = {LANDRIX_PROGRAM};
  if (GetParam().bothBuilds) programs.push_back(LANDRIX_EARLY_PROGRAM);
  for (const char* program : programs) {
    SCOPED_TRACE(program);
    const std::string build = program == programs.front() ? "m" : "e";
    ASSERT_EQ(Run(ScratchAnswers({3}, build, series), program), 0) << console;
    EXPECT_EQ(console.find("--- ERROR ---"), std::string::npos) << console;
    EXPECT_TRUE(console.find("\n mc=2 t=3  Max. Area") != std::string::npos) << console;
    if (GetParam().keptStateTakesPart) continue;
    std::vector<double> drawn;
    for (int s : {1, 2}) {
      const std::string sim = build + "-mc" + std::to_string(s) + "-0000003.rst2";
      const std::vector<double> reals = RestartReals(Path(sim));
      ASSERT_EQ(reals.size(), 50u) << sim;
      drawn.push_back(reals[kOTime - 21]);
      Edits alone = run;
      alone.push_back({kOTime, Exact(drawn.back())});
      const std::string name = build + "alone" + std::to_string(s);
      ASSERT_EQ(Run(ScratchAnswers({3}, name, alone), program), 0) << console;
      const std::vector<std::string> single = NodeRecords(Path(name + "-0000003.rst2"));
      ASSERT_FALSE(single.empty()) << name;
      EXPECT_TRUE(NodeRecords(Path(sim)) == single) << "simulation " << s;
    }
    EXPECT_NE(drawn[0], drawn[1]);
  }
}

// A simulation that diverges leaves nothing to the next. Series from the list good, spiked,
// good: the spiked surface diverges in the first year (spiked less, under random directions
// in the second).
// Simulation 3 repeats simulation 1 byte for byte; where state kept across runs by design
// takes part, it is the same whichever year simulation 2 failed in, its records of the
// hydrology stores too.
TEST_P(SeriesModes, AFailedSimulationLeavesNothingToTheNext) {
  if (!GetParam().spikeDiverges) GTEST_SKIP() << "no spike diverges under these modes";
  WriteModelFiles();
  ASSERT_EQ(Run(ScratchAnswers({0}, "good", {{1, "3"}, {2, "1"}, {3, GetParam().columns}, {4, "10"}, {43, "0.5"}})), 0)
      << console;
  WriteSpiked(dir, "good-0000000.rst2", "year1.rst2", "0.1E+07");
  WriteSpiked(dir, "good-0000000.rst2", "year2.rst2", GetParam().smallerSpike);
  std::string third[2];
  std::vector<std::string> stores[2];
  for (int k = 0; k < 2; ++k) {
    const std::string spiked = k == 0 ? "year1.rst2" : "year2.rst2", name = k == 0 ? "a" : "b";
    dir.write(name + ".txt", "good-0000000.rst2\n" + spiked + "\ngood-0000000.rst2\n");
    // One input file name for both: the restart headers carry it.
    dir.write("s.mc", "NO_SIMULATIONS 3\nRST_FILE_LIST SEQUENTIAL " + name + ".txt\n");
    Edits edits = GetParam().edits;
    edits.push_back({15, "2"});
    edits.push_back({-5, "s.mc"});
    EXPECT_EQ(Run(RestartAnswers("good-0000000.rst2", 3, name, edits)), 1) << console;
    EXPECT_NE(console.find("  --- ERROR --- Monte-Carlo simulation 2 (" + name + "-mc2): "), std::string::npos)
        << console;
    EXPECT_TRUE(ConsoleHas("  --- ERROR ---   simulation 2 (" + name + "-mc2)")) << console;
    third[k] = ReadFile(Path(name + "-mc3-0000003.rst2"));
    ASSERT_FALSE(third[k].empty()) << spiked;
    if (!GetParam().keptStateTakesPart) {
      EXPECT_TRUE(third[k] == ReadFile(Path(name + "-mc1-0000003.rst2"))) << spiked;
    }
    if (Exists("hydrology.dat.txt")) {
      stores[k] = LastSimulationRecords(Path("hydrology.dat.txt"));
      EXPECT_FALSE(stores[k].empty()) << spiked;
    }
  }
  EXPECT_TRUE(third[0] == third[1]);
  EXPECT_EQ(stores[0], stores[1]);
}

const ModeCase kModeCases[] = {
    {"Solver1", {{7, "1"}}},
    {"Solver3", {{7, "3"}}},
    {"Solver5", {{7, "5"}}},
    {"Solver6", {{7, "6"}}},
    {"Solver7", {{7, "7"}, {31, "0.5"}}},
    {"Solver8", {{7, "8"}}},
    {"Solver14", {{7, "14"}}},
    {"DInfinity7", {{8, "7"}}},
    {"DInfinity8", {{8, "8"}, {7, "8"}}},
    {"RestrictedDirections", {{8, "2"}, {-4, "bank.dir"}}},
    {"HeldDirections", {{8, "3"}}, false, false},
    {"RandomDirections", {{8, "5"}}, true},
    {"RegionalDirections", {{8, "6"}, {16, "3"}}},
    {"SoilMode2", {{17, "2"}}},
    {"SoilMode3", {{17, "3"}}},
    {"SoilMode3DInfinity", {{17, "3"}, {8, "7"}}},
    {"Layers", {{11, "4"}, {-7, "layers.lay"}}},
    {"LayersSolver6", {{11, "4"}, {-7, "layers.lay"}, {7, "6"}}},
    {"Runoff1", {{12, "1"}, {-2, "grid.run"}}},
    {.name = "Runoff2", .edits = {{12, "2"}, {-2, "inflow.run"}}, .bothBuilds = true},
    {.name = "Runoff2DInfinity", .edits = {{12, "2"}, {-2, "inflow.run"}, {8, "7"}}, .bothBuilds = true},
    {"Runoff3", {{12, "3"}, {-2, "runoff.reg"}}},
    {"Runoff5", {{12, "5"}}, true, false},
    // The stores of the hydrology log's node, and a diffusion that follows a spike.
    {"Runoff5NonlinearDiffusion", {{12, "5"}, {21, "1"}, {22, "2"}}, true, true, "0.2E+03", "26"},
    {"Uplift0", {{9, "0"}, {6, "2"}}},
    {"Uplift2", {{9, "2"}, {-3, "aggrade.up"}}},
    {"Uplift3", {{9, "3"}, {-3, "region.up"}}},
    {"Uplift4", {{9, "4"}, {32, "0.01"}, {33, "2"}}},
    {"Uplift5", {{9, "5"}, {32, "0.01"}, {33, "2"}}},
    {"Uplift6", {{9, "6"}, {32, "0.01"}, {33, "2"}}},
    {"Erosion1", {{11, "1"}, {-1, "depth.ero"}}},
    {"Erosion2", {{11, "2"}, {-1, "erodibility.ero"}}},
    {"Erosion3", {{11, "3"}, {-1, "erosion.ero"}}},
    {"TwoFluvialProcesses", {{59, "0.001"}}},
    {"StochasticChannels", {{31, "0.5"}, {13, "1"}}},
    {"ChannelMode2", {{13, "2"}}},
    {"RandomErodibility", {{10, "1"}}},
    {"PhysicalCoordinates", {{11, "20"}, {54, "10"}}},
    {"AdaptiveSteps", {{43, "0"}}, false, true, "0.1E+12"},
};

INSTANTIATE_TEST_SUITE_P(Modes, SeriesModes, ::testing::ValuesIn(kModeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

}  // namespace
