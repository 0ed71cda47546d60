// The values a discharge is made of, run by both builds: region lines in physical coordinates
// run as the same values given as parameters, and so does every other value that a model file
// or a Monte-Carlo draw gives in a parameter's place; inflow areas are square metres there;
// and a value that makes a discharge negative (which no step can follow) ends the run before
// it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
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

// Each value that a model file or a Monte-Carlo draw gives in a parameter's place, in physical
// coordinates (GridXY 10 unless a case says otherwise), against the same value given as that
// parameter: the node records of the year-5 restart files are the same, line for line, and
// differ from those of the run without the value. A runoff grid's rates take b3's place in the
// discharge only: the channel initiation function takes b3 of the parameters in every runoff
// mode, so the grid's run is given that b3 too.
TEST(DischargeValues, PhysicalFileValuesRunAsTheSameParameters) {
  struct FileValueCase {
    const char* what;
    Edits parameters;   // the value as a parameter (ModeErode 20 unless the case sets it)
    Edits byFile;       // the same value from a file or a draw
    std::map<std::string, std::string> files;
    bool drawn = false;   // a series of one simulation: its output is "f-mc1-..."
  };
  const std::string grid = "LANDRIX RUNOFF\n\n\n\n 3 3\n 2.0 2.0 2.0\n 2.0 2.0 2.0\n 2.0 2.0 2.0\n";
  const FileValueCase cases[] = {
      {"runoff grid of 2.0, m3 0.8", {{38, "2"}, {37, "0.8"}}, {{12, "21"}, {38, "2"}, {37, "0.8"}, {-2, "g.run"}},
       {{"g.run", grid}}},
      {"runoff grid of 2.0, GridXY 30, m3 1.2", {{54, "30"}, {38, "2"}, {37, "1.2"}},
       {{54, "30"}, {12, "21"}, {38, "2"}, {37, "1.2"}, {-2, "g.run"}}, {{"g.run", grid}}},
      {"runoff grid of 2.0, m3 1", {{38, "2"}}, {{12, "21"}, {38, "2"}, {-2, "g.run"}}, {{"g.run", grid}}},
      // Node units as before: the grid runs as b3 there too.
      {"runoff grid of 2.0, m3 0.8, node units", {{11, "0"}, {38, "2"}, {37, "0.8"}},
       {{11, "0"}, {12, "1"}, {38, "2"}, {37, "0.8"}, {-2, "g.run"}}, {{"g.run", grid}}},
      // A layer's b1 is the b1 the transport takes (with the run's m1 and n1): a cap of the
      // line's b1 against one of the parameter's (DEFAULT). Both runs are given that b1, as
      // landrix-early starts its flow layers from the parameter.
      {"LAYER ERODIBILITY ABSOLUTE", {{11, "24"}, {39, "0.015625"}, {-7, "p.lay"}},
       {{11, "24"}, {39, "0.015625"}, {-7, "f.lay"}},
       {{"p.lay", kHead + "LAYER ERODIBILITY DEFAULT\nLAYER CAPPING 2\n"},
        {"f.lay", kHead + "LAYER ERODIBILITY ABSOLUTE 0.015625\nLAYER CAPPING 2\n"}}},
      {"LAYER EROSION ABSOLUTE", {{11, "24"}, {39, "0.015625"}, {-7, "p.lay"}},
       {{11, "24"}, {39, "0.015625"}, {-7, "f.lay"}},
       {{"p.lay", kHead + "LAYER EROSION DEFAULT\nLAYER CAPPING 2\n"},
        {"f.lay", kHead + "LAYER EROSION ABSOLUTE 0.015625 1.8 2.1\nLAYER CAPPING 2\n"}}},
      // Uplift is metres a year in both units: SInit 10 over Notch 200 years.
      {"UPLIFT DEFAULT", {{49, "200"}}, {{9, "3"}, {-3, "u.mdl"}},
       {{"u.mdl", kHead + "UPLIFT DEFAULT 0.05 all.rgn\n"}}},
      // Draws of a range of one value, each converted as its parameter, with drawn exponents.
      {"drawn B3 and M3", {{38, "2"}, {37, "0.75"}}, {{15, "2"}, {-5, "s.mc"}},
       {{"s.mc", "PARAMETER B3 UNIFORM 2 2\nPARAMETER M3 UNIFORM 0.75 0.75\n"}}, true},
      {"drawn B1 and DZ", {{39, "0.015625"}, {21, "0.5"}}, {{15, "2"}, {-5, "s.mc"}},
       {{"s.mc", "PARAMETER B1 UNIFORM 0.015625 0.015625\nPARAMETER DZ UNIFORM 0.5 0.5\n"}}, true},
      {"drawn B5", {{44, "0.5"}}, {{15, "2"}, {-5, "s.mc"}}, {{"s.mc", "PARAMETER B5 UNIFORM 0.5 0.5\n"}}, true},
  };
  const auto withErode = [](const Edits& e) {
    Edits all = {{11, "20"}};
    all.insert(all.end(), e.begin(), e.end());
    return all;
  };
  for (const char* program : landrix_e2e::BothPrograms()) {
    for (const FileValueCase& c : cases) {
      SCOPED_TRACE(std::string(program) + ": " + c.what);
      testkit::ScratchDir folder;
      folder.write("landrix.setup", "NO_THREADS 1\n");
      folder.write("all.rgn", EveryNode(12, 10));
      for (const auto& [name, text] : c.files) folder.write(name, text);
      const RunResult plain = RunBounded(folder, PhysicalRun("o", withErode({})), 120, program);
      const RunResult asParameter = RunBounded(folder, PhysicalRun("p", withErode(c.parameters)), 120, program);
      const RunResult byFile = RunBounded(folder, PhysicalRun("f", withErode(c.byFile)), 120, program);
      ASSERT_EQ(plain.status, 0) << plain.console;
      ASSERT_EQ(asParameter.status, 0) << asParameter.console;
      ASSERT_EQ(byFile.status, 0) << byFile.console;
      EXPECT_EQ(byFile.console.find("--- ERROR ---"), std::string::npos) << byFile.console;
      const std::vector<std::string> p = landrix_e2e::NodeRecords(folder.file("p-0000005.rst2"));
      const std::vector<std::string> f =
          landrix_e2e::NodeRecords(folder.file(c.drawn ? "f-mc1-0000005.rst2" : "f-0000005.rst2"));
      ASSERT_EQ(p.size(), 120u);
      EXPECT_TRUE(f == p);
      EXPECT_FALSE(landrix_e2e::NodeRecords(folder.file("o-0000005.rst2")) == p);   // the value tells
    }
  }
}

