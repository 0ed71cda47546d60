// End-to-end runs of the sediment solvers' balances: the mass of a closed basin, the yield
// of several outlets and the erosion that the yield outputs report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dem_restart.h"
#include "landrix_run.h"

namespace {

using landrix_e2e::Edits;
using landrix_e2e::Elevations;
using landrix_e2e::LandrixRun;
using landrix_e2e::RunResult;
using landrix_e2e::ScratchAnswers;
using testkit::ReadLines;
using testkit::SplitLines;

// Answers of a run from scratch: a boundary file (the outlets then come from it) or the
// outlet answers, no output times, the parameter edits and the start answer.
std::string Answers(const std::string& boundary, const std::string& outlets, const Edits& edits) {
  std::ostringstream a;
  a << "\n" << boundary << "\n0\n\n";
  if (boundary.empty()) a << outlets;
  for (const auto& [n, v] : edits) a << n << "\n" << v << "\n";
  a << "0\n1\n";
  return a.str();
}

Edits With(Edits edits, const Edits& more) {
  edits.insert(edits.end(), more.begin(), more.end());
  return edits;
}

// The values of the report lines that hold `label`, in the order printed.
std::vector<double> Reported(const std::string& console, const std::string& label) {
  std::vector<double> v;
  for (const std::string& line : SplitLines(console)) {
    if (line.find(label) == std::string::npos) continue;
    v.push_back(std::stod(line.substr(line.rfind('=') + 1)));
  }
  return v;
}

// 12 by 10 nodes; the outlet (2,2) is cut off from the rest by outside nodes, so nothing
// leaves the 76 other nodes: a closed basin.
std::string ClosedBasin() {
  std::string b = "closed basin\n12 10\n";
  for (int j = 1; j <= 10; ++j) {
    for (int i = 1; i <= 12; ++i) {
      const bool inside = i >= 2 && i <= 11 && j >= 2 && j <= 9;
      b += i == 2 && j == 2 ? '^' : inside && (i > 3 || j > 3) ? '*' : '.';
    }
    b += "\n";
  }
  return b;
}

// Without diffusion every node of the closed basin keeps what the solver moves: the Total
// Active Mass rises by the uplift alone, 0.1 a year at 76 nodes (TimeUplift 1000 keeps the
// uplift on past the run's end).
TEST_F(LandrixRun, ClosedBasinGainsExactlyItsUplift) {
  dir.write("closed.bnd", ClosedBasin());
  std::string region = "REGIONS\n\n\n\n 12 10\n";
  for (int j = 1; j <= 10; ++j) region += "......111111\n";
  dir.write("east.rgn", region);
  dir.write("e.mdl", "LANDRIX erosion\n\n\n\nERODIBILITY RELATIVE 0.25 east.rgn\n");
  // 200 years on a surface rising eastwards, the report every 50.
  const Edits run = {{1, "200"}, {2, "50"}, {5, "1"}, {6, "1000"}, {43, "0.25"}};
  const struct {
    const char* name;
    Edits edits;
  } cases[] = {
      {"explicit solver", {{7, "1"}}},
      {"detachment-limited solver", {{7, "8"}}},
      // Less erodible nodes upstream leave downstream nodes below their capacity.
      {"detachment-limited solver, less erodible east", {{7, "8"}, {11, "2"}, {-1, "e.mdl"}}},
  };
  for (const auto& c : cases) {
    const RunResult r = Run("NO_THREADS 1\n", Answers("closed.bnd", "", With(run, c.edits)));
    ASSERT_EQ(r.status, 0) << c.name << "\n" << r.console;
    EXPECT_EQ(Reported(r.console, "  Total Active Area    = "), std::vector<double>(5, 76.0)) << c.name;
    const std::vector<double> mass = Reported(r.console, "  Total Active Mass    = ");
    ASSERT_EQ(mass.size(), 5u) << c.name;
    for (std::size_t k = 1; k < mass.size(); ++k)
      EXPECT_NEAR(mass[k] - mass[k - 1], 76 * 0.1 * 50, 1e-9) << c.name << ", report " << k;
  }
}

// The yield of a run is what leaves through all its outlets: listing the same two outlets
// the other way round changes nothing.
TEST_F(LandrixRun, YieldCountsEveryOutlet) {
  const Edits run = {{1, "200"}, {2, "50"}, {3, "10"}, {4, "8"}, {5, "1"}, {43, "0.25"}};
  const struct {
    const char* name;
    Edits edits;
  } cases[] = {
      {"SedSolver3", {{7, "3"}}},
      {"SedSolver4Dinf", {{8, "7"}}},
      {"SedSolver7", {{7, "7"}, {31, "0.5"}}},
      {"SedSolver7Dinf", {{7, "7"}, {31, "0.5"}, {8, "7"}}},
  };
  const std::string label = "  Potential Elevation change at outlet/unit time = ";
  for (const auto& c : cases) {
    const RunResult ab = Run("NO_THREADS 1\n", Answers("", "2\n2 2\n9 7\n", With(run, c.edits)));
    const RunResult ba = Run("NO_THREADS 1\n", Answers("", "2\n9 7\n2 2\n", With(run, c.edits)));
    ASSERT_EQ(ab.status, 0) << c.name << "\n" << ab.console;
    ASSERT_EQ(ba.status, 0) << c.name << "\n" << ba.console;
    const std::vector<double> yield = Reported(ab.console, label);
    ASSERT_EQ(yield.size(), 5u) << c.name;
    EXPECT_GT(yield.back(), 0.0) << c.name;
    EXPECT_EQ(Reported(ba.console, label), yield) << c.name;
  }
}

// ModeSolver 6 lowers the surface; the YIELD output reports that erosion.
TEST_F(LandrixRun, LocalSolverYieldReportsItsErosion) {
  const RunResult r = Run("OUTPUT YIELD ZCHANGE\nNO_THREADS 1\n",
                          ScratchAnswers({20}, "run", {{1, "20"}, {2, "10"}, {3, "8"}, {4, "6"}, {5, "1"},
                                                       {43, "0.25"}, {7, "6"}}));
  ASSERT_EQ(r.status, 0) << r.console;
  const std::vector<std::string> rsu = ReadLines(Path("run-0000020.rsu"));
  ASSERT_EQ(rsu.size(), 6u + 8u * 6u);
  int eroding = 0;
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 8; ++i) {
      std::istringstream in(rsu[static_cast<std::size_t>(6 + (j - 1) * 8 + (i - 1))]);
      double yield = 1.0;
      in >> yield;
      const bool held = i == 1 || j == 1 || (i == 2 && j == 2);   // outside, or the outlet
      if (held) {
        EXPECT_EQ(yield, 0.0) << i << "," << j;
      } else {
        EXPECT_LE(yield, 0.0) << i << "," << j;
        eroding += yield < 0.0 ? 1 : 0;
      }
    }
  EXPECT_GT(eroding, 30);
}

