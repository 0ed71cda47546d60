/*
 * Tests the text reader of RST2 restart files. Each case builds a file with Rst2Text, writes it to
 * the fixture's path and reads it into TestGrids through ReadRestart. It then checks the returned
 * window, the global ModelParameters, the fixed points, the node grids and the console lines.
 * Cases cover the version 8, 7 and 6 layouts, the rescaling of slope and area from 8.09, the
 * version-gated parameter upgrades, the reversal flags, the header word, CRLF line ends and a
 * large grid.
 */
#include <gtest/gtest.h>

#include "restart_read_support.h"
#include "restart_upgrades.h"

namespace landrix {
namespace {

using testing::NumberedNodes;
using testing::Rst2Text;
using testing::TestGrids;

// The fixture shares one file path and one FixedPoints across the reads of a test, so a later read
// in the same test overwrites both.
class TextRestart : public testing::RestartTest {
 protected:
  // Writes rst to path and reads it back. The blanks appended to the name make every test also
  // check that the reader trims the file name, since the file exists only under path.
  Window Read(const Rst2Text& rst, TestGrids& grids, bool reverseX = false, bool reverseY = false) {
    rst.Write(path);
    // The window starts at 9s, so any field the reader fails to set shows up in the test's
    // expectation.
    Window w{9, 9, 9, 9};
    ReadRestart(grids.nodes(), path + "   ", fixed, reverseX, reverseY, w);
    return w;
  }
  std::string path = Path("run-0000250.rst2");
  FixedPoints fixed;
};

// Version 8 nodes hold eight values: s0, RanField, Y, Z, Area, Direct, cDepth and SoilDepth. In
// the first record, s0 -0.5 clamps to 0, Direct 4.9 truncates to 4, and the depths -1 and -2 clamp
// to 0. In the second, Direct -4.9 becomes -4, so truncation goes toward zero.
TEST_F(TextRestart, Version8ReadsParametersPointsAndNodesWithClamps) {
  Rst2Text rst;
  rst.params = Rst2Text::Sized(DefaultParameters(), 3, 2);
  // Integers, reals near the ends of the block and the names at -1 and -8 must all come back
  // exactly, including a name with leading blanks.
  rst.params.i(19) = 17;
  rst.params.r(pn::b1) = 0.0123456789012345;
  rst.params.r(70) = -4.5e-12;
  rst.params.name(-1) = rio::fixed("erosion.model", 80);
  rst.params.name(-8) = rio::fixed("  spare name with blanks", 80);
  rst.points = {{1, 1}, {-3, 2}};
  rst.nodes = {" -0.5 0.25 1 12.5 300.9 4.9 -1 -2",
                " 0.1E-01 .5 0 -7.25 0 -4.9 0.5 0.75",
                " 0 0 0 0 0 5 0 0",
                " 1.5 2 3 4 5 1 6 7",
                " 1 1 1 1 1 1 1 1",
                " 2 2 2 2 2 2 2 2"};
  TestGrids grids(4, 3);
  const Window w = Read(rst, grids);

  // The window spans 1 to kx and 1 to ky of the file's sized parameters, here 3 by 2. The grids
  // are 4 by 3, so column 4 and row 3 stay at -99.
  EXPECT_EQ(w, (Window{1, 3, 1, 2}));
  EXPECT_EQ(ModelParameters(), rst.params);
  ASSERT_EQ(fixed.NFixed, 2);
  EXPECT_EQ(fixed.FixedI[1], -3);
  EXPECT_EQ(fixed.FixedJ[1], 2);

  const ModelGrids& g = grids.g;
  EXPECT_EQ(g.s0(1, 1), 0.0);
  EXPECT_EQ(g.RanField(1, 1), 0.25);
  EXPECT_EQ(g.Y(1, 1), 1.0);
  EXPECT_EQ(g.Z(1, 1), 12.5);
  EXPECT_EQ(g.Area(1, 1), 300.9);
  EXPECT_EQ(g.Direct(1, 1), 4);
  EXPECT_EQ(g.cDepth(1, 1), 0.0);
  EXPECT_EQ(g.SoilDepth(1, 1), 0.0);
  EXPECT_EQ(g.s0(2, 1), 0.01);
  EXPECT_EQ(g.Z(2, 1), -7.25);
  EXPECT_EQ(g.Direct(2, 1), -4);
  EXPECT_EQ(g.cDepth(2, 1), 0.5);
  EXPECT_EQ(g.SoilDepth(2, 1), 0.75);
  // The masked record.
  EXPECT_EQ(g.Direct(3, 1), 5);
  for (const Grid<double>* a : {&g.s0, &g.RanField, &g.Y, &g.Z, &g.Area, &g.cDepth, &g.SoilDepth})
    EXPECT_EQ((*a)(3, 1), 0.0);
  // The record after the masked one lands at (1,2), so rows advance in i first.
  EXPECT_EQ(g.Z(3, 2), 2.0);
  // Nothing outside 1..kx, 1..ky is touched.
  EXPECT_EQ(g.Z(4, 1), -99.0);
  EXPECT_EQ(g.Z(1, 3), -99.0);

  EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{"  -- Opening Input RST file body = " + path, "  -- Input V8 RST2 file",
                                              "  -- LANDRIX Input File Version      8.33"}));
}

