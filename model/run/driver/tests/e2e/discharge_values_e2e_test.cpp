// The values a discharge is made of, run by both builds: region lines in physical coordinates
// run as the same values given as parameters, and a value that makes a discharge negative
// (which no step can follow) ends the run before it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bounded_run.h"
#include "one_error_run.h"
#include "scratch_dir.h"

namespace {

using landrix_e2e::Edits;
using landrix_e2e::RunBounded;
using landrix_e2e::RunResult;

// A region file marking every node of a grid of nx by ny.
std::string EveryNode(int nx, int ny) {
  std::string text = "EVERY NODE\n\n\n\n " + std::to_string(nx) + " " + std::to_string(ny) + "\n";
  for (int j = 1; j <= ny; ++j) text += std::string(static_cast<std::size_t>(nx), '1') + "\n";
  return text;
}
const std::string kHead = "LANDRIX model file\n\n\n\n";

// A 12 by 10 scratch run of 5 years in physical coordinates (GridXY 10): output at 5.
std::string PhysicalRun(const std::string& name, const Edits& more) {
  Edits edits = {{1, "5"}, {3, "12"}, {4, "10"}, {43, "0.5"}, {54, "10"}};
  edits.insert(edits.end(), more.begin(), more.end());
  return landrix_e2e::ScratchAnswers({5}, name, edits);
}

// A node given values by a line runs as the same values given as parameters: each line's
// coefficient is converted with its own exponents (ABSOLUTE) or with the products of the
// exponents it multiplies (RELATIVE), and an ERODIBILITY line after an EROSION line with the
// exponents that line set.
TEST(DischargeValues, PhysicalRegionLinesRunAsTheSameParameters) {
  struct RegionCase {
    const char* what;
    Edits parameters;        // the values as parameters (ModeErode 20)
    Edits regions;           // the region run's parameters and model file
    std::string file, lines;
    std::string shown;       // a console line of the region run, where one is checked
  };
  const RegionCase cases[] = {
      {"EROSION ABSOLUTE", {{11, "20"}, {39, "0.05"}, {40, "1.5"}, {41, "2.0"}}, {{11, "23"}, {-1, "e.mdl"}}, "e.mdl",
       "EROSION ABSOLUTE 0.05 1.5 2.0 all.rgn\n", "        b1= 5.000000E-02 m1= 1.500000 n1= 2.000000"},
      {"EROSION RELATIVE", {{11, "20"}, {39, "0.05"}, {40, "1.5"}, {41, "2.0"}},
       {{11, "23"}, {39, "0.025"}, {40, "0.75"}, {41, "4.0"}, {-1, "e.mdl"}}, "e.mdl",
       "EROSION RELATIVE 2 2 0.5 all.rgn\n", ""},
      {"ERODIBILITY after EROSION", {{11, "20"}, {39, "0.03"}, {40, "1.5"}, {41, "2.0"}}, {{11, "23"}, {-1, "e.mdl"}},
       "e.mdl", "EROSION ABSOLUTE 0.05 1.5 2.0 all.rgn\nERODIBILITY ABSOLUTE 0.03 all.rgn\n", ""},
      {"RUNOFF ABSOLUTE", {{11, "20"}, {38, "2"}, {37, "0.8"}}, {{11, "20"}, {12, "23"}, {-2, "r.mdl"}}, "r.mdl",
       "RUNOFF ABSOLUTE 2 0.8 all.rgn\n", "        b3= 2.000000 m3= 0.8000000"},
      {"RUNOFF RELATIVE", {{11, "20"}, {38, "2"}, {37, "0.8"}},
       {{11, "20"}, {12, "23"}, {38, "1"}, {37, "0.4"}, {-2, "r.mdl"}}, "r.mdl", "RUNOFF RELATIVE 2 2 all.rgn\n", ""},
  };
  const auto prepared = [] {
    auto folder = std::make_unique<testkit::ScratchDir>();
    folder->write("landrix.setup", "NO_THREADS 1\n");
    folder->write("all.rgn", EveryNode(12, 10));
    return folder;
  };
  for (const char* program : landrix_e2e::BothPrograms()) {
    const auto start = prepared();
    ASSERT_EQ(RunBounded(*start, PhysicalRun("plain", {{11, "20"}}), 120, program).status, 0);
    const std::vector<double> plain = landrix_e2e::Elevations(start->file("plain-0000005.rst2"));
    for (const RegionCase& c : cases) {
      SCOPED_TRACE(std::string(program) + ": " + c.what);
      const auto own = prepared();
      const testkit::ScratchDir& folder = *own;
      folder.write(c.file, kHead + c.lines);
      const RunResult asParameters = RunBounded(folder, PhysicalRun("p", c.parameters), 120, program);
      const RunResult byRegion = RunBounded(folder, PhysicalRun("r", c.regions), 120, program);
      ASSERT_EQ(asParameters.status, 0) << asParameters.console;
      ASSERT_EQ(byRegion.status, 0) << byRegion.console;
      if (!c.shown.empty()) {
        EXPECT_TRUE(byRegion.Has(c.shown)) << byRegion.console;
      }
      const std::vector<double> p = landrix_e2e::Elevations(folder.file("p-0000005.rst2"));
      const std::vector<double> r = landrix_e2e::Elevations(folder.file("r-0000005.rst2"));
      ASSERT_EQ(p.size(), 120u);
      ASSERT_EQ(r.size(), p.size());
      double apart = 0.0, moved = 0.0;
      for (std::size_t k = 0; k < p.size(); ++k) {
        apart = std::max(apart, std::fabs(p[k] - r[k]));
        moved = std::max(moved, std::fabs(p[k] - plain[k]));
      }
      EXPECT_LE(apart, 1e-9);
      EXPECT_GT(moved, 1e-6);   // the values make a difference far beyond that
    }
  }
}

// An 8 by 6 scratch run with outputs at 0 and 3, so that a value read late would leave one.
std::string RunFromYearZero(const Edits& more) {
  Edits edits = {{1, "3"}, {3, "8"}, {4, "6"}, {43, "0.5"}};
  edits.insert(edits.end(), more.begin(), more.end());
  return landrix_e2e::ScratchAnswers({0, 3}, "m", edits);
}

struct DischargeCase {
  const char* what;
  std::map<std::string, std::string> files;
  Edits edits;
  std::string error;   // the text after the tag; empty: the run goes through
};

std::vector<DischargeCase> DischargeCases() {
  const std::string grid = "LANDRIX RUNOFF\n\n\n\n 3 2\n";
  const std::string inflow = "LANDRIX RUNOFF\n\n\n\n 1\n";
  const Edits runoffGrid = {{12, "1"}, {-2, "g.run"}}, inflowPoints = {{12, "2"}, {-2, "q.run"}};
  const Edits regions = {{12, "3"}, {-2, "r.mdl"}};
  const auto region = [&](const std::string& line) {
    return std::map<std::string, std::string>{{"r.mdl", kHead + line + "\n"}, {"a.rgn", EveryNode(8, 6)}};
  };
  const std::string negative = " makes the discharge of its nodes negative, and a discharge cannot be negative (";
  return {
      {"b3 below 0", {}, {{38, "-1"}},
       "Parameter 38 (b3) = -1.0 makes every discharge negative, and a discharge cannot be negative (b3 of 0 or "
       "above)"},
      {"b3 below 0 in physical coordinates", {}, {{11, "20"}, {54, "10"}, {37, "0.8"}, {38, "-0.5"}},
       "Parameter 38 (b3) = -0.5 makes every discharge negative, and a discharge cannot be negative (b3 of 0 or "
       "above)"},
      {"negative runoff rate", {{"g.run", grid + " 1.0 1.0 1.0\n 1.0 -2.0 1.0\n"}}, runoffGrid,
       "Negative runoff rate -2.0 in g.run: node (2,2) of the runoff grid, line 7; it makes a discharge negative, and "
       "a discharge cannot be negative (a rate of 0 or above)"},
      {"inflow area taking areas below 0", {{"q.run", inflow + " 4 3 -50 0\n"}}, inflowPoints,
       "Inflow areas of q.run take the contributing area of node (3,3) to -42.0 (inflow point 1 at (4,3): -50.0): a "
       "node's area must stay above 0 (its discharge is b3 x area^m3)"},
      {"RUNOFF ABSOLUTE below 0", region("RUNOFF ABSOLUTE -1 1 a.rgn"), regions,
       "Line 5 of r.mdl, \"RUNOFF ABSOLUTE -1 1 a.rgn\", cannot be carried out: b3 = -1.0" + negative +
           "b3 of 0 or above)"},
      {"RUNOFF RELATIVE below 0", region("RUNOFF RELATIVE -2 1 a.rgn"), regions,
       "Line 5 of r.mdl, \"RUNOFF RELATIVE -2 1 a.rgn\", cannot be carried out: the b3 multiplier -2.0" + negative +
           "a multiplier of 0 or above)"},
      // Zero and positive values run.
      {"b3 of 0", {}, {{38, "0"}}, ""},
      {"runoff rates of 0", {{"g.run", grid + " 0 0 0\n 0 0 0\n"}}, runoffGrid, ""},
      {"inflow area below 0 that leaves its node's area above 0", {{"q.run", inflow + " 4 3 -0.5 0\n"}}, inflowPoints,
       ""},
      {"RUNOFF ABSOLUTE 0", region("RUNOFF ABSOLUTE 0 1 a.rgn"), regions, ""},
      {"RUNOFF RELATIVE 0", region("RUNOFF RELATIVE 0 1 a.rgn"), regions, ""},
  };
}

// Each value that makes a discharge negative ends the run before the year-0 output, naming
// the file and the node or line (or the parameter), status 1; zero and positive values run.
TEST(DischargeValues, NegativeDischargeEndsTheRunBeforeAnyOutput) {
  for (const char* program : landrix_e2e::BothPrograms()) {
    for (const DischargeCase& c : DischargeCases()) {
      SCOPED_TRACE(std::string(program) + ": " + c.what);
      testkit::ScratchDir folder;
      folder.write("landrix.setup", "NO_THREADS 1\n");
      for (const auto& [name, text] : c.files) folder.write(name, text);
      if (!c.error.empty()) {
        landrix_e2e::ExpectEndedByOneError(folder, RunFromYearZero(c.edits), program, c.error);
        continue;
      }
      const RunResult r = RunBounded(folder, RunFromYearZero(c.edits), 120, program);
      EXPECT_EQ(r.status, 0) << r.console;
      EXPECT_TRUE(std::filesystem::exists(folder.file("m-0000003.rst2")));
    }
  }
}

}  // namespace