// The first column of every node record of an RSU file.
std::vector<double> FirstColumn(const std::string& path) {
  std::vector<double> v;
  const std::vector<std::string> lines = ReadLines(path);
  for (std::size_t n = 6; n < lines.size(); ++n) {
    std::istringstream in(lines[n]);
    double x = 0.0;
    in >> x;
    v.push_back(x);
  }
  return v;
}

// The eighth field (the soil depth) of every node record of a restart file.
std::vector<double> SoilDepths(const std::string& path) {
  std::vector<double> v;
  for (const std::string& rec : landrix_e2e::NodeRecords(path)) {
    std::istringstream in(rec);
    double f[8] = {};
    for (double& x : f) in >> x;
    v.push_back(f[7]);
  }
  return v;
}

// Outputs at 9 and 10 (RSU and restart) of a 10 by 8 run with the outlets (2,2) and (9,7).
std::string TwoOutletAnswers(const std::string& name, const Edits& edits) {
  std::ostringstream a;
  a << "\n\n2\n9\n10\n" << name << "\n0\n\n2\n2 2\n9 7\n";
  for (const auto& [n, v] : edits) a << n << "\n" << v << "\n";
  a << "0\n1\n";
  return a.str();
}

const landrix_e2e::NamedEdits kEverySolver[] = {
    {"SedSolver1", {{7, "1"}}},           {"SedSolver3", {{7, "3"}}},
    {"SedSolver4", {{7, "4"}}},           {"SedSolver4Dinf", {{8, "7"}}},
    {"SedSolver6", {{7, "6"}}},           {"LANDRIX_SEDANAL8", {{7, "8"}}},
    // No channel yet on so small a surface: the diffusion changes it.
    {"SedSolver7", {{7, "7"}, {31, "0.5"}, {21, "0.01"}}},
    {"SedSolver7Dinf", {{7, "7"}, {31, "0.5"}, {8, "7"}, {21, "0.01"}}},
};