// From 8.09, s0 is multiplied by the file's GridXY and Area is divided by its square. For example,
// with GridXY 10, 0.5 becomes 5 and 300 becomes 3; 8.08 leaves both as written. A GridXY of 0
// becomes 1, so its values pass unchanged.
TEST_F(TextRestart, From809SlopeAndAreaAreScaledBackWithTheFilesGridSpacing) {
  struct Case {
    const char* version;
    double gridXY;
    double s0, area;
  };
  const Case cases[] = {{"8.08", 10.0, 0.5, 300.0}, {"8.09", 10.0, 5.0, 3.0}, {"8.33", 10.0, 5.0, 3.0},
                        {"8.09", 0.0, 0.5, 300.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " GridXY " + std::to_string(c.gridXY));
    Rst2Text rst;
    rst.header = std::string(" LANDRIX ") + c.version;
    rst.params = Rst2Text::Sized(DefaultParameters(), 1, 1);
    rst.params.r(pn::GridXY) = c.gridXY;
    rst.nodes = {" 0.5 0.1 0 12 300 3 -1 -2"};
    TestGrids grids(2, 2);
    Read(rst, grids);
    EXPECT_EQ(grids.g.s0(1, 1), c.s0);
    EXPECT_EQ(grids.g.Area(1, 1), c.area);
    EXPECT_EQ(grids.g.Direct(1, 1), 3);
    EXPECT_EQ(grids.g.cDepth(1, 1), 0.0);
    EXPECT_EQ(grids.g.SoilDepth(1, 1), 0.0);
    EXPECT_EQ(ModelParameters().r(pn::GridXY), c.gridXY == 0.0 ? 1.0 : c.gridXY);
  }
}

