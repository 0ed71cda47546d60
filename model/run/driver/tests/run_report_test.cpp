// Run report: label, pits, panels and the statistics lines.
#include <gtest/gtest.h>

#include <cmath>

#include "model_test.h"
#include "report_print.h"
#include "run_report.h"

namespace landrix {
namespace {

class RunReportTest : public testkit::ModelTest {
 protected:
  // The grids the report reads and writes, nx x ny.
  static void Allocate(ModelGrids& g, int nx, int ny) {
    for (auto* a : {&g.Z, &g.Y, &g.s0, &g.Area, &g.CIF, &g.Sed, &g.dZdX2, &g.SoilDepth, &g.DischargeM1,
                    &g.Hill_Channel_Factor})
      a->allocate(1, nx, 1, ny);
    for (auto* a : {&g.Direct, &g.Domain}) a->allocate(1, nx, 1, ny);
  }
};

TEST(ReportLabel, SingleRunAndSeries) {
  EXPECT_EQ(ReportLabel(0, 0, 200), "t=200");
  EXPECT_EQ(ReportLabel(2, 3, 200), "mc=3 t=200");
  EXPECT_EQ(ReportLabel(2, 123456789, 1234567890).size(), 20u);
}

TEST(PitAnalysis, CountsPitsThatAreNotFixedNodes) {
  Grid<std::int32_t> Direct(5, 5), Domain(5, 5);
  Grid<double> s0(5, 5);
  Domain.fill(-1);
  Direct.fill(1);
  Direct(3, 3) = 5;   // a pit; (4,3) drains west into it with slope -0.2
  Direct(2, 2) = 5;   // the fixed outlet, given negated
  s0(4, 3) = -0.2;
  FixedPoints fixed;
  fixed.NFixed = 1;
  fixed.FixedI[0] = -2;
  fixed.FixedJ[0] = 2;
  const PitCount p = PitAnalysis(Direct, s0, fixed, true, Domain, 4, 4);
  EXPECT_EQ(p.count, 1);
  EXPECT_EQ(p.minimum, -0.2);
  EXPECT_EQ(p.maximum, -0.2);
  Domain(3, 3) = 0;
  EXPECT_EQ(PitAnalysis(Direct, s0, fixed, true, Domain, 4, 4).count, 0);
}

TEST_F(RunReportTest, PanelsShadeMaskAndSplitAt80Columns) {
  Grid<double> a(101, 3);
  Grid<std::int32_t> Domain(101, 3);
  Domain.fill(-1);
  for (int i = 1; i <= 100; ++i) a(i, 2) = i <= 50 ? 0.0 : 1.0;
  a(100, 2) = 1e300;   // far above the maximum: shaded "t", no overflow
  Domain(3, 2) = 0;
  GridPanelDisplay(a, 0.0, 1.0, "  Elevations", true, Domain, 100, 2, 2.0);
  const auto lines = ConsoleLines();
  ASSERT_EQ(lines.size(), 1u + 4u + 1u + 4u);
  EXPECT_EQ(lines[0], "   Elevations:       Min = 0.000000 Max = 2.000000");
  EXPECT_EQ(lines[1], " " + std::string(80, '-'));
  EXPECT_EQ(lines[2], "   ." + std::string(47, ' ') + std::string(30, 't'));
  EXPECT_EQ(lines[5], "   Elevations: (continued)  Panel 2");
  EXPECT_EQ(lines[7], " " + std::string(20, 't'));
}

TEST_F(RunReportTest, DirectionPanel) {
  Grid<std::int32_t> Direct(4, 3), Domain(4, 3);
  Domain.fill(-1);
  Domain(1, 2) = 0;
  Direct(2, 2) = 12;
  Direct(3, 2) = 5;
  Direct(4, 2) = 9;
  DirectionPanelDisplay(Direct, true, Domain, 4, 2);
  EXPECT_EQ(ConsoleLines()[2], " .\\O.");
}

// The statistics of a 3 by 2 window with one fixed node, one region and soil on.
TEST_F(RunReportTest, StatisticsLines) {
  ModelGrids g;
  const int nx = 5, ny = 4;
  Allocate(g, nx, ny);
  Grid<double> SedWork(nx, ny);
  const Window w{2, 4, 2, 3};
  for (int j = 2; j <= 3; ++j)
    for (int i = 2; i <= 4; ++i) {
      g.Domain(i, j) = -1;
      g.Z(i, j) = i + j;
      g.s0(i, j) = 0.1;
      g.Area(i, j) = 1.0;
      g.Direct(i, j) = 1;
    }
  g.Y(3, 2) = 0.9;
  FixedPoints fixed;
  fixed.NFixed = 1;
  fixed.FixedI[0] = 2;
  fixed.FixedJ[0] = 2;
  RegionList regions;
  regions.RegionCount = 2;   // region 7 met first, then region 3: each line names its region
  regions.Regions[0] = 7;
  regions.Regions[1] = 3;
  regions.RegionSediment[0] = 2.5;
  regions.RegionSediment[1] = -0.5;
  ParameterBlock p = DefaultParameters();
  p.i(pn::ModeSoil) = 1;
  p.i(pn::Domain_X) = 4;
  p.i(pn::Domain_Y) = 3;
  ReportNumbers n;
  n.blockStart = 200;
  n.dt = 0.25;
  g.CIF(4, 3) = 0.125;   // the last stage's, which the next channel-state step grows from
  RunReportPanels(g, SedWork, w, RunFlags{}, fixed, regions, p, n);
  // n = 6 - 1; Z sum 4+5+6+5+6+7 - 4 = 29; smallest 4, largest 7.
  EXPECT_TRUE(ConsoleHas(" t=200  Mean Elevation          = 5.800000")) << console;
  EXPECT_TRUE(ConsoleHas(" t=200  Drainage Density        = 0.2000000"));
  EXPECT_TRUE(ConsoleHas(" t=200  Total Active Mass    = 29.0000000000000"));
  EXPECT_TRUE(ConsoleHas(" t=200  Hypsometric Integral = 0.6000000"));
  EXPECT_TRUE(ConsoleHas(" t=200  Regions Sediment Accounting"));
  EXPECT_TRUE(ConsoleHas(" t=2007   2.50000000000000")) << console;
  EXPECT_TRUE(ConsoleHas(" t=2003   -0.500000000000000")) << console;
  EXPECT_TRUE(ConsoleHas(" t=200  Min, Max Soil Depths = 0.000000 , 0.000000"));
  // The report reads the model's grids only.
  EXPECT_EQ(g.CIF(4, 3), 0.125);
}

TEST_F(RunReportTest, NoActiveNodePrintsZeros) {
  ModelGrids g;
  Allocate(g, 4, 4);
  Grid<double> SedWork(4, 4);
  ParameterBlock p = DefaultParameters();
  p.i(pn::StatsTime) = -10;
  p.i(pn::Domain_X) = p.i(pn::Domain_Y) = 3;
  RunReportPanels(g, SedWork, {2, 3, 2, 3}, RunFlags{}, FixedPoints{}, RegionList{}, p, ReportNumbers{});
  EXPECT_TRUE(ConsoleHas(" t=0  Mean Slope              = 0.000000")) << console;
  EXPECT_TRUE(ConsoleHas(" t=0  Hypsometric Integral = 0.000000"));
  EXPECT_EQ(console.find("nan"), std::string::npos);
}

// The report's CIF (its panel) at every node is b5 (b3 a^m3)^m5 s^n5 bit for bit, whether or
// not the area is a whole number within the kept powers, also after the exponents change
// between reports; the model's CIF stays as the last stage left it.
TEST_F(RunReportTest, CifFollowsTheExponentsBitForBit) {
  const double areas[] = {1.0, 2.0, 7.0, 2.5, 4095.0, 5000.0};  // one row of the window
  ModelGrids g;
  Allocate(g, 8, 3);
  g.Domain.fill(-1);
  g.Z.fill(1.0);
  g.DischargeM1.fill(3.0);
  for (int i = 2; i <= 7; ++i) {
    g.s0(i, 2) = 0.01 * i;
    g.Area(i, 2) = areas[i - 2];
  }
  ParameterBlock p = DefaultParameters();
  p.i(pn::Domain_X) = 7;
  p.i(pn::Domain_Y) = 2;
  p.r(pn::b3) = 1.3;
  p.i(pn::StatsTime) = -10;
  for (const double m3 : {0.7, 1.0, 1.6}) {
    p.r(pn::m3) = m3;
    p.r(pn::m5) = m3 - 0.3;
    RunReportPanels(g, Grid<double>(8, 3), {2, 7, 2, 2}, RunFlags{}, FixedPoints{}, RegionList{}, p,
                    ReportNumbers{});
    for (int i = 2; i <= 7; ++i) {
      const double want = p.r(pn::b5) * std::pow(1.3 * std::pow(g.Area(i, 2), m3), m3 - 0.3) *
                          std::pow(g.s0(i, 2), p.r(pn::n5));
      EXPECT_EQ(RunReportModule().cif(i, 2), want) << "m3 " << m3 << ", area " << g.Area(i, 2);
      EXPECT_EQ(g.CIF(i, 2), 0.0);
    }
  }
}

}  // namespace
}  // namespace landrix