// Every solver records the change it makes: with one sub-step a year and no uplift, a
// node's YIELD is its elevation change over the last year (0 at both held outlets), and so
// their sum is what the surface lost.
TEST_F(LandrixRun, YieldIsEveryNodesChangeUnderEverySolver) {
  const Edits run = {{1, "10"}, {2, "10"}, {3, "10"}, {4, "8"}, {5, "1"}, {6, "0"}, {43, "1"}};
  for (const auto& c : kEverySolver) {
    const RunResult r = Run("OUTPUT YIELD\nNO_THREADS 1\n", TwoOutletAnswers("y", With(run, c.edits)));
    ASSERT_EQ(r.status, 0) << c.name << "\n" << r.console;
    const std::vector<double> yield = FirstColumn(Path("y-0000010.rsu"));
    const std::vector<double> z9 = Elevations(Path("y-0000009.rst2")), z10 = Elevations(Path("y-0000010.rst2"));
    ASSERT_EQ(yield.size(), 80u) << c.name;
    ASSERT_EQ(z9.size(), yield.size()) << c.name;
    ASSERT_EQ(z10.size(), yield.size()) << c.name;
    double lost = 0.0, yielded = 0.0;
    for (std::size_t n = 0; n < yield.size(); ++n) {
      const double dz = z10[n] - z9[n];
      EXPECT_NEAR(yield[n] / 1000.0, dz, 1e-6 + 1e-4 * std::fabs(dz)) << c.name << " node " << n;
      lost += dz;
      yielded += yield[n] / 1000.0;
    }
    EXPECT_NE(std::count_if(yield.begin(), yield.end(), [](double y) { return y != 0.0; }), 0) << c.name;
    EXPECT_EQ(yield[11], 0.0) << c.name;   // (2,2)
    EXPECT_EQ(yield[68], 0.0) << c.name;   // (9,7)
    EXPECT_NEAR(yielded, lost, 1e-5 * std::fabs(lost) + 1e-5) << c.name;
    for (const char* f : {"y-0000009.rst2", "y-0000010.rst2", "y-0000009.rsu", "y-0000010.rsu"})
      std::filesystem::remove(Path(f));
  }
}

// Soil production reads the erosion the solver records: where two solvers give a node the
// same elevations, they give it the same soil depth.
TEST_F(LandrixRun, SoilFollowsTheRecordedErosion) {
  const Edits run = {{1, "10"}, {2, "10"}, {3, "10"}, {4, "8"}, {5, "1"}, {6, "0"}, {17, "1"}, {43, "0.25"}};
  ASSERT_EQ(Run("NO_THREADS 1\n", TwoOutletAnswers("three", With(run, {{7, "3"}}))).status, 0);
  ASSERT_EQ(Run("NO_THREADS 1\n", TwoOutletAnswers("four", With(run, {{7, "4"}}))).status, 0);
  const std::vector<double> z3 = Elevations(Path("three-0000010.rst2")), z4 = Elevations(Path("four-0000010.rst2"));
  const std::vector<double> s3 = SoilDepths(Path("three-0000010.rst2")), s4 = SoilDepths(Path("four-0000010.rst2"));
  const std::vector<double> start = SoilDepths(Path("four-0000009.rst2"));
  ASSERT_EQ(z3.size(), 80u);
  ASSERT_EQ(z4.size(), z3.size());
  ASSERT_EQ(s3.size(), z3.size());
  ASSERT_EQ(s4.size(), z3.size());
  int same = 0;
  for (std::size_t n = 0; n < z3.size(); ++n) {
    if (z3[n] != z4[n]) continue;
    ++same;
    EXPECT_EQ(s3[n], s4[n]) << "node " << n;
  }
  EXPECT_GT(same, 40);
  EXPECT_NE(s4, start);   // the soil did change
}

// The last year of a run: the YIELD of its last output and the elevations and soil depths
// of its last two restarts.
struct LastYear {
  std::vector<double> yield, zBefore, zAfter, soilBefore, soilAfter;
  LastYear(const std::string& rsu, const std::string& before, const std::string& after)
      : yield(FirstColumn(rsu)),
        zBefore(Elevations(before)),
        zAfter(Elevations(after)),
        soilBefore(SoilDepths(before)),
        soilAfter(SoilDepths(after)) {}
  bool Complete(std::size_t nodes) const {
    return yield.size() == nodes && zBefore.size() == nodes && zAfter.size() == nodes &&
           soilBefore.size() == nodes && soilAfter.size() == nodes;
  }
  // A held node: its surface as it was, no yield, its soil neither gained nor lost.
  void ExpectHeld(std::size_t n, const std::string& where) const {
    EXPECT_EQ(zAfter[n], zBefore[n]) << where << " is held";
    EXPECT_EQ(yield[n], 0.0) << where;
    EXPECT_EQ(soilAfter[n], soilBefore[n]) << where;
  }
};