// Version 7.02 writes one name line and 7.03 ten. Names not read keep their values from before the
// read, which is why every name is preset to "kept". Nodes hold seven values, with cDepth last and
// no SoilDepth.
TEST_F(TextRestart, Version7NameRecordsByThresholdAndSevenValuesPerNode) {
  for (const char* version : {"7.02", "7.03"}) {
    SCOPED_TRACE(version);
    // Each version starts from default program parameters.
    Program() = ProgramParameters{};
    for (int k = 1; k <= 10; ++k) ModelParameters().name(-k) = rio::fixed("kept" + std::to_string(k), 80);
    const bool ten = std::string(version) == "7.03";
    Rst2Text rst;
    rst.header = std::string(" LANDRIX   ") + version + "  written by hand";
    rst.params = Rst2Text::Sized(DefaultParameters(), 2, 1);
    for (int k = 1; k <= 10; ++k) rst.params.name(-k) = rio::fixed("file" + std::to_string(k), 80);
    rst.nameLines = ten ? 10 : 1;
    rst.params.r(pn::BulkDen) = 2.5;
    rst.params.i(pn::DirReg) = 3;
    rst.nodes = {" -0.5 1 2 3 4 2 -1", " 0.5 1 2 3 4 2 0.25"};
    TestGrids grids(3, 2, 9.0);
    Read(rst, grids);

    EXPECT_EQ(ModelParameters().name(-1), rio::fixed("file1", 80));
    EXPECT_EQ(ModelParameters().name(-2), rio::fixed(ten ? "file2" : "kept2", 80));
    EXPECT_EQ(ModelParameters().name(-10), rio::fixed(ten ? "file10" : "kept10", 80));
    EXPECT_EQ(grids.g.s0(1, 1), -0.5);   // version 7 keeps a negative slope
    EXPECT_EQ(grids.g.cDepth(1, 1), 0.0);
    EXPECT_EQ(grids.g.cDepth(2, 1), 0.25);
    EXPECT_EQ(grids.g.SoilDepth(1, 1), 0.0);
    // Outside the 2 by 1 window, SoilDepth keeps its starting 9.0, while inside it the reader sets
    // SoilDepth to 0.
    EXPECT_EQ(grids.g.SoilDepth(3, 2), 9.0);
    // Up to 7.07 these parameters did not exist.
    EXPECT_EQ(ModelParameters().r(pn::BulkDen), 1.0);
    EXPECT_EQ(ModelParameters().i(pn::DirReg), 1);
    EXPECT_TRUE(ConsoleHas("  -- Input V7 RST2 file"));
  }
}

// Version 6 uses its own layout with no name lines and six values per node. Integers 9 to 20 and
// reals 55 to 70 come back zeroed, DirReg comes back as 1 and GridXY as 1. The depth grids are
// cleared entirely, and the negative slope -1 clamps to 0 here, unlike in version 7.
TEST_F(TextRestart, Version6HasFewerParametersAndNoDepths) {
  Rst2Text rst;
  rst.header = " LANDRIX 6.35";
  rst.layout = Rst2Text::Layout::V6;
  rst.nameLines = 0;
  rst.params = Rst2Text::Sized(DefaultParameters(), 2, 1);
  rst.params.r(pn::b5) = 3.0;
  rst.params.r(pn::dZTHold) = 4.0;
  rst.nodes = {" -1 0.5 0 7 8 1", " 2 0.5 0 7 8 1.5"};
  TestGrids grids(3, 2);
  Read(rst, grids);

  const ParameterBlock& p = ModelParameters();
  for (int n = 9; n <= 20; ++n) {
    if (n == pn::DirReg) continue;
    EXPECT_EQ(p.i(n), 0) << n;
  }
  EXPECT_EQ(p.i(pn::DirReg), 1);
  for (int n = 55; n <= 70; ++n) EXPECT_EQ(p.r(n), 0.0) << n;
  EXPECT_EQ(p.r(pn::GridXY), 1.0);
  EXPECT_EQ(p.r(pn::b5), 3.0);          // 6.35 is above 6.33
  EXPECT_EQ(p.r(pn::dZTHold), 0.0);     // ... but not above 6.38
  EXPECT_EQ(p.r(pn::FactMax), 1.0e6);
  for (const Grid<double>* a : {&grids.g.cDepth, &grids.g.SoilDepth})
    for (double v : *a) EXPECT_EQ(v, 0.0);   // the whole grids, ghost row and column too
  EXPECT_EQ(grids.g.s0(1, 1), 0.0);
  EXPECT_EQ(grids.g.s0(2, 1), 2.0);
  EXPECT_EQ(grids.g.Direct(2, 1), 1);
  EXPECT_TRUE(ConsoleHas("  -- Input V6 RST2 file"));
  EXPECT_TRUE(ConsoleHas("  -- LANDRIX Input File Version      6.35"));
}

