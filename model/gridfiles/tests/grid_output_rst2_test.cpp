/*
 * Tests of the RST2 restart writer. The fixture builds a two by one node grid, a parameter block p
 * and a fixed-point list. Write passes them to WriteRST2 and reads the file back as lines.
 * NodeRecord finds a node's line by skipping the 26 header lines and one line per fixed point. The
 * tests check the exact columns of the header and of the node records, and when records turn wide.
 * They also cover scaling, masked nodes, the channel indicator, the free-form record for values
 * too big for their fields, and failures to open or write the file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "output_test_fixture.h"
#include "restart_write.h"

namespace landrix::testing {
namespace {

class RestartWriteTest : public FileTest {
 protected:
  // Two by one nodes; node (1,1) carries values that fit every field.
  void SetUp() override {
    FileTest::SetUp();
    // Domain_X and Domain_Y must match the two by one nodes the grids hold, since the header
    // writes them and each test expects one record per node.
    p = DefaultParameters();
    p.i(pn::Domain_X) = 2;
    p.i(pn::Domain_Y) = 1;
    // Node (2,1) has a negative elevation, so the fixed-width field has to carry a sign: -3.0 is
    // expected as " -.3000000000E+01".
    g = MakeGrids(2, 1);
    SetNode(1, 1, {0.01234, 0.5, 1.0, 12.5, 123.9, 3, 0.25, 1.5});
    SetNode(2, 1, {0.0, 0.0, 0.0, -3.0, 0.0, 5, 0.0, 0.0});
  }
  // The field order is the column order of a node record: slope, random field, channel value,
  // elevation, area, direction, channel depth and soil depth.
  struct Node {
    double s0, ran, y, z, area;
    int direct;
    double cdepth, soil;
  };
  void SetNode(int i, int j, const Node& v) {
    g.s0(i, j) = v.s0;
    g.RanField(i, j) = v.ran;
    g.Y(i, j) = v.y;
    g.Z(i, j) = v.z;
    g.Area(i, j) = v.area;
    g.Direct(i, j) = v.direct;
    g.cDepth(i, j) = v.cdepth;
    g.SoilDepth(i, j) = v.soil;
  }
  std::vector<std::string> Write(RestartWriteOptions options = {}) {
    // The name is passed with trailing blanks but read back without them; the console line in
    // NarrowFileLayout names the same trimmed path.
    WriteRST2(g, Path("run-0000010.rst2") + "     ", fixed, p, options);
    return ReadLines(Path("run-0000010.rst2"));
  }
  // Records after the header, parameter block, names, point count and points.
  static std::string NodeRecord(const std::vector<std::string>& lines, std::size_t points, std::size_t n) {
    return lines.at(26 + points + n);
  }

  ParameterBlock p;
  ModelGrids g;
  FixedPoints fixed;
};

TEST_F(RestartWriteTest, NarrowFileLayout) {
  p.i(pn::RunTime) = 1000;
  p.i(19) = -7;
  p.r(pn::dZ) = 0.25;
  p.r(70) = -1.5;
  p.name(pn::Erosion) = rio::fixed("erosion.model", 80);
  Program().scale[0] = 2.0;   // dZ is written times its factor
  fixed.NFixed = 1;
  fixed.FixedI[0] = 2;
  fixed.FixedJ[0] = 1;

  const auto lines = Write();
  // 26 header lines, one fixed-point line and two node records.
  ASSERT_EQ(lines.size(), 26u + 1u + 2u);
  EXPECT_EQ(lines[0], " LANDRIX         8.33              ");
  EXPECT_EQ(lines[0].size(), 35u);
  // The integers go six to a line, ten characters each: RunTime 1000, then 100, the domain 2 and
  // 1, 0 and 100.
  EXPECT_EQ(lines[1], "      1000       100         2         1         0       100");
  EXPECT_EQ(lines[2].size(), 60u);
  EXPECT_EQ(lines[3].size(), 60u);
  // Twenty integers fill three lines of six and a fourth line of two, so parameters 19 and 20 end
  // the integer block.
  EXPECT_EQ(lines[4], "        -7         0");
  EXPECT_EQ(lines[5].substr(0, 16), "  0.50000000E+00");
  // The fifty reals 21 to 70 go five to a line in 16-character fields, which makes ten lines of 80
  // characters.
  for (int r = 5; r < 15; ++r) EXPECT_EQ(lines[static_cast<std::size_t>(r)].size(), 80u);
  // Parameter 70 is the last field of the last real line, columns 64 to 79.
  EXPECT_EQ(lines[14].substr(64), " -0.15000000E+01");
  EXPECT_EQ(lines[15], rio::fixed("erosion.model", 80));
  // The other nine file names are written as 80 blanks.
  for (int r = 16; r < 25; ++r) EXPECT_EQ(lines[static_cast<std::size_t>(r)], std::string(80, ' '));
  EXPECT_EQ(lines[25], " 1");
  EXPECT_EQ(lines[26], " 2 1");
  // The narrow record is 10 + 7 + 7 + 17 + 11 + 3 + 11 + 11 + 1 = 78 characters. The area 123.9
  // appears as the integer 123, and the slope has no leading zero.
  EXPECT_EQ(NodeRecord(lines, 1, 0),
            " .1234E-01 0.5000 1.0000 0.1250000000E+02        123  3 0.2500E+00 0.1500E+01 ");
  EXPECT_EQ(NodeRecord(lines, 1, 0).size(), 78u);
  EXPECT_EQ(NodeRecord(lines, 1, 1),
            " .0000E+00 0.0000 0.0000 -.3000000000E+01          0  5 0.0000E+00 0.0000E+00 ");
  EXPECT_TRUE(ConsoleHas(" RST2 file " + Path("run-0000010.rst2") + " output"));
}

// A three-digit exponent keeps its letter, so that readers which want one (Python's float)
// take the file; the digits, and so what the model reads back, are those of the Ew.d field.
TEST_F(RestartWriteTest, ThreeDigitExponentsKeepTheirLetter) {
  p.r(70) = -2.5e-120;
  SetNode(1, 1, {2.625e-103, 0.5, 1.0, 1.0e-150, 123.9, 3, 3.5e-110, 1.25e+120});
  const auto lines = Write();
  // A three-digit exponent makes the field 17 characters, one more than the 16 of "
  // -0.15000000E+01".
  EXPECT_EQ(lines[14].substr(64), " -0.25000000E-119");
  // No fixed points are set in this test, so node records start right after the point count.
  EXPECT_EQ(NodeRecord(lines, 0, 0),
            " .2625E-102 0.5000 1.0000 0.1000000000E-149        123  3 0.3500E-109 0.1250E+121 ");
  EXPECT_EQ(NodeRecord(lines, 0, 1),
            " .0000E+00 0.0000 0.0000 -.3000000000E+01          0  5 0.0000E+00 0.0000E+00 ");
}

TEST_F(RestartWriteTest, WideRecordsFollowTheModes) {
  struct Case {
    int modeErode, modeRunoff, modeDir;
    bool wide;
  };
  const Case cases[] = {{0, 0, 0, false}, {19, 19, 6, false}, {20, 0, 0, true}, {0, 20, 0, true},
                        {0, 0, 7, true},  {0, 0, 8, true},    {0, 0, 9, false}};
  for (const Case& c : cases) {
    p.i(pn::ModeErode) = c.modeErode;
    p.i(pn::ModeRunoff) = c.modeRunoff;
    p.i(pn::ModeDir) = c.modeDir;
    // The cases mark the edges: erode or runoff mode 20 makes records wide and 19 does not.
    // Direction mode 7 or 8 makes them wide, and 6 or 9 does not.
    EXPECT_EQ(WideRestartRecords(p), c.wide) << c.modeErode << " " << c.modeRunoff << " " << c.modeDir;
  }
}

TEST_F(RestartWriteTest, WideRecordScalesSlopeAndArea) {
  p.i(pn::ModeDir) = 7;
  const auto lines = Write();
  EXPECT_EQ(NodeRecord(lines, 0, 0),
            " .1234E-01 0.5000 1.0000 0.1250000000E+02 0.1239000000E+03   3 0.2500E+00 0.1500E+01 ");
  EXPECT_EQ(NodeRecord(lines, 0, 0).size(), 85u);

  Program().areaScale = 100.0;
  Program().lengthScale = 0.1;
  const auto scaled = Write();
  // lengthScale 0.1 turns the slope 0.01234 into 0.001234.
  EXPECT_EQ(NodeRecord(scaled, 0, 0).substr(0, 10), " .1234E-02");
  // areaScale 100 turns the area 123.9 into 12390.
  EXPECT_EQ(NodeRecord(scaled, 0, 0).substr(42, 16), "0.1239000000E+05");
}

TEST_F(RestartWriteTest, MaskedNodesAndUnmaskedWrites) {
  g.Domain(1, 1) = 0;
  g.Domain(2, 1) = -1;
  // With the mask flag on, node (1,1) with Domain 0 gets the short masked record, whose direction
  // is 5 whatever the node holds. Node (2,1) with Domain -1 still gets a full record.
  const auto masked = Write({true, true, 8.33f});
  EXPECT_EQ(NodeRecord(masked, 0, 0), " 0 0 0 0 0 5 0 0");
  EXPECT_EQ(NodeRecord(masked, 0, 1).size(), 78u);

  // Without the mask flag Domain is not looked at.
  const auto unmasked = Write({false, true, 8.33f});
  EXPECT_EQ(NodeRecord(unmasked, 0, 0).size(), 78u);
  EXPECT_EQ(NodeRecord(unmasked, 0, 0).substr(0, 10), " .1234E-01");
}

TEST_F(RestartWriteTest, StochasticIndicatorAndFixedPoints) {
  // 1/at * b5 * (b3 * A^m3)^m5 * s^n5 with unit exponents: 1 * 1 * A * s.
  p.r(pn::OneOverAt) = 1.0;
  p.r(pn::b5) = 1.0;
  p.r(pn::b3) = 1.0;
  p.r(pn::m3) = 1.0;
  p.r(pn::m5) = 1.0;
  p.r(pn::n5) = 1.0;
  p.r(pn::YFix) = 0.75;
  SetNode(1, 1, {0.01, 0.5, 0.0, 1.0, 1.0, 1, 0, 0});     // 0.01 > 0.005: channel
  SetNode(2, 1, {0.004, 0.5, 0.0, 1.0, 1.0, 1, 0, 0});    // 0.004: none
  ModelGrids& grids = g;
  // Domain -1 everywhere keeps every node out of the masked record when a later write turns the
  // mask flag on.
  grids.Domain.fill(-1);

  auto indicators = [&](RestartWriteOptions o) {
    const auto lines = Write(o);
    const std::size_t points = static_cast<std::size_t>(fixed.NFixed);
    // Columns 18 to 23 are the channel field: ten characters of slope, seven of random value, then
    // its leading blank.
    return std::make_pair(NodeRecord(lines, points, 0).substr(18, 6), NodeRecord(lines, points, 1).substr(18, 6));
  };
  // With the second option false, the channel value is the computed indicator, not g.Y, which is
  // zero here.
  EXPECT_EQ(indicators({false, false, 8.33f}), std::make_pair(std::string("1.0000"), std::string("0.0000")));

  fixed.NFixed = 1;
  fixed.FixedI[0] = 2;
  fixed.FixedJ[0] = 1;
  // A fixed point takes YFix, 0.75, in place of the indicator.
  EXPECT_EQ(indicators({false, false, 8.33f}).second, "0.7500");
  // Deterministic channels keep Y at fixed points too.
  g.Y(2, 1) = 0.25;
  EXPECT_EQ(indicators({false, true, 8.33f}).second, "0.2500");
  // A masked fixed point stays a masked record.
  g.Domain(2, 1) = 0;
  const auto lines = Write({true, false, 8.33f});
  // With one fixed point, node (2,1) is record 1 after one point line.
  EXPECT_EQ(NodeRecord(lines, 1, 1), " 0 0 0 0 0 5 0 0");
}

TEST_F(RestartWriteTest, OverflowingFieldsGiveOneFreeFormRecord) {
  struct Case {
    const char* what;
    Node node;
    bool wide;
    std::string record;
  };
  // Each case has one value too big for its field. Random 9.99996 rounds to 10.0000, which is
  // seven characters. Area 1.5e12 has more digits than ten.
  const Case cases[] = {
      {"negative slope", {-0.5, 0.5, 1.0, 12.5, 123.9, 3, 0.25, 1.5}, false, "   -0.5 0.5 1.0 12.5 123.9 3 0.25 1.5"},
      {"channel value beyond F6.4", {0.5, 0.5, 10.0, 12.5, 7.0, 3, 0.0, 0.0}, false, "   0.5 0.5 10.0 12.5 7.0 3 0.0 0.0"},
      {"random value rounding past its width", {0.5, 9.99996, 0.0, 1.0, 7.0, 3, 0.0, 0.0}, false,
       "   0.5 9.99996 0.0 1.0 7.0 3 0.0 0.0"},
      {"area beyond I10", {0.5, 0.5, 0.0, 1.0, 1.5e12, 3, 0.0, 0.0}, false, "   0.5 0.5 0.0 1.0 1.5E+12 3 0.0 0.0"},
      {"direction beyond I2", {0.5, 0.5, 0.0, 1.0, 7.0, -14, 0.0, 0.0}, true, "   0.5 0.5 0.0 1.0 7.0 -14 0.0 0.0"},
  };
  for (const Case& c : cases) {
    console.clear();
    // Only the wide layout is tried for the direction -14.
    p.i(pn::ModeErode) = c.wide ? 20 : 0;
    SetNode(1, 1, c.node);
    const auto lines = Write();
    // One fixed-width node record is replaced by one free-form line, so the count stays 26 + 0 +
    // 2.
    ASSERT_EQ(lines.size(), 28u) << c.what;   // still one record per node
    EXPECT_EQ(NodeRecord(lines, 0, 0), c.record) << c.what;
    // Only the node that overflows falls back to free form; the other keeps its fixed layout.
    EXPECT_EQ(NodeRecord(lines, 0, 1).size(), c.wide ? 85u : 78u) << c.what;
    EXPECT_TRUE(ConsoleHas("  -- Recoverable error : DATA too big for field")) << c.what;
    // The file name in the error notice is cut to 50 characters.
    EXPECT_TRUE(ConsoleHas(" " + std::string("             NAME = ") + Path("run-0000010.rst2").substr(0, 50)))
        << c.what << "\n" << console;
  }
}

TEST_F(RestartWriteTest, OpenFailureEndsTheRun) {
  // The folder does not exist, so opening fails and the run ends with that error.
  const std::string name = Path("missing-folder/run.rst2");
  ExpectFileError([&] { WriteRST2(g, name, fixed, p, {}); }, "Unable TO OPEN a RST2 output file: " + name);
}

TEST_F(RestartWriteTest, FailedWriteEndsTheRun) {
  // Writes to /dev/full fail for lack of space, so this reaches the write-failure path after a
  // successful open.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  EXPECT_THROW(WriteRST2(g, "/dev/full", fixed, p, {}), support::ProgramExit);
  EXPECT_NE(console.find("/dev/full"), std::string::npos) << console;
}

}  // namespace
}  // namespace landrix::testing