namespace held {

// 12 by 10 nodes: the outlet (2,5) on the west side, an inside node masked at (7,6), blocks
// of regions 1, 2 and 10 (the first and last that are held) on the low ground near the outlet
// and a region-free rest.
std::string RegionBoundary() {
  std::string b = "held nodes\n12 10\n";
  for (int j = 1; j <= 10; ++j) {
    for (int i = 1; i <= 12; ++i) {
      char c = i >= 2 && i <= 11 && j >= 2 && j <= 9 ? '*' : '.';
      if (i == 2 && j == 5) c = '^';
      if (i == 7 && j == 6) c = '.';
      if (i >= 3 && i <= 4 && j >= 4 && j <= 6) c = '1';
      if (i >= 5 && i <= 6 && j >= 5 && j <= 6) c = '2';
      if (i >= 5 && i <= 6 && j == 4) c = '0';   // region 10
      b += c;
    }
    b += "\n";
  }
  return b;
}

bool Outlet(int i, int j) { return i == 2 && j == 5; }
bool Masked(int i, int j) { return i == 7 && j == 6; }
bool InRegion(int i, int j) { return i >= 3 && i <= 6 && j >= 4 && j <= 6; }

}  // namespace held

// A node whose surface is held records no change, under every solver: its YIELD is 0 and
// its soil (no production here) stays as it was. Held are the outlet, a masked node inside
// the window and, under the solvers that account regions, the nodes of regions 1, 2 and 10.
// Uplift, diffusion and deposition all reach them.
TEST_F(LandrixRun, HeldNodesRecordNoChangeUnderEverySolver) {
  dir.write("held.bnd", held::RegionBoundary());
  const Edits run = {{1, "10"}, {2, "10"}, {6, "1000"}, {17, "1"}, {21, "0.01"}, {43, "0.5"}, {61, "0"}};
  const struct {
    const char* name;
    bool accounts;   // the solver takes the regions' change to their account
    Edits edits;
  } cases[] = {
      {"SedSolver1", false, {{7, "1"}, {43, "0.1"}}},
      {"SedSolver3", true, {{7, "3"}}},
      {"SedSolver4", true, {{7, "4"}}},
      {"SedSolver4 as 0", true, {{7, "0"}}},
      {"SedSolver4 as 14", true, {{7, "14"}}},
      {"SedSolver4Dinf", true, {{8, "7"}}},
      {"SedSolver4Dinf as 8", true, {{8, "8"}}},
      {"SedSolver6", false, {{7, "6"}}},
      {"SedSolver7", true, {{7, "7"}, {31, "0.5"}}},
      {"SedSolver7Dinf", true, {{7, "7"}, {31, "0.5"}, {8, "7"}}},
      {"LANDRIX_SEDANAL8", false, {{7, "8"}}},
  };
  for (const auto& c : cases) {
    std::ostringstream a;
    a << "\nheld.bnd\n2\n9\n10\nh\n0\n\n";
    for (const auto& [n, v] : With(run, c.edits)) a << n << "\n" << v << "\n";
    a << "0\n1\n";
    const RunResult r = Run("OUTPUT YIELD\nNO_THREADS 1\n", a.str());
    ASSERT_EQ(r.status, 0) << c.name << "\n" << r.console;
    const LastYear last(Path("h-0000010.rsu"), Path("h-0000009.rst2"), Path("h-0000010.rst2"));
    ASSERT_TRUE(last.Complete(120u)) << c.name;
    int held = 0, regionMoved = 0;
    for (int j = 1; j <= 10; ++j) {
      for (int i = 1; i <= 12; ++i) {
        const std::size_t n = static_cast<std::size_t>((j - 1) * 12 + (i - 1));
        const bool region = held::InRegion(i, j);
        if (!held::Outlet(i, j) && !held::Masked(i, j) && !(region && c.accounts)) {
          regionMoved += region && last.zAfter[n] != last.zBefore[n] ? 1 : 0;
          continue;
        }
        ++held;
        last.ExpectHeld(n, std::string(c.name) + " (" + std::to_string(i) + "," + std::to_string(j) + ")");
      }
    }
    EXPECT_EQ(held, c.accounts ? 14 : 2) << c.name;
    if (!c.accounts) {
      EXPECT_GT(regionMoved, 0) << c.name << ": regions are not held under this solver";
    }
    for (const char* f : {"h-0000009.rst2", "h-0000010.rst2", "h-0000009.rsu", "h-0000010.rsu"})
      std::filesystem::remove(Path(f));
  }
}

