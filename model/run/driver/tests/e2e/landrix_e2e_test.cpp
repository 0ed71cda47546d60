// End-to-end runs of the built landrix: answers on standard input in a fresh folder, the
// console and the files it writes checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bounded_run.h"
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
using testkit::ReadLines;

// A 10 by 10 run of 30 years in steps of a quarter year.
const std::vector<std::pair<int, std::string>> kSmall = {{1, "30"}, {2, "10"}, {3, "10"}, {4, "10"}, {43, "0.25"}};

// A setup of one keyword line is a whole setup: the run ends clean in both builds. A setup
// with no keyword line at all (empty, or comments and blank lines only) is warned about.
TEST_F(LandrixRun, OnlyASetupWithoutKeywordLinesIsEmpty) {
  const std::string warning = "  --- WARNING --- landrix.setup file appears TO be empty";
  const Edits edits = {{1, "2"}, {3, "6"}, {4, "5"}, {43, "0.5"}};
  for (const char* program : BothPrograms()) {
    const struct {
      const char* setup;
      bool empty;
    } cases[] = {{"NO_THREADS 1\n", false}, {"# threads\n\nNO_THREADS 1\n", false}, {"", true},
                 {"# only\n! comments\n\n", true}};
    for (const auto& [setup, empty] : cases) {
      SCOPED_TRACE(std::string(program) + ": [" + setup + "]");
      dir.write("landrix.setup", setup);
      std::filesystem::remove(Path("LandrixErrors.txt"));
      const RunResult r = RunBounded(dir, ScratchAnswers({}, "", edits), 120, program);
      EXPECT_EQ(r.status, 0) << r.console;
      EXPECT_EQ(r.Has(warning), empty) << r.console;
      EXPECT_EQ(Exists("LandrixErrors.txt"), empty);
      EXPECT_EQ(r.console.find("ERRORS occurred") != std::string::npos, empty) << r.console;
    }
  }
}