// NumberedNodes gives record k the Z value 100 + k. Reversing x puts the first record at i = kx,
// and reversing y puts it at j = ky. The last record always goes to the opposite corner, (4 - i, 3
// - j).
TEST_F(TextRestart, ReversalFlagsChooseWhereTheFirstRecordGoes) {
  Rst2Text rst;
  rst.params = Rst2Text::Sized(DefaultParameters(), 3, 2);
  rst.nodes = NumberedNodes(6);
  struct Case {
    bool rx, ry;
    int i, j;
  };
  for (const Case& c : {Case{false, false, 1, 1}, Case{true, false, 3, 1}, Case{false, true, 1, 2},
                        Case{true, true, 3, 2}}) {
    TestGrids grids(3, 2);
    Read(rst, grids, c.rx, c.ry);
    EXPECT_EQ(grids.g.Z(c.i, c.j), 101.0) << c.rx << c.ry;
    EXPECT_EQ(grids.g.Z(4 - c.i, 3 - c.j), 106.0) << c.rx << c.ry;
  }
}

// A lower-case product word reads as a header. Any other word is a file error.
TEST_F(TextRestart, HeaderWordIsCaseBlindButMustBeTheProductWord) {
  Rst2Text rst;
  rst.params = Rst2Text::Sized(DefaultParameters(), 1, 1);
  rst.nodes = NumberedNodes(1);
  rst.header = "landrix 8.20";
  TestGrids grids(2, 2);
  Read(rst, grids);
  EXPECT_EQ(grids.g.Z(1, 1), 101.0);

  console.clear();
  rst.header = " VORNIC 8.20";
  Window w{};
  ExpectFileError([&] { w = Read(rst, grids); }, "RST2 file contains a bad header");

  // When IOStop lets the reader return, the window stays at 1, 1, 1, 1.
  SetIOStop(1, 0);
  console.clear();
  EXPECT_FALSE(ExitOf([&] { w = Read(rst, grids); }).has_value());
  EXPECT_EQ(w, (Window{1, 1, 1, 1}));
  EXPECT_FALSE(ConsoleHas("  -- LANDRIX Input File Version      8.20"));
}

TEST_F(TextRestart, WindowsLineEndsReadLikeUnixOnes) {
  Rst2Text rst;
  rst.params = Rst2Text::Sized(DefaultParameters(), 2, 1);
  rst.params.name(-3) = rio::fixed("uplift.model", 80);
  rst.nodes = NumberedNodes(2);
  std::string text = rst.Text(), crlf;
  // Every LF becomes CRLF, so each parameter line and name must still parse to the same values.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  testing::WriteFile(path, crlf);
  TestGrids grids(2, 1);
  Window w;
  ReadRestart(grids.nodes(), path, fixed, false, false, w);
  EXPECT_EQ(ModelParameters(), rst.params);
  EXPECT_EQ(grids.g.SoilDepth(2, 1), 0.75);
}

// Each record uses fixed-width fields as the model writes them. The 501 by 401 grids hold the 500
// by 400 window, indexed from 1.
TEST_F(TextRestart, ReadsALargeGridQuickly) {
  // One node record per line over 500 x 400 nodes: a linear read with no per-node setup.
  Rst2Text rst;
  rst.params = Rst2Text::Sized(DefaultParameters(), 500, 400);
  rst.nodes.assign(500 * 400, " .1234E-01 0.5000 1.0000 0.1234567890E+03       1234  3 0.0000E+00 0.1000E+01");
  TestGrids grids(501, 401);
  Read(rst, grids);
  EXPECT_EQ(grids.g.Area(500, 400), 1234.0);
  EXPECT_EQ(grids.g.SoilDepth(500, 400), 1.0);
}

}  // namespace
}  // namespace landrix