// The area of a node is square metres in physical coordinates, nodes in node units, in the
// restart files as in the inflow file: an inflow point of 500 raises the areas of its node and
// of every node downstream of it by 500 in the restart file, in both units (5 nodes at GridXY 10,
// 500 nodes in node units), and leaves every elevation as it was (b1 0: no fluvial transport).
TEST(DischargeValues, InflowAreasAreTheRestartFilesAreas) {
  const std::string head = "LANDRIX RUNOFF\n\n\n\n";
  for (const char* program : landrix_e2e::BothPrograms()) {
    for (const char* erode : {"20", "0"}) {
      SCOPED_TRACE(std::string(program) + ": ModeErode " + erode);
      testkit::ScratchDir folder;
      folder.write("landrix.setup", "NO_THREADS 1\n");
      folder.write("none.run", head + " 0\n");
      folder.write("one.run", head + " 1\n 8 7 500 0\n");
      const Edits base = {{11, erode}, {12, "2"}, {39, "0"}};
      Edits none = base, one = base;
      none.push_back({-2, "none.run"});
      one.push_back({-2, "one.run"});
      ASSERT_EQ(RunBounded(folder, PhysicalRun("n", none), 120, program).status, 0);
      const RunResult r = RunBounded(folder, PhysicalRun("i", one), 120, program);
      ASSERT_EQ(r.status, 0) << r.console;
      EXPECT_TRUE(r.Has("     First DATA= (8,7) 500.000000000000 0.00000000000000")) << r.console;
      const std::vector<std::string> without = landrix_e2e::NodeRecords(folder.file("n-0000005.rst2"));
      const std::vector<std::string> with = landrix_e2e::NodeRecords(folder.file("i-0000005.rst2"));
      ASSERT_EQ(without.size(), 120u);
      ASSERT_EQ(with.size(), without.size());
      int raised = 0;
      const std::size_t point = 6 * 12 + 7;   // node (8,7): records run i fastest from (1,1)
      for (std::size_t k = 0; k < with.size(); ++k) {
        std::istringstream a(with[k]), b(without[k]);
        std::string fa[6], fb[6];
        for (int n = 0; n < 6; ++n) a >> fa[n], b >> fb[n];
        EXPECT_EQ(fa[3], fb[3]) << "node record " << k;   // the elevation
        EXPECT_EQ(fa[5], fb[5]) << "node record " << k;   // the direction
        const double more = std::stod(fa[4]) - std::stod(fb[4]);
        if (more != 0.0) ++raised;
        if (k == point) {
          EXPECT_EQ(more, 500.0);
        } else {
          EXPECT_TRUE(more == 0.0 || more == 500.0) << "node record " << k << ": " << more;
        }
      }
      EXPECT_GE(raised, 2);   // the point's node and its receiver at least
    }
  }
}