// An echo file that cannot be opened (its folder missing) ends the run before any output,
// naming the setup line, with an error in LandrixErrors.txt. Both builds.
TEST_F(LandrixRun, AnEchoFileThatCannotBeOpenedEndsTheRunBeforeAnyOutput) {
  for (const char* program : BothPrograms()) {
    SCOPED_TRACE(program);
    std::filesystem::remove(Path("LandrixErrors.txt"));
    const RunResult r = Run("ECHO_INCR ../nowhere.d/run\n", ScratchAnswers({0, 10}, "e", kSmall), program);
    EXPECT_EQ(r.status, 1) << r.console;
    const std::string error = "  --- ERROR --- Cannot OPEN the echo file: Line 1 of landrix.setup, "
                              "\"ECHO_INCR ../nowhere.d/run\", cannot be carried out: the echo file "
                              "../nowhere.d/run-0001 cannot be opened";
    EXPECT_TRUE(r.Has(error)) << r.console;
    EXPECT_NE(ReadFile(Path("LandrixErrors.txt")).find(error + "\n"), std::string::npos);
    EXPECT_FALSE(Exists("e-0000000.rst2"));
    EXPECT_FALSE(Exists("e-0000010.rst2"));
  }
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
  // The Z change column measures from the elevations the run started with (five digits).
  const std::vector<double> z30 = Elevations(Path("run-0000030.rst2"));
  for (const std::size_t n : {std::size_t{12}, std::size_t{55}, std::size_t{99}}) {
    std::istringstream record(rsu[6 + n]);
    double yield = 0.0, change = 0.0;
    record >> yield >> change;
    const double want = (z30[n] - z0[n]) * 1000.0;
    EXPECT_NE(want, 0.0) << n;
    EXPECT_NEAR(change, want, 1e-4 * std::fabs(want)) << n;
  }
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

// The largest relative difference of the elevations of two restart files (0 where both are 0).
double LargestRelativeDifference(const std::string& a, const std::string& b) {
  const std::vector<double> x = Elevations(a), y = Elevations(b);
  if (x.size() != y.size() || x.empty()) return 1.0;
  double largest = 0.0;
  for (std::size_t n = 0; n < x.size(); ++n) {
    if (x[n] == 0.0) continue;
    largest = std::max(largest, std::fabs(y[n] - x[n]) / std::fabs(x[n]));
  }
  return largest;
}

// A run continued from its own output at 10, with 10 as its start time, ends where the
// straight 20-year run ends: the uplift counts its iterations and its time from the start
// time, whether it ends, starts a window, pulses or follows a sinusoid inside the run.
TEST_F(LandrixRun, RestartedRunMatchesUninterruptedRun) {
  dir.write("window.upl", "LANDRIX uplift\n\n\n\nUPLIFT D_T 6 14 0.05\n");
  const landrix_e2e::NamedEdits cases[] = {
      {"uplift beyond the run", {}},
      {"TimeUplift inside the run", {{6, "14"}}},
      {"D_T window across the split", {{9, "3"}, {-3, "window.upl"}}},
      {"sinusoid", {{9, "4"}, {32, "0.5"}, {33, "7"}, {34, "0.1"}}},
      {"pulses", {{6, "0"}, {9, "6"}, {32, "0.2"}, {33, "5"}, {34, "-1"}}},   // at 1, 6, 11, 16
      {"square wave", {{6, "0"}, {9, "5"}, {32, "0.3"}, {33, "7"}}},
  };
  for (const auto& c : cases) {
    Edits edits = kSmall;
    edits[0] = {1, "20"};
    edits.insert(edits.end(), c.edits.begin(), c.edits.end());
    ASSERT_EQ(Run("", ScratchAnswers({10, 20}, "full", edits)).status, 0) << c.name;
    // Ten more years from the output at 10, numbered from the start time 10.
    std::ostringstream a;
    a << "full-0000010.rst2" << "\n\n1\n10\npart\n10\n1\n10\n0\n1\n";
    const RunResult r = Run("", a.str());
    ASSERT_EQ(r.status, 0) << c.name << "\n" << r.console;
    const double largest = LargestRelativeDifference(Path("full-0000020.rst2"), Path("part-0000020.rst2"));
    std::cout << c.name << ": largest relative elevation difference " << largest << "\n";
    EXPECT_LE(largest, 1e-7) << c.name;
    for (const char* f : {"full-0000010.rst2", "full-0000020.rst2", "part-0000020.rst2"})
      std::filesystem::remove(Path(f));
  }
}

// What the README says of a continued run: it keeps the restart's RunTime and counts it and
// its output times from its start time, its file names are absolute while its report's t= is
// not, and it places grid.xyz by the restart's East and North, eight significant digits.
TEST_F(LandrixRun, ContinuedRunCountsFromItsStartAndKeepsEightDigitsOfItsPlace) {
  Edits edits = kSmall;
  edits[0] = {1, "20"};
  edits.insert(edits.end(), {{55, "512345.678"}, {56, "14512345.678"}});
  ASSERT_EQ(Run("XYZ_FILE\n", ScratchAnswers({10}, "full", edits)).status, 0);
  EXPECT_EQ(ReadLines(Path("full-0000010.grid.xyz")).at(0), " 512345.678 14512345.678  -2");
  const RunResult r = Run("", "full-0000010.rst2\n\n2\n5\n20\npart\n10\n0\n1\n");
  ASSERT_EQ(r.status, 0) << r.console;
  for (const char* name : {"part-0000015.rst2", "part-0000030.rst2", "part-0000030.grid.xyz"})
    EXPECT_TRUE(Exists(name)) << name;
  // The report's last year is the run's twentieth, though the file says 30.
  std::string last;
  for (const std::string& line : testkit::SplitLines(r.console))
    if (line.find("  Hypsometric Integral = ") != std::string::npos) last = line;
  EXPECT_TRUE(last.starts_with(" t=20  ")) << r.console;
  EXPECT_EQ(ReadLines(Path("part-0000030.grid.xyz")).at(0), " 512345.68 14512346.0  -2");
}

// The square wave (UpAmp 0.3, period 10) lifts the surface 1.5 over the rising half of a
// period and nets zero over the whole, at any step: fixed 0.5 and 0.1, and adaptive. No
// erosion or diffusion here, and no initial uplift (TimeUplift 0).
TEST_F(LandrixRun, SquareWaveUpliftNetsZeroPerPeriodWhateverTheStep) {
  const Edits wave = {{1, "20"}, {2, "10"}, {3, "10"}, {4, "10"}, {6, "0"}, {9, "5"},
                      {21, "0"}, {32, "0.3"}, {33, "10"}, {39, "0"}};
  const landrix_e2e::NamedEdits cases[] = {
      {"TimeStep 0.5", {{43, "0.5"}}}, {"TimeStep 0.1", {{43, "0.1"}}}, {"adaptive", {{43, "-0.25"}}}};
  for (const auto& c : cases) {
    Edits edits = wave;
    edits.insert(edits.end(), c.edits.begin(), c.edits.end());
    const RunResult r = Run("", ScratchAnswers({10, 15, 20}, "w", edits));
    ASSERT_EQ(r.status, 0) << c.name << "\n" << r.console;
    const std::vector<double> z10 = Elevations(Path("w-0000010.rst2")), z15 = Elevations(Path("w-0000015.rst2")),
                              z20 = Elevations(Path("w-0000020.rst2"));
    ASSERT_EQ(z10.size(), 100u) << c.name;
    ASSERT_EQ(z15.size(), z10.size()) << c.name;
    ASSERT_EQ(z20.size(), z10.size()) << c.name;
    int lifted = 0;
    for (std::size_t n = 0; n < z10.size(); ++n) {
      if (z15[n] == z10[n]) continue;   // masked, or the outlet
      ++lifted;
      EXPECT_NEAR(z15[n] - z10[n], 1.5, 1e-7) << c.name << " node " << n;
      EXPECT_NEAR(z20[n], z10[n], 1e-7) << c.name << " node " << n;
    }
    EXPECT_GT(lifted, 50) << c.name;
    for (const char* f : {"w-0000010.rst2", "w-0000015.rst2", "w-0000020.rst2"}) std::filesystem::remove(Path(f));
  }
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

// The catchment of BoundaryFileRun: 8 x 6 nodes, 18 inside, 4 of them in region 1; in the
// window (2..8, 2..6) 35 - 18 = 17 nodes outside it.
const std::string kCatchment = "catchment\n8 6\n........\n.^**....\n.****...\n.*1111*.\n.*****..\n........\n";

// The files in the test's folder.
std::vector<std::string> FolderFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A continuation given its restart output but not its boundary file runs the 17 nodes
// outside the catchment as nodes at elevation 0: the run goes on and says so at its start,
// on the console and in the error log; one that diverges is advised the boundary file. With the boundary file, or from a run that had
// none (whose restarts mask only the first row and column), nothing is said.
TEST_F(LandrixRun, ContinuationWithoutItsBoundaryFileWarnsWithTheMaskedCount) {
  dir.write("c.bnd", kCatchment);
  const std::string warning =
      "  --- WARNING --- Restart file b-0000005.rst2 holds 17 masked nodes (records 0 0 0 0 0 5 0 0; in a starting "
      "file 0 0 0 -2 0 0 0 0, or from a raw grid a record with its elevation below 0) and no boundary file is given: "
      "they join the domain at the elevation of their records; give the boundary file that goes with it to keep its "
      "catchment";
  const std::string masked = "Restart file ";
  const std::string diverged = ": the restart's 17 masked nodes joined the domain for want of a boundary file (see "
                               "the warning at the start): give the restart's boundary file (.bnd), not a smaller "
                               "TimeStep";
  for (const char* program : BothPrograms()) {
    SCOPED_TRACE(program);
    RunResult r = RunBounded(dir, "\nc.bnd\n1\n5\nb\n0\n\n1\n5\n2\n5\n43\n0.5\n0\n1\n", 120, program);
    ASSERT_EQ(r.status, 0) << r.console;
    r = RunBounded(dir, "b-0000005.rst2\n\n1\n5\nn\n5\n0\n1\n", 120, program);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_TRUE(r.Has(warning)) << r.console;
    EXPECT_EQ(testkit::Occurrences(r.console, masked), 1);
    EXPECT_EQ(testkit::Occurrences(ReadFile(Path("LandrixErrors.txt")), warning + "\n"), 1);
    EXPECT_TRUE(Exists("n-0000010.rst2"));   // the run goes on as it was asked
    r = RunBounded(dir, "b-0000005.rst2\nc.bnd\n1\n5\nw\n5\n0\n1\n", 120, program);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(testkit::Occurrences(r.console, masked), 0) << r.console;
    // With a strong erodibility and whole-year steps the 17 nodes at 0 beside the catchment
    // 10 m up make it diverge, which its boundary file does not: the advice names the
    // boundary file, not the step.
    r = RunBounded(dir, "b-0000005.rst2\n\n1\n5\nd\n5\n39\n1\n43\n1\n0\n1\n", 120, program);
    EXPECT_EQ(r.status, 1) << r.console;
    EXPECT_EQ(testkit::Occurrences(r.console, diverged + "\n"), 1) << r.console;
    EXPECT_EQ(testkit::Occurrences(ReadFile(Path("LandrixErrors.txt")), diverged + "\n"), 1);
    r = RunBounded(dir, "b-0000005.rst2\nc.bnd\n1\n5\nv\n5\n39\n1\n43\n1\n0\n1\n", 120, program);
    EXPECT_EQ(r.status, 0) << r.console;
    EXPECT_TRUE(Exists("v-0000010.rst2"));
    // The front end's starting file marks the same nodes with its no-data record.
    std::string start = ReadFile(Path("b-0000005.rst2"));
    for (std::size_t at; (at = start.find(" 0 0 0 0 0 5 0 0\n")) != std::string::npos;)
      start.replace(at, 17, " 0 0 0 -2 0 0 0 0\n");
    dir.write("b-start.rst2", start);
    r = RunBounded(dir, "b-start.rst2\n\n1\n5\nf\n5\n0\n1\n", 120, program);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(testkit::Occurrences(r.console, "Restart file b-start.rst2 holds 17 masked nodes"), 1) << r.console;
    r = RunBounded(dir, ScratchAnswers({5}, "s", kSmall), 120, program);
    ASSERT_EQ(r.status, 0) << r.console;
    r = RunBounded(dir, "s-0000005.rst2\n\n1\n5\nt\n5\n0\n1\n", 120, program);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(testkit::Occurrences(r.console, masked), 0) << r.console;
    for (const std::string& f : FolderFiles(dir.path()))
      if (f.ends_with(".rst2")) std::filesystem::remove(Path(f));
  }
}

// Nodes of regions 1 to 10 keep their elevations under a solver that accounts regions: the
// run notes once, at its start, how many, and ends clean (no error log, no ERRORS lines); the
// other inside nodes change. A solver that accounts no regions holds none and says nothing.
TEST_F(LandrixRun, RegionNodesAreHeldAndCountedOnce) {
  dir.write("landrix.setup", "NO_THREADS 1\n");
  // Ten region nodes (digits 1, 2 and 0) and seven plain ones besides the outlet.
  dir.write("r.bnd", "regions\n8 6\n........\n.^11....\n.1222...\n.*0000*.\n.*****..\n........\n");
  const std::string held = "Boundary file r.bnd: 10 nodes of regions 1 to 10 (characters 1 to 9 and 0) keep their "
                           "elevations: ModeSolver ";
  const auto region = [](int i, int j) { return (j == 2 && i >= 3 && i <= 4) || (j == 3 && i >= 2 && i <= 5) ||
                                                (j == 4 && i >= 3 && i <= 6); };
  struct Case {
    const char* solver;
    bool holds;
  };
  for (const char* program : BothPrograms()) {
    for (const Case c : {Case{"4", true}, Case{"0", true}, Case{"8", false}}) {
      SCOPED_TRACE(std::string(program) + " ModeSolver " + c.solver);
      const RunResult r = RunBounded(
          dir, std::string("\nr.bnd\n2\n0\n5\nh\n0\n\n1\n5\n2\n5\n7\n") + c.solver + "\n43\n0.5\n0\n1\n", 120, program);
      ASSERT_EQ(r.status, 0) << r.console;
      EXPECT_EQ(testkit::Occurrences(r.console, held), c.holds ? 1 : 0) << r.console;
      EXPECT_FALSE(Exists("LandrixErrors.txt"));
      EXPECT_EQ(r.console.find("ERRORS occurred"), std::string::npos) << r.console;
      if (c.holds) {
        EXPECT_TRUE(r.Has(" " + held + c.solver + " gives their change only to the Regions "
                          "Sediment Accounting. Inside nodes that change are marked * (or another character but a "
                          "digit, . or ^)"));
      }
      const std::vector<double> z0 = Elevations(Path("h-0000000.rst2"));
      const std::vector<double> z5 = Elevations(Path("h-0000005.rst2"));
      std::filesystem::remove(Path("h-0000000.rst2"));
      std::filesystem::remove(Path("h-0000005.rst2"));
      ASSERT_EQ(z0.size(), 48u);
      ASSERT_EQ(z5.size(), 48u);
      int changed = 0;
      for (int j = 2; j <= 5; ++j)
        for (int i = 2; i <= 7; ++i) {
          const std::size_t n = static_cast<std::size_t>((j - 1) * 8 + (i - 1));
          if (region(i, j) && c.holds)
            EXPECT_EQ(z5[n], z0[n]) << i << "," << j;
          else if (z5[n] != z0[n])
            ++changed;
        }
      EXPECT_GE(changed, c.holds ? 6 : 16);
    }
  }
}

// Physical coordinates are selected by the modes as the user gave them: the run notes what is
// in effect and ends clean, with no error log and no ERRORS lines.
TEST_F(LandrixRun, PhysicalCoordinatesAreNotedAndTheRunEndsClean) {
  Edits edits = {{1, "5"}, {3, "10"}, {4, "10"}, {43, "0.25"}, {11, "20"}};
  const RunResult r = Run("NO_THREADS 1\n", ScratchAnswers({5}, "p", edits));
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_TRUE(r.Has(" Setting Physical Coordinates: modeErode=20, modeRunoff=20")) << r.console;
  EXPECT_EQ(r.console.find("ERRORS occurred"), std::string::npos) << r.console;
  EXPECT_FALSE(Exists("LandrixErrors.txt"));
}

// A boundary file describes its restart file's grid: one of another size (wider, narrower
// by the ghost column that the grids would take it into, shorter) ends the run with status
// 1 before any output, whichever build; so does one whose rows stop early, with a restart
// or without. Each is said once, as an error: tagged on the console (no word on the grid
// before it), once in LandrixErrors.txt, and the file left as it was.
TEST_F(LandrixRun, BoundaryFileOfAnotherSizeIsRefusedBeforeAnyOutput) {
  dir.write("c.bnd", kCatchment);
  ASSERT_EQ(Run("", "\nc.bnd\n1\n5\nb\n0\n\n1\n5\n2\n5\n43\n0.5\n0\n1\n").status, 0);
  std::filesystem::remove(Path("LandrixErrors.txt"));
  std::string tall = "tall\n10 10\n..........\n.^******..\n";
  for (int j = 3; j <= 9; ++j) tall += ".*******..\n";
  tall += "..........\n";
  const auto otherSize = [](const char* size) {
    return std::string("Boundary file other.bnd has ") + size +
           " nodes, restart file b-0000005.rst2 has 8 x 6: a boundary file must have its restart file's grid size";
  };
  const std::string fromRestart = "b-0000005.rst2\nother.bnd\n1\n5\nx\n5\n0\n1\n";
  const std::string alone = "\nother.bnd\n1\n5\nx\n0\n\n1\n5\n43\n0.5\n0\n1\n";
  const std::string cut = "cut\n8 6\n........\n.^**....\n.****...\n";
  const std::string cutShort = "Premature end of BND file at Line = 4: other.bnd holds 3 of its 6 rows";
  struct Case {
    const char* name;
    std::string file, answers, error;
  };
  const Case cases[] = {
      {"larger", tall, fromRestart, otherSize("10 x 10")},
      {"one column fewer", "narrow\n7 6\n.......\n.^**...\n.****..\n.*****.\n.*****.\n.......\n", fromRestart,
       otherSize("7 x 6")},
      {"one row fewer", "short\n8 5\n........\n.^**....\n.****...\n.*****..\n........\n", fromRestart,
       otherSize("8 x 5")},
      {"rows stopping early", cut, fromRestart, cutShort},
      {"rows stopping early, no restart", cut, alone, cutShort}};
  dir.write("other.bnd", "");
  const std::vector<std::string> before = FolderFiles(dir.path());
  for (const char* program : BothPrograms()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(program) + " " + c.name);
      dir.write("other.bnd", c.file);
      const RunResult r = RunBounded(dir, c.answers, 120, program);
      EXPECT_EQ(r.status, 1) << r.console;
      EXPECT_TRUE(r.Has("  --- ERROR --- " + c.error)) << r.console;
      EXPECT_EQ(testkit::Occurrences(r.console, "--- ERROR ---"), 1) << r.console;
      EXPECT_EQ(r.console.find("Grid is too small"), std::string::npos) << r.console;
      EXPECT_TRUE(r.Has(" -- ERRORS occurred during the LANDRIX run")) << r.console;
      EXPECT_EQ(testkit::Occurrences(ReadFile(Path("LandrixErrors.txt")), "  --- ERROR --- " + c.error + "\n"), 1);
      EXPECT_EQ(ReadFile(Path("other.bnd")), c.file);
      std::filesystem::remove(Path("LandrixErrors.txt"));
      EXPECT_EQ(FolderFiles(dir.path()), before);
    }
  }
}

