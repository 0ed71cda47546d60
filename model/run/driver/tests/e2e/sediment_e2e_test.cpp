// End-to-end runs of the sediment solvers' balances: the mass of a closed basin, the yield
// of several outlets and the erosion that the yield outputs report.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "landrix_run.h"

namespace {

using landrix_e2e::Edits;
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

}  // namespace