// The README's RSU page followed literally: the DISCHARGE_MEANANNUAL column is b3 x (area in
// nodes)^m3 in node units and b3 x (Area in m²)^m3 / GridXY² in physical coordinates, the
// areas those of the restart file written with it; times GridXY² it is the discharge.
TEST(DischargeValues, MeanAnnualDischargeColumnIsPerCell) {
  const double b3 = 0.5, m3 = 0.8, spacing = 10.0;
  for (const char* program : landrix_e2e::BothPrograms()) {
    for (const bool physical : {false, true}) {
      SCOPED_TRACE(std::string(program) + (physical ? ": physical coordinates" : ": node units"));
      testkit::ScratchDir folder;
      folder.write("landrix.setup", "OUTPUT DISCHARGE_MEANANNUAL\nNO_THREADS 1\n");
      const RunResult r =
          RunBounded(folder, PhysicalRun("q", {{11, physical ? "20" : "0"}, {38, "0.5"}, {37, "0.8"}}), 120, program);
      ASSERT_EQ(r.status, 0) << r.console;
      const std::vector<std::string> nodes = landrix_e2e::NodeRecords(folder.file("q-0000005.rst2"));
      const std::vector<std::string> rsu = testkit::ReadLines(folder.file("q-0000005.rsu"));   // five digits
      ASSERT_EQ(nodes.size(), 120u);
      ASSERT_EQ(rsu.size(), 6u + nodes.size());
      int flowing = 0;
      for (std::size_t k = 0; k < nodes.size(); ++k) {
        std::istringstream record(nodes[k]), column(rsu[6 + k]);
        std::string f[5];
        for (std::string& field : f) record >> field;
        double q = 0.0;
        column >> q;
        const double area = std::stod(f[4]);   // m² in physical coordinates, nodes in node units
        const double want = physical ? b3 * std::pow(area, m3) / (spacing * spacing) : b3 * std::pow(area, m3);
        EXPECT_NEAR(q, want, 5e-5 * want + 1e-12) << "node record " << k;
        if (area > 1.0) ++flowing;
      }
      EXPECT_GT(flowing, 20);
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
      // Shown as the file gives it, though converted in physical coordinates.
      {"negative runoff rate in physical coordinates", {{"g.run", grid + " 1.0 1.0 1.0\n 1.0 -2.0 1.0\n"}},
       {{12, "1"}, {-2, "g.run"}, {11, "20"}, {54, "10"}, {37, "0.8"}},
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