TEST_F(LandrixRun, RawOutputRun) {
  const RunResult r = Run("", ScratchAnswers({0, 10}, "frames.raw", {{1, "10"}, {3, "10"}, {4, "10"}, {43, "0.5"}}));
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_TRUE(Exists("frames.raw"));
  EXPECT_FALSE(Exists("frames.raw-0000010.rst2"));
  // Both frames in the one file, none in a file named after an output number.
  EXPECT_FALSE(Exists("frames.raw-0000000"));
  EXPECT_FALSE(Exists("frames.raw-0000010"));
  int frames = 0;
  for (const std::string& line : ReadLines(Path("frames.raw")))
    if (line.rfind("time", 0) == 0) ++frames;
  EXPECT_EQ(frames, 2);
}

// A raw output with XYZ_FILE writes one grid.xyz per output time beside the one raw file,
// named as the time's other outputs; each is the grid.xyz a restart output of that time
// writes. Both builds.
TEST_F(LandrixRun, RawOutputWritesAGridXyzPerOutputTime) {
  const Edits edits = {{1, "10"}, {3, "10"}, {4, "10"}, {43, "0.5"}};
  for (const char* program : BothPrograms()) {
    SCOPED_TRACE(program);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename() != "landrix.setup") std::filesystem::remove(e.path());
    ASSERT_EQ(Run("XYZ_FILE\n", ScratchAnswers({0, 5, 10}, "r.raw", edits), program).status, 0);
    ASSERT_EQ(Run("XYZ_FILE\n", ScratchAnswers({0, 5, 10}, "r", edits), program).status, 0);
    int frames = 0;
    for (const std::string& line : ReadLines(Path("r.raw")))
      if (line.rfind("time", 0) == 0) ++frames;
    EXPECT_EQ(frames, 3);
    for (const char* t : {"0000000", "0000005", "0000010"}) {
      const std::string xyz = ReadFile(Path(std::string("r.raw-") + t + ".grid.xyz"));
      EXPECT_EQ(testkit::SplitLines(xyz).size(), 100u) << t;
      EXPECT_TRUE(xyz == ReadFile(Path(std::string("r-") + t + ".grid.xyz"))) << t;
    }
    EXPECT_FALSE(ReadFile(Path("r.raw-0000000.grid.xyz")) == ReadFile(Path("r.raw-0000010.grid.xyz")));
    EXPECT_FALSE(Exists("r.grid.xyz"));
  }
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
                                                            {-9, "stop.ctl"}}));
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
  EXPECT_TRUE(r.Has("  --- ERROR --- Required Control File Does Not Exist = ; RunTime = -3 (model file -9, Control) "
                    "asks for this file: the run cannot be carried out without it")) << r.console;
}