// The real catchments of the fixtures: west_bijou_gully with its 40 lowest inside nodes
// (outlets aside) as region 1 and the next 20 as region 2, hugo_site with its outlets under
// diffusion. No held node shows a yield or gains soil (no production here).
TEST_F(LandrixRun, RealCatchmentsHoldSinksAndOutletsWithoutRecords) {
  const std::filesystem::path folder = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem";
  if (!std::filesystem::exists(folder / "west_bijou_gully.asc")) GTEST_SKIP() << "no DEM fixtures in " << folder;
  const struct {
    const char* name;
    const char* dem;
    bool regions;
    Edits edits;
  } cases[] = {
      {"SedSolver4", "west_bijou_gully", true, {{7, "4"}}},
      {"SedSolver3", "west_bijou_gully", true, {{7, "3"}}},
      {"SedSolver7", "west_bijou_gully", true, {{7, "7"}, {31, "0.5"}}},
      {"SedSolver4Dinf", "west_bijou_gully", true, {{8, "7"}, {21, "0.01"}}},
      {"SedSolver4 with diffusion", "hugo_site", false, {{21, "0.01"}}},
      {"SedSolver4Dinf with diffusion", "hugo_site", false, {{8, "7"}, {21, "0.01"}}},
  };
  for (const auto& c : cases) {
    const testkit::Surface surface = testkit::SurfaceOfDem(testkit::ReadAsciiDem((folder / (std::string(c.dem) + ".asc")).string()));
    testkit::WriteSurfaceRestart(surface, Path("dem.rst2"), Path("dem.bnd"));
    std::vector<std::string> bnd = ReadLines(Path("dem.bnd"));
    ASSERT_GE(bnd.size(), static_cast<std::size_t>(surface.ky)) << c.name;
    const std::size_t firstRow = bnd.size() - static_cast<std::size_t>(surface.ky);
    const auto at = [&](int i, int j) -> char& {
      return bnd[firstRow + static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
    };
    if (c.regions) {
      std::vector<std::pair<double, std::pair<int, int>>> low;
      for (int j = 1; j <= surface.ky; ++j)
        for (int i = 1; i <= surface.kx; ++i)
          if (at(i, j) == '*') low.push_back({surface.z[surface.index(i, j)], {i, j}});
      ASSERT_GT(low.size(), 60u) << c.name;
      std::partial_sort(low.begin(), low.begin() + 60, low.end());
      for (std::size_t k = 0; k < 60; ++k) at(low[k].second.first, low[k].second.second) = k < 40 ? '1' : '2';
    }
    std::string text;
    for (const std::string& line : bnd) text += line + "\n";
    dir.write("dem.bnd", text);

    std::ostringstream a;
    a << "dem.rst2\ndem.bnd\n2\n4\n5\nr\n0\n";
    for (const auto& [n, v] : With({{1, "5"}, {2, "5"}, {17, "1"}, {61, "0"}, {43, "0.1"}}, c.edits))
      a << n << "\n" << v << "\n";
    a << "0\n1\n";
    for (const char* f : {"r-0000004.rst2", "r-0000005.rst2", "r-0000004.rsu", "r-0000005.rsu"})
      std::filesystem::remove(Path(f));
    const RunResult r = Run("OUTPUT YIELD\nNO_THREADS 1\n", a.str());
    ASSERT_EQ(r.status, 0) << c.name << "\n" << r.console;
    const LastYear last(Path("r-0000005.rsu"), Path("r-0000004.rst2"), Path("r-0000005.rst2"));
    ASSERT_TRUE(last.Complete(static_cast<std::size_t>(surface.kx) * static_cast<std::size_t>(surface.ky))) << c.name;
    int held = 0, moving = 0;
    for (int j = 1; j <= surface.ky; ++j) {
      for (int i = 1; i <= surface.kx; ++i) {
        const std::size_t n = surface.index(i, j);
        const char mark = at(i, j);
        if (mark == '*') moving += last.yield[n] != 0.0 ? 1 : 0;
        if (mark != '^' && mark != '1' && mark != '2') continue;
        ++held;
        last.ExpectHeld(n, std::string(c.name) + " (" + std::to_string(i) + "," + std::to_string(j) + ")");
      }
    }
    EXPECT_GE(held, c.regions ? 61 : 1) << c.name;
    EXPECT_GT(moving, 20) << c.name << " moving " << moving;
  }
}


// BulkDen as its row on the parameters page says: every solver divides the elevation change by
// it, so 1.6 against 1 moves a 30 x 20 surface from scratch by the figure the row gives in 10
// years.
TEST_F(LandrixRun, BulkDensitySlowsEveryChangeAsItsRowSays) {
  std::vector<double> z[2];
  int k = 0;
  for (const char* density : {"1", "1.6"}) {
    const std::string name = "bulk" + std::to_string(k);
    const RunResult r =
        Run("NO_THREADS 1\n", ScratchAnswers({10}, name, {{1, "10"}, {3, "30"}, {4, "20"}, {42, density}}));
    ASSERT_EQ(r.status, 0) << r.console;
    z[k++] = Elevations(Path(name + "-0000010.rst2"));
  }
  ASSERT_EQ(z[0].size(), z[1].size());
  double moved = 0.0;
  for (std::size_t n = 0; n < z[0].size(); ++n) moved = std::max(moved, std::abs(z[1][n] - z[0][n]));
  char figure[16];
  std::snprintf(figure, sizeof figure, "%.2f", moved);
  const std::string page = testkit::ReadFile(std::string(EXAMPLES_DIR) + "/../docs/parameters.md");
  EXPECT_NE(page.find("(`42 1.6` against 1 moves a 30 x 20 surface from scratch up to " + std::string(figure) +
                      " m in 10 years)"),
            std::string::npos)
      << figure;
}

// The files of a folder (name to bytes), to see that a script left it as it was.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    files[e.path().filename().string()] = e.is_regular_file() ? testkit::ReadFile(e.path().string()) : "(folder)";
  return files;
}

