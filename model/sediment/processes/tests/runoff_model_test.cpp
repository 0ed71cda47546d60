/*
 * Covers LANDRIX_MyRunoff across its runoff modes: uniform b3 and m3, a runoff grid file, an
 * inflow point file, and regional lines, plus the values it refuses. It also covers
 * RunoffAreaTerm, which sums each node's rate into the nodes downstream along Direct, and
 * RainfallSeriesReader, which spreads a coarser runoff grid over the window by linear
 * interpolation. firstCall is reset where a test needs a file read again, and dirChanged gates
 * when discharge is recomputed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "process_fixture.h"

namespace landrix::testing {
namespace {

class RunoffModelTest : public ProcessTest {
 protected:
  // m1 is the exponent that turns Discharge into DischargeM1; the tests set b3 and m3 through p.
  void Run(double m1 = 1.0) { LANDRIX_MyRunoff(g.DischargeM1, 0.0, m1, g, flags, dirChanged, w, inflow, p, 0.0, 0.5); }
  std::string RunoffFile(const std::string& name, const std::string& header, const std::string& body) {
    return dir.write(name, header + "\nline 2\nline 3\nline 4\n" + body);
  }
  // A column i = 2 draining south (j decreasing) to (2, 2), of ky - 1 nodes.
  void SouthColumn() {
    // Each node (2, j) above j1 takes direction 2, so the column runs south down to (2, 2).
    for (int j = 3; j <= w.j2; ++j) g.Direct(2, j) = 2;
    // Area counts the nodes above and including each one: with ky 6, (2, 6) gets 1 and (2, 2) gets
    // 5.
    for (int j = w.j1; j <= w.j2; ++j) g.Area(2, j) = w.j2 - j + 1;
  }

  bool dirChanged = false;
  InflowList inflow;
};

TEST_F(RunoffModelTest, UniformRunoff) {
  p.r(pn::b3) = 2.0;
  p.r(pn::m3) = 0.5;
  g.Area(3, 3) = 4.0;
  Run();
  // The call set the flag, although it came in false.
  EXPECT_TRUE(dirChanged);
  // Discharge is b3 × Area^m3 = 2 × √4 = 4. DischargeM1 = Discharge^m1 equals it for m1 1.
  EXPECT_EQ(g.Discharge(3, 3), 4.0);
  EXPECT_EQ(g.DischargeM1(3, 3), 4.0);
  EXPECT_EQ(g.Discharge(2, 2), 2.0);
  EXPECT_EQ(g.DischargeM1(2, 2), 2.0);

  // Only recomputed while the directions changed.
  dirChanged = false;
  g.Area(3, 3) = 9.0;
  Run(2.0);
  // With the flag cleared, the grids keep the earlier 4 although Area is now 9.
  EXPECT_EQ(g.Discharge(3, 3), 4.0);
  dirChanged = true;
  Run(2.0);
  // (2 × √9)^2 = 36, written as 9^(m1 m3) × b3^m1.
  EXPECT_EQ(g.DischargeM1(3, 3), std::pow(9.0, 2.0 * 0.5) * std::pow(2.0, 2.0));
}

TEST_F(RunoffModelTest, AreaTermCountsTheNodesUpstream) {
  Size(4, 6);
  SouthColumn();
  // Direction 12 takes (3, 6) south-west into (2, 5), joining the column.
  g.Direct(3, 6) = 12;   // south-west into (2, 5)
  g.Domain(4, 4) = 0;
  g.Direct(4, 4) = 1;    // inactive: neither donor nor source
  Grid<double> r(5, 7), q(5, 7);
  r.fill(1.0);
  // Every rate is 1, so each active node's sum counts the active nodes that drain through it.
  RunoffAreaTerm(q, r, g.Direct, true, g.Domain, w);
  EXPECT_EQ(q(2, 6), 1.0);
  // (2, 5) counts itself, (2, 6) and (3, 6): 3. (2, 2) adds (2, 3) and (2, 4): 3 + 3 = 6.
  EXPECT_EQ(q(2, 5), 3.0);
  EXPECT_EQ(q(2, 2), 6.0);
  EXPECT_EQ(q(3, 4), 1.0);
  // The inactive node keeps its own rate, and its flow west does not reach (3, 4).
  EXPECT_EQ(q(4, 4), 1.0);
}

TEST_F(RunoffModelTest, AreaTermStopsAtNodesOutsideTheWindowAndSurvivesCycles) {
  Size(4, 4);
  Grid<double> r(5, 5), q(5, 5);
  r.fill(1.0);
  q(1, 3) = 10.0;
  g.Direct(2, 3) = 1;    // west, out of the window into (1, 3)
  g.Direct(1, 3) = 3;    // which points back east
  g.Direct(3, 2) = 3;    // (3, 2) <-> (4, 2): a cycle with a donor
  g.Direct(4, 2) = 1;
  g.Direct(4, 3) = 2;
  RunoffAreaTerm(q, r, g.Direct, true, g.Domain, w);
  // Outside the window, (1, 3) keeps its preset 10 and gains 1 from (2, 3). Its direction back
  // east adds nothing to (2, 3).
  EXPECT_EQ(q(1, 3), 11.0);   // receives, is not reset, passes nothing on
  EXPECT_EQ(q(2, 3), 1.0);
  // (4, 2) counts itself and (4, 3), with no sum passed around the loop.
  EXPECT_EQ(q(4, 2), 2.0);
}

TEST_F(RunoffModelTest, RunoffGridIsInterpolatedAndAccumulated) {
  Size(3, 3);
  p.i(pn::ModeRunoff) = 1;
  p.r(pn::m3) = 1.0;
  // A 2 by 2 grid read row by row from j = 2. The comma after 3 and the value 4 on a line of its
  // own are still read.
  Name(pn::Runoff, RunoffFile("r.txt", "LANDRIX RUNOFF", "2 2\n1 2\n3,\n4\n"));
  Run();
  EXPECT_EQ(RunoffModule().Runoff(2, 2), 1.0);
  EXPECT_EQ(RunoffModule().Runoff(3, 2), 2.0);
  EXPECT_EQ(RunoffModule().Runoff(2, 3), 3.0);
  EXPECT_EQ(RunoffModule().Runoff(3, 3), 4.0);
  EXPECT_TRUE(ConsoleHas("  -- Input of spatially variable runoff"));

  // Uniform runoff 1 with m3 = 1: the discharge is the count of nodes upstream.
  Size(4, 6);
  SouthColumn();
  RunoffModule().firstCall = true;
  p.i(pn::ModeRunoff) = 21;
  p.r(pn::m3) = 1.0;
  // Header with a leading space, and a runoff of 1 on every node. Mode 21 reads the grid as mode 1
  // does here.
  Name(pn::Runoff, RunoffFile("one.txt", " LANDRIX RUNOFF", "2 2\n1 1\n1 1\n"));
  Run(2.0);
  // Discharge at the outlet counts the five column nodes. DischargeM1 = 5^2 for m1 2.
  EXPECT_EQ(g.Discharge(2, 2), 5.0);
  EXPECT_EQ(g.DischargeM1(2, 2), 25.0);
  EXPECT_EQ(g.Discharge(3, 3), 1.0);
}

// In physical coordinates the rates take b3's place and b3's conversion: divided by b3's
// factor 1 / GridXY^(2 m3 - 2) with the run's m3, as PHYSICALPARAMETERS1 divides b3, so that
// a grid of r gives every node the b3 that b3 = r given as a parameter gives (the end-to-end
// table compares the runs). In node units (ModeErode below 20, whatever ModeRunoff) and with
// m3 1 they are kept as read.
TEST_F(RunoffModelTest, RunoffGridRatesConvertAsB3InPhysicalCoordinates) {
  struct Case {
    std::int32_t modeErode;
    double gridXY, m3;
  };
  for (const Case c : {Case{20, 10.0, 0.8}, Case{20, 30.0, 1.2}, Case{24, 10.0, 1.0}, Case{0, 10.0, 0.8},
                       Case{3, 30.0, 1.2}}) {
    SCOPED_TRACE("ModeErode " + std::to_string(c.modeErode) + ", GridXY " + std::to_string(c.gridXY) + ", m3 " +
                 std::to_string(c.m3));
    Size(3, 3);
    RunoffModule().firstCall = true;
    p.i(pn::ModeErode) = c.modeErode;
    p.i(pn::ModeRunoff) = 21;
    p.r(pn::GridXY) = c.gridXY;
    p.r(pn::m3) = c.m3;
    p.r(pn::b3) = 2.0;
    Name(pn::Runoff, RunoffFile("two.txt", "LANDRIX RUNOFF", "3 3\n2.5 2.5 2.5\n2.5 2.5 2.5\n2.5 2.5 2.5\n"));
    Run();
    // With ModeErode 20 or more, the factor is 1 / GridXY^(2 m3 - 2). For GridXY 10 and m3 0.8
    // that is 10^0.4, so 2.5 is held as 2.5 / 10^0.4. m3 1 or ModeErode below 20 gives factor 1.
    const double factor = c.modeErode >= 20 ? 1.0 / std::pow(c.gridXY, 2.0 * c.m3 - 2.0) : 1.0;
    for (int j = 2; j <= 3; ++j)
      for (int i = 2; i <= 3; ++i) EXPECT_EQ(RunoffModule().Runoff(i, j), 2.5 / factor);
  }
}

TEST_F(RunoffModelTest, RunoffGridInterpolatesBetweenDataNodes) {
  Size(5, 3);   // interior 2..5 along i: three data columns spread over four nodes
  Grid<double> runoff(6, 4);
  const std::string f = RunoffFile("r.txt", "LANDRIX RUNOFF", "3 2\n0 3 9\n0 3 9\n");
  RainfallSeriesReader(f, runoff, 5, 3, w);
  // Computed in float as the reader does: each node step covers 2/3 of a data column, so the
  // expected values carry the same rounding.
  const float xs = 2.0f / 3.0f;
  const double x3 = 1.0 * double(xs) + 1.0, x4 = 2.0 * double(xs) + 1.0;
  EXPECT_EQ(runoff(2, 2), 0.0);
  // Node 3 sits at data position 1⅔: 0 + 3 × ⅔ = 2.
  EXPECT_EQ(runoff(3, 2), 0.0 + (3.0 - 0.0) * (x3 - 1.0));
  // Node 4 at 2⅓: 3 + 6 × ⅓ = 5.
  EXPECT_EQ(runoff(4, 2), 3.0 + (9.0 - 3.0) * (x4 - 2.0));
  EXPECT_EQ(runoff(5, 2), 9.0);   // the last column takes fraction 1
}

TEST_F(RunoffModelTest, RunoffGridFileRejections) {
  Size(3, 3);
  Grid<double> runoff(4, 4);
  const auto read = [&](const std::string& header, const std::string& body) {
    const std::string f = RunoffFile("bad.txt", header, body);
    return [&, f] { RainfallSeriesReader(f, runoff, 3, 3, w); };
  };
  const std::string notRunoff = "  --- ERROR --- Specified Runoff file  is not a LANDRIX runoff DATA file: " +
                                Path("bad.txt") + ", line 1: ";
  const std::string alone = " (line 1 is LANDRIX RUNOFF alone)";
  // Unlike the region model files, the runoff grid header must be LANDRIX RUNOFF in capitals with
  // nothing after it. Leading spaces are allowed, and the message quotes the line without them.
  EXPECT_TRUE(EndsWith(read("landrix runoff", "2 2\n1 2\n3 4\n"), notRunoff + "\"landrix runoff\"" + alone));
  EXPECT_TRUE(EndsWith(read(" LANDRIX RUNOFF grid", "2 2\n1 2\n3 4\n"), notRunoff + "\"LANDRIX RUNOFF grid\"" + alone));
  // At most the model's grid, which the arrays hold with a column and row to spare.
  const std::string fits = "(a runoff grid is 2 by 2 nodes or more and at most the model grid, which is 3 by 3 or more)";
  // 4 columns exceed the model grid's 3; below, 1 column is under the minimum of 2.
  EXPECT_TRUE(EndsWith(read("LANDRIX RUNOFF", "4 2\n"), "  --- ERROR --- Size of runoff grid (4,2) does not fit the "
                                                        "model grid (3,3): " + Path("bad.txt") + ", line 5: \"4 2\" " + fits));
  EXPECT_TRUE(EndsWith(read("LANDRIX RUNOFF", "1 2\n"), "  --- ERROR --- Size of runoff grid (1,2) does not fit the "
                                                        "model grid (3,3): " + Path("bad.txt") + ", line 5: \"1 2\" " + fits));
  EXPECT_TRUE(EndsWith(read("LANDRIX RUNOFF", "2 2\n1 2\n3\n"),
                       "  --- ERROR --- Reading the runoff grid file failed: file " + Path("bad.txt") +
                           ", line 7"));
  EXPECT_TRUE(EndsWith([&] { RainfallSeriesReader(Path("none.txt"), runoff, 3, 3, w); },
                       "  --- ERROR --- Error opening file Rainfall File =" + Path("none.txt")));

  p.i(pn::ModeRunoff) = 1;
  // Size reset the names, so mode 1 finds no runoff file name.
  EXPECT_TRUE(EndsWith([&] { Run(); }, "  --- ERROR --- No FileName specified for ModeRunoff =1"));
}

TEST_F(RunoffModelTest, InflowFileLimitsAndSummary) {
  p.i(pn::ModeRunoff) = 2;
  // Rewrites the file and resets firstCall so the next Run reads it again. The inflow reader
  // accepts a header that merely begins with LANDRIX RUNOFF.
  const auto inflowFile = [&](int n, const std::string& points, const std::string& header = " LANDRIX RUNOFF x") {
    Name(pn::Runoff, RunoffFile("in.txt", header, std::to_string(n) + "\n" + points));
    RunoffModule().firstCall = true;
  };
  std::string many;
  for (int k = 0; k < 2000; ++k) many += "2 2 1.0 0.5\n";
  inflowFile(2000, many);
  // Inflow values are divided by areaScale: 1.0 is held as 0.25.
  Program().areaScale = 4.0;
  Run();
  EXPECT_EQ(inflow.InflowCount, 2000);
  EXPECT_EQ(inflow.InflowValues[0][0], 0.25);
  EXPECT_TRUE(ConsoleHas("  -- Summary inflow DATA Total DATA= 2000"));
  EXPECT_TRUE(ConsoleHas("     First DATA= (2,2) 1.00000000000000 0.500000000000000"));
  EXPECT_TRUE(ConsoleHas("      Last DATA= (2,2) 1.00000000000000 0.500000000000000"));

  const std::string in = Path("in.txt");
  inflowFile(2001, many);
  EXPECT_TRUE(EndsWith([&] { Run(); }, "  --- ERROR --- Too many inflow points in " + in + ", line 5: 2001 > 2000"));
  inflowFile(-1, "");
  EXPECT_TRUE(EndsWith([&] { Run(); }, "  --- ERROR --- Negative number of inflow points in " + in + ", line 5: -1"));
  inflowFile(2, "2 2 1.0 1.0\n0 3 1.0 1.0\n");
  EXPECT_TRUE(EndsWith([&] { Run(); }, "  --- ERROR --- Coordinates of inflow point incorrect in " + in + ", line 7: (0,3)"));
  inflowFile(1, "2 2 1.0 1.0\n", "LANDRIX-RUNOFF");
  EXPECT_TRUE(EndsWith([&] { Run(); }, "  --- ERROR --- Specified file for ModeRunoff =2 is not a LANDRIX runoff DATA file: " +
                                           in + ", line 1: \"LANDRIX-RUNOFF\" (line 1 begins with LANDRIX RUNOFF)"));

  // No points: the total alone.
  inflowFile(0, "");
  console.clear();
  Run();
  EXPECT_TRUE(ConsoleHas("  -- Summary inflow DATA Total DATA= 0"));
  // With no points, only the total is reported.
  EXPECT_EQ(console.find("First DATA"), std::string::npos);
}

TEST_F(RunoffModelTest, RegionalRunoffAccumulatesTheRegionCoefficients) {
  Size(4, 6);
  SouthColumn();
  p.i(pn::ModeRunoff) = 3;
  p.r(pn::b3) = 2.0;
  p.r(pn::m3) = 0.5;
  // all.rgn marks i 2 and 3 on rows j 2 to 6, giving them b3 3 and m3 1. The relative line then
  // doubles b3 at (2, 6) to 6.
  Name(pn::Runoff, ModelFile("reg.txt", {"RUNOFF ABSOLUTE 3.0 1.0 " + RegionFile("all.rgn", {"....", ".11.", ".11.", ".11.", ".11.", ".11."}),
                                         "RUNOFF RELATIVE 2.0 1.0 " + NodeRegion("top.rgn", 2, 6)}));
  Run(2.0);
  // Column: (2,6) 6.0, (2,5..2) 3.0 each.
  EXPECT_EQ(g.Discharge(2, 2), 6.0 + 3.0 * 4);
  EXPECT_EQ(g.DischargeM1(2, 2), 18.0 * 18.0);
  EXPECT_EQ(g.Discharge(3, 3), 3.0);
  // b3 2 with Area 1 gives 2, whatever m3 is.
  EXPECT_EQ(g.Discharge(4, 3), 2.0);   // outside the regions: b3 and m3 of the parameters
  EXPECT_TRUE(ConsoleHas("  Region 2"));
  EXPECT_TRUE(ConsoleHas(" Input Absolute Runoff Region " + Path("all.rgn")));
  EXPECT_TRUE(ConsoleHas("        b3_multiplier= 2.000000 m3_multiplier= 1.000000"));
}

TEST_F(RunoffModelTest, UnsupportedModes) {
  p.i(pn::ModeRunoff) = 4;
  // ModeRunoff 4 is reserved, 7 is undefined, and -1 reaches the internal-error branch; each ends
  // the run.
  EXPECT_TRUE(EndsWith([&] { Run(); }, "  --- ERROR --- ModeRunoff = 4 is not yet implmented"));
  p.i(pn::ModeRunoff) = 7;
  EXPECT_TRUE(EndsWith([&] { Run(); }, "  --- ERROR --- ModeRunoff = 7 is not defined"));
  p.i(pn::ModeRunoff) = -1;
  EXPECT_TRUE(EndsWith([&] { Run(); }, "  --- ERROR --- Internal error in MyRunoff"));
}

}  // namespace
}  // namespace landrix::testing