// The README's answers; under the sanitizers (tens of times slower) the output times and the
// run length are divided by ten, which keeps the grid, the setup and every output kind.
// `last` receives the last output time.
std::string ExampleAnswers(const std::string& text, int& last) {
  std::vector<std::string> lines = testkit::SplitLines(text);
  const int count = std::stoi(lines.at(2));
  for (int k = 0; k < count; ++k) last = std::stoi(lines.at(static_cast<std::size_t>(3 + k)));
#ifdef LANDRIX_SANITIZED_BUILD
  constexpr int kShorter = 10;
  for (int k = 0; k < count; ++k) {
    std::string& t = lines[static_cast<std::size_t>(3 + k)];
    t = std::to_string(std::stoi(t) / kShorter);
  }
  last /= kShorter;
  lines.insert(lines.end() - 2, {"1", std::to_string(last)});   // RunTime, before "0" and the start answer
#endif
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// The README's default run, as scripts/run_model.sh makes it.
TEST_F(LandrixRun, DefaultExampleRun) {
  const std::string example = std::string(EXAMPLES_DIR) + "/default/";
  int last = 0;
  const RunResult r = Run(ReadFile(example + "landrix.setup"), ExampleAnswers(ReadFile(example + "landrix.input"), last));
  ASSERT_EQ(r.status, 0) << r.console;
  char number[8];
  std::snprintf(number, sizeof number, "%07d", last);
  const std::string end = std::string("default-") + number;
  for (const std::string& name : {std::string("default-0000000.rst2"), end + ".rst2", end + ".rsu", end + ".as.bin",
                                  end + ".grid.xyz"})
    EXPECT_TRUE(Exists(name)) << name;
  EXPECT_EQ(NodeRecords(Path(end + ".rst2")).size(), 10000u);
  EXPECT_TRUE(r.Has(" -- END of LANDRIX run"));

  // The example's page gives the report's figures for each year it lists, and every column.
  const std::vector<std::string> page = ReadLines(example + "README.md");
  const auto row = [&](const std::string& year) -> std::string {
    for (const std::string& line : page)
      if (line.starts_with("| " + year + " | ")) return line;
    return "";
  };
  int checked = 0;
  for (const std::string& line : testkit::SplitLines(r.console))
    for (const std::string what : {"  Mean Elevation          = ", "  Hypsometric Integral = "}) {
      const std::size_t at = line.find(what);
      if (at == std::string::npos || !line.starts_with(" t=")) continue;
      const std::string year = line.substr(3, at - 3), value = line.substr(at + what.size());
      if (row(year).empty()) continue;
      EXPECT_NE(row(year).find("| " + value + " |"), std::string::npos) << line;
      ++checked;
    }
  EXPECT_GE(checked, 2);   // year 0 in every build
  const std::vector<std::string> rsu = ReadLines(Path(end + ".rsu"));
  ASSERT_GT(rsu.size(), 5u);
  std::istringstream headings(rsu[5]);
  for (std::string heading; headings >> heading;)
    EXPECT_NE(ReadFile(example + "README.md").find("| `" + heading.substr(1, heading.size() - 2) + "` |"),
              std::string::npos) << heading;
}

// The closed basin of examples/solvers: the loss behind its table's first figure (the default
// solver at TimeStep 0.25 loses 39.32 of the 236.3 eroded, 16.6 %) and none under solver 8,
// from the run report's "Total Active Mass".
TEST_F(LandrixRun, SolverExampleLossesAsDocumented) {
  const std::string example = std::string(EXAMPLES_DIR) + "/solvers/";
  dir.write("closed-basin.bnd", ReadFile(example + "closed-basin.bnd"));
  const std::string answers = ReadFile(example + "closed-basin.input");
  const std::size_t solver = answers.find("\n7\n4\n");
  ASSERT_NE(solver, std::string::npos) << answers;
  std::string detachment = answers;
  detachment.replace(solver, 5, "\n7\n8\n");
  const std::pair<std::string, double> runs[] = {{answers, 39.32}, {detachment, 0.0}};
  for (const auto& [a, lost] : runs) {
    const RunResult r = Run("RST_OVERWRITE ON\n", a);
    ASSERT_EQ(r.status, 0) << r.console;
    std::vector<double> mass;
    for (const std::string& line : testkit::SplitLines(r.console)) {
      const std::size_t at = line.find("Total Active Mass    = ");
      if (at != std::string::npos) mass.push_back(std::stod(line.substr(at + 23)));
    }
    ASSERT_EQ(mass.size(), 2u) << r.console;   // t=0 and t=50
    EXPECT_NEAR(mass[0] - mass[1], lost, 0.01);
  }
}

// The solver page quotes what its unstable rows print: the answers with the page's pairs
// inserted before the closing two, as measure.sh does, end with the quoted error line, whose
// advice followed literally runs, and the first row's run prints the quoted mass lines.
TEST_F(LandrixRun, SolverPageQuotesWhatTheRunsPrint) {
  const std::string example = std::string(EXAMPLES_DIR) + "/solvers/";
  const std::string page = ReadFile(example + "README.md");
  dir.write("closed-basin.bnd", ReadFile(example + "closed-basin.bnd"));
  const std::string answers = ReadFile(example + "closed-basin.input");
  const std::size_t closing = answers.rfind("\n0\n1\n");
  ASSERT_NE(closing, std::string::npos) << answers;
  const auto quoted = [&](const std::string& console, const std::string& text) {
    for (const std::string& line : testkit::SplitLines(console))
      if (line.find(text) != std::string::npos) {
        EXPECT_NE(page.find(line.substr(line.find_first_not_of(' '))), std::string::npos) << line;
        return;
      }
    ADD_FAILURE() << "no line holding " << text << " in\n" << console;
  };
  for (const std::string pairs : {"\n7\n6", "\n7\n1\n43\n0.5"}) {
    const RunResult r = Run("RST_OVERWRITE ON\n", answers.substr(0, closing) + pairs + answers.substr(closing));
    EXPECT_EQ(r.status, 1) << pairs;
    quoted(r.console, "--- ERROR --- Elevation");
    // The advice, followed as the page says, runs the 50 years.
    const std::string key = ": use a fixed TimeStep of ";
    const std::size_t at = r.console.find(key);
    ASSERT_NE(at, std::string::npos) << r.console;
    const std::size_t from = at + key.size();
    const std::string step = r.console.substr(from, r.console.find(' ', from) - from);
    const RunResult advised = Run("RST_OVERWRITE ON\n", answers.substr(0, closing) + pairs + "\n43\n" + step +
                                                          answers.substr(closing));
    EXPECT_EQ(advised.status, 0) << pairs << " " << step << "\n" << advised.console;
  }
  const RunResult first = Run("RST_OVERWRITE ON\n", answers);
  ASSERT_EQ(first.status, 0) << first.console;
  quoted(first.console, "t=0  Total Active Mass");
  quoted(first.console, "t=50  Total Active Mass");
}

// The solver page as typed: measure.sh makes each row's run in a new folder with the shipped
// setup file (no errors logged) and prints that run's loss; the solver-7 row runs with b3SDl
// non-zero. A folder that holds an earlier run is refused and no figure is printed.
TEST_F(LandrixRun, SolverPageMeasuresEachRowInANewFolder) {
  const std::string script = std::string(EXAMPLES_DIR) + "/solvers/measure.sh";
  const std::pair<std::vector<std::string>, std::string> rows[] = {
      {{"row4"}, "eroded 236.3 lost 16.64 %\n"},
      {{"row7", "7", "7", "27", "0.1", "31", "1"}, "eroded 327.7 lost 98.78 %\n"},
      // Its summed elevations end 1e-9 higher: a loss that rounds to zero has no sign.
      {{"row8", "7", "8"}, "eroded 231.4 lost 0.00 %\n"},
      {{"row4"}, "measure.sh: row4 exists already; give a new folder\n"}};
  for (const auto& [arguments, printed] : rows) {
    testkit::ProgramCall call;
    call.arguments = {"LANDRIX=" LANDRIX_PROGRAM, script};
    call.arguments.insert(call.arguments.end(), arguments.begin(), arguments.end());
    const testkit::ProgramRun r = testkit::RunProgram("env", dir, "", call);
    EXPECT_EQ(r.console, printed);
    EXPECT_EQ(r.status, printed.starts_with("eroded") ? 0 : 1) << r.console;
    EXPECT_TRUE(Exists(arguments[0] + "/basin-0000050.rst2"));
    EXPECT_FALSE(Exists(arguments[0] + "/LandrixErrors.txt"));
  }
}

}  // namespace