// step.sh on the forms a study's answers take: the page's, ending with a blank line or the
// front end's closing answers (and its right-aligned numbers), edits ended by a blank line or
// by the end, a second round of edits, CRLF lines, an "@" command file, and folders where the
// study has run already (its restart outputs, also named "./st"; its ".raw" output, which the
// answers now replace with "y"); the front end's own answer file (every name with its full
// folder, each model file name a line of blanks), a model file cleared by hand, inputs in a
// subfolder of the answers' folder and beside it, and outputs in a subfolder or outside it.
// Every study sets TimeStep 0.5 itself: the step given wins (100 sub-steps in 10 years at 0.1),
// every form runs the same study, each run writes its outputs in its own folder, and the
// study's folder is left as it was.
TEST_F(LandrixRun, StepScriptTakesEveryFormOfAStudy) {
  const std::string example = std::string(EXAMPLES_DIR) + "/solvers/";
  const std::string files = "dem.rst2\ndem.bnd\n";
  const std::string edits = "1\n10\n2\n10\n43\n0.5\n";
  const std::string plain = files + "0\n" + edits + "0\n1\n";
  std::string crlf;
  for (const char c : plain) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The front end's file: "{}" stands for the study's folder.
  std::string frontEnd = "{}/dem.rst2\n{}/dem.bnd\n        2\n        5\n       10\n{}/fe\n        0\n"
                         "        1\n 10\n        2\n 10\n       43\n 0.5\n";
  for (int k = -1; k >= -10; --k) {
    char number[16];
    std::snprintf(number, sizeof number, "%9d\n", k);
    frontEnd += number + std::string(80, ' ') + "\n";
  }
  frontEnd += " 0\n 1\n 0\n";
  const std::string outputs = "2\n5\n10\n";
  const struct {
    const char* name;
    std::string answers;
    std::string command = {};   // the answers of study.cmd
    std::string before = {};    // answers of a run made in the folder first
    std::string dem = {};       // the folder of dem.rst2 and dem.bnd, from the study's
    std::string written = {};   // a file each run writes in its folder
  } cases[] = {
      {"plain", plain},
      {"ending with a blank line", plain + "\n"},
      {"front end's closing answers", files + "        0\n" + edits + " 0\n 1\n 0\n"},
      {"edits ended by a blank line", files + "0\n" + edits + "\n1\n"},
      {"edits ended by the end", files + "0\n" + edits},
      {"second round of edits", files + "0\n1\n5\n0\n0\n" + edits + "0\n1\n"},
      {"CRLF lines", crlf},
      {"command file", "@study.cmd\n", plain},
      {"restart outputs there", files + "2\n5\n10\nrun\n0\n" + edits + "0\n1\n", {},
       files + "2\n5\n10\nrun\n0\n" + edits + "0\n1\n"},
      {"raw output there, replaced", files + "2\n5\n10\nrun.raw\ny\n0\n" + edits + "0\n1\n", {},
       files + "2\n5\n10\nrun.raw\n0\n" + edits + "0\n1\n"},
      {"front end's answer file, run there", frontEnd, {}, frontEnd, {}, "fe-0000010.rst2"},
      {"model file cleared by hand", files + "0\n" + edits + "-1\n\n-3\n    \n0\n1\n"},
      {"inputs in a subfolder", "data/dem.rst2\ndata/dem.bnd\n0\n" + edits + "0\n1\n", {}, {}, "data"},
      {"inputs beside the folder, output outside it",
       "../dems/dem.rst2\n../dems/dem.bnd\n" + outputs + "../out/st\n0\n" + edits + "0\n1\n", {}, {}, "../dems",
       "st-0000010.rst2"},
      {"output ./st where it ran", files + outputs + "./st\n0\n" + edits + "0\n1\n", {},
       files + outputs + "./st\n0\n" + edits + "0\n1\n", {}, "st-0000010.rst2"},
      {"output in a subfolder", files + outputs + "out/st\n0\n" + edits + "0\n1\n", {}, {}, {}, "out/st-0000010.rst2"},
  };
  std::string first;   // the plain study's lines
  int k = 0;
  for (const auto& c : cases) {
    const std::string study = "study" + std::to_string(++k);
    const std::string dems = c.dem.empty() ? study : study + "/" + c.dem;
    std::filesystem::create_directories(Path(study));
    std::filesystem::create_directories(Path(dems));
    testkit::WriteSurfaceRestart(testkit::PyramidSurface(12), Path(dems + "/dem.rst2"), Path(dems + "/dem.bnd"));
    dir.write(study + "/landrix.setup", "NO_THREADS 1\n");
    if (!c.command.empty()) dir.write(study + "/study.cmd", c.command);
    // The front end's names carry the study's folder, unless a name would pass 80 characters.
    const std::string folder = Path(study).size() + 10 <= 80 ? Path(study) : std::string(".");
    const auto placed = [&](std::string answers) {
      for (std::size_t at; (at = answers.find("{}")) != std::string::npos;) answers.replace(at, 2, folder);
      return answers;
    };
    if (!c.before.empty()) {
      testkit::ProgramCall call;
      call.answerFile = study + "/study.input";
      call.where = study;
      ASSERT_EQ(testkit::RunProgram(LANDRIX_PROGRAM, dir, placed(c.before), call).status, 0) << c.name;
      if (!c.written.empty()) {
        ASSERT_TRUE(Exists(study + "/" + c.written)) << c.name;
      }
    }
    dir.write(study + "/study.input", placed(c.answers));
    const std::map<std::string, std::string> before = FilesIn(Path(study));
    testkit::ProgramCall call;
    call.arguments = {"LANDRIX=" LANDRIX_PROGRAM, example + "step.sh", "steps" + std::to_string(k),
                      study + "/study.input", "asgiven", "0.1"};
    const testkit::ProgramRun run = testkit::RunProgram("env", dir, "", call);
    ASSERT_EQ(run.status, 0) << c.name << "\n" << run.console;
    const std::vector<std::string> printed = SplitLines(run.console);
    ASSERT_EQ(printed.size(), 2u) << c.name << "\n" << run.console;
    EXPECT_TRUE(printed[0].starts_with("TimeStep asgiven: 20 sub-steps, mean lowered ")) << c.name << ": " << printed[0];
    EXPECT_TRUE(printed[1].starts_with("TimeStep 0.1: 100 sub-steps, mean lowered ")) << c.name << ": " << printed[1];
    if (first.empty()) first = run.console;
    EXPECT_EQ(run.console, first) << c.name;
    EXPECT_EQ(FilesIn(Path(study)), before) << c.name;
    for (const char* step : {"asgiven", "0.1"}) {
      if (!c.written.empty()) {
        EXPECT_TRUE(Exists("steps" + std::to_string(k) + "/" + step + "/" + c.written)) << c.name << " " << step;
      }
    }
  }
}

// The solver page's step table on hugo_site, as the page says to make it: the test kit's
// restart and boundary files, the page's answers (200 years, 1 mm a year of uplift) and the
// folder's setup file, run through step.sh as typed. The default step and 0.1 (the default
// step alone under the sanitizers) print step.sh's quoted lines and lower the mean as their
// rows say; the default run's report goes between the quoted mean elevations. A folder that
// exists already is refused.
TEST_F(LandrixRun, SolverPageStepFiguresOnHugoSite) {
  const std::filesystem::path dem = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem" / "hugo_site.asc";
  if (!std::filesystem::exists(dem)) GTEST_SKIP() << "no DEM fixture " << dem;
  const std::string example = std::string(EXAMPLES_DIR) + "/solvers/";
  const std::string page = testkit::ReadFile(example + "README.md");
  std::string flowing = page;   // the page's lines joined, for the quoted answers
  for (char& c : flowing)
    if (c == '\n') c = ' ';
  EXPECT_NE(flowing.find("`dem.rst2`, `dem.bnd`, `0` (no output times), the edits `1` `200` (`RunTime`), `2` `200` "
                         "(`StatsTime`: reports at 0 and 200 years), `6` `201` (`TimeUplift`: the uplift acts in "
                         "years 1 to 200), `46` `0.2` and `49` `200` (`SInit` / `Notch`: 0.001 m a year), then `0` "
                         "and `1`"),
            std::string::npos);
  std::filesystem::create_directory(Path("study"));
  testkit::WriteSurfaceRestart(testkit::SurfaceOfDem(testkit::ReadAsciiDem(dem.string())), Path("study/dem.rst2"),
                               Path("study/dem.bnd"));
  dir.write("study/hugo.input", "dem.rst2\ndem.bnd\n0\n1\n200\n2\n200\n6\n201\n46\n0.2\n49\n200\n0\n1\n");
  dir.write("study/landrix.setup", testkit::ReadFile(example + "landrix.setup"));
  struct Row {
    const char* row;    // the table's first column
    const char* step;   // as step.sh names it
  };
  std::vector<Row> rows = {{"adaptive (the default)", "asgiven"}};
#ifndef LANDRIX_SANITIZED_BUILD
  rows.push_back({"0.1", "0.1"});
#endif
  testkit::ProgramCall call;
  call.arguments = {"LANDRIX=" LANDRIX_PROGRAM, example + "step.sh", "steps", "study/hugo.input"};
  for (const Row& r : rows) call.arguments.push_back(r.step);
  const testkit::ProgramRun run = testkit::RunProgram("env", dir, "", call);
  ASSERT_EQ(run.status, 0) << run.console;
  const std::vector<std::string> printed = SplitLines(run.console);
  ASSERT_EQ(printed.size(), rows.size()) << run.console;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Row& r = rows[k];
    EXPECT_NE(page.find("\n    " + printed[k] + "\n"), std::string::npos) << printed[k];
    const std::string console = testkit::ReadFile(Path(std::string("steps/") + r.step + "/console.txt"));
    EXPECT_FALSE(Exists(std::string("steps/") + r.step + "/LandrixErrors.txt")) << r.step;
    const std::vector<double> mass = Reported(console, "Total Active Mass");
    const std::vector<double> area = Reported(console, "Total Active Area");
    ASSERT_EQ(mass.size(), 2u) << console;   // t=0 and t=200
    ASSERT_EQ(area.size(), 2u) << console;
    long subSteps = 0;
    for (const std::string& line : SplitLines(console)) {
      const std::size_t at = line.find(" : iterations = ");
      if (at != std::string::npos) subSteps = std::stol(line.substr(at + 16));
    }
    const double lowered = (mass[0] - mass[1]) / area[1];
    char expected[160];
    std::snprintf(expected, sizeof expected, "TimeStep %s: %ld sub-steps, mean lowered %.4f m", r.step, subSteps,
                  lowered);
    EXPECT_EQ(printed[k], expected);
    std::snprintf(expected, sizeof expected, "\n| %s | %ld | %.2f | ", r.row, subSteps, lowered);
    EXPECT_NE(page.find(expected), std::string::npos) << expected;
    if (k == 0) {
      std::vector<std::string> mean;
      for (const std::string& line : SplitLines(console))
        if (line.find("Mean Elevation") != std::string::npos) mean.push_back(line.substr(line.rfind(' ') + 1));
      ASSERT_EQ(mean.size(), 2u) << console;
      EXPECT_NE(flowing.find("goes from " + mean[0] + " m to " + mean[1] + " m at the default step"), std::string::npos)
          << mean[0] << " " << mean[1];
      EXPECT_NE(flowing.find("\"Total Active Area\" is " + std::to_string(std::lround(area[1]))), std::string::npos);
    }
  }
  const testkit::ProgramRun again = testkit::RunProgram("env", dir, "", call);
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.console, "step.sh: steps exists already; give a new folder\n");
}

}  // namespace
