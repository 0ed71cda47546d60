/*
 * Tests raw frame output and grid.xyz. Each file gets a header once, then each frame adds a "time"
 * line, a "newgrid" line and one record per node. Also tested are the masked and plain node
 * records, the placement of header fields, xyz coordinate lines and failures that end the run. The
 * fixture's RawOutput carries state between the WriteRaw calls of a test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "output_test_fixture.h"
#include "raw_output.h"

namespace landrix::testing {
namespace {

class RawOutputTest : public FileTest {
 protected:
  void UseGrid(int kx, int ky) {
    // The writers take kx and ky from ModelParameters, so these are set together with the grids.
    ModelParameters().i(pn::Domain_X) = kx;
    ModelParameters().i(pn::Domain_Y) = ky;
    g = MakeGrids(kx, ky);
    g.Domain.fill(-1);
  }
  std::vector<std::string> Frames(const std::string& name, std::initializer_list<int> times,
                                  RawFrameOptions options = {}) {
    for (int t : times) {
      // options.number is written as the frame's time.
      options.number = t;
      WriteRaw(g, Path(name), fixed, g.Sed, options, raw);
    }
    return ReadLines(Path(name));
  }
  ModelGrids g;
  FixedPoints fixed;
  RawOutput raw;
};

TEST_F(RawOutputTest, HeaderOnceThenFramesPerOutput) {
  UseGrid(100, 50);
  ModelParameters().r(pn::East) = 500.0;
  ModelParameters().r(pn::North) = 1000.0;
  ModelParameters().r(pn::GridXY) = 10.0;
  const auto lines = Frames("run.raw", {250, 500});

  // 2 header lines, plus 2 lines and 100 × 50 node records for each of the two frames, make 10012
  // lines.
  ASSERT_EQ(lines.size(), 2u + 2u * (2u + 5000u));
  // er runs from East to East + kx × GridXY = 500 + 100 × 10 = 1500, and nr from North to 1000 +
  // 50 × 10 = 1500.
  EXPECT_EQ(lines[0], rio::fixed("par scale=1 er=500.000,1500.000 nr=1000.000,1500.000 "
                                 "var=erosion,Elevation,random,gully,Area,directions,Slope,Domain",
                                 132));
  EXPECT_EQ(lines[1], "line 100  50");
  EXPECT_EQ(lines[2], "time       250");
  EXPECT_EQ(lines[3], "newgrid");
  // The second frame starts after 2 + 2 + 5000 lines, at index 5004.
  EXPECT_EQ(lines[5004], "time       500");
  EXPECT_EQ(lines[5005], "newgrid");
  EXPECT_EQ(raw.xrange, (std::array<double, 2>{500.0, 1500.0}));
  EXPECT_EQ(raw.yrange, (std::array<double, 2>{1000.0, 1500.0}));
  EXPECT_EQ(console, " Raw file " + Path("run.raw") + " output\n Raw file " + Path("run.raw") + " output\n");
}

TEST_F(RawOutputTest, EveryNewFileGetsItsHeader) {
  UseGrid(1, 1);
  RawFrameOptions options;
  // Both files use the same RawOutput, yet each new file still gets its own header.
  WriteRaw(g, Path("a.raw"), fixed, g.Sed, options, raw);
  WriteRaw(g, Path("b.raw"), fixed, g.Sed, options, raw);
  for (const char* name : {"a.raw", "b.raw"}) {
    const auto lines = ReadLines(Path(name));
    ASSERT_EQ(lines.size(), 5u) << name;
    EXPECT_EQ(lines[0].rfind("par scale=1 er=", 0), 0u);
    EXPECT_EQ(lines[1], "line   1   1");
  }
}

TEST_F(RawOutputTest, NodeRecords) {
  UseGrid(4, 1);
  Program().areaScale = 1.0;
  Program().lengthScale = 0.5;
  g.Sed(1, 1) = -0.001;
  g.Z(1, 1) = 12.5;
  g.RanField(1, 1) = 0.5;
  g.Y(1, 1) = 1.0;
  g.Area(1, 1) = 250.7;
  g.Direct(1, 1) = 3;
  g.s0(1, 1) = 0.02468;
  g.Domain(2, 1) = 0;                       // outside
  g.Area(3, 1) = 123456.0;                  // needs six digits
  g.Direct(3, 1) = 14;
  g.Domain(4, 1) = 0;

  // The second option is the mask: outside nodes get short records.
  const auto masked = Frames("m.raw", {1}, {0, true, true, 1});
  ASSERT_EQ(masked.size(), 8u);
  // Slope 0.02468 is written times lengthScale 0.5 as 0.1234E-01, and the area 250.7 is written as
  // 250. The last column, 1, marks an inside node.
  EXPECT_EQ(masked[4], "Grid -0.1000E-02  0.1250E+02  0.5  0.1000E+01   250  3  0.1234E-01 1");
  EXPECT_EQ(masked[4].size(), 68u);
  EXPECT_EQ(masked[5], "Grid 0 0 0 0 0 5  0.0000E+00 0");
  // Node (3,1), whose area needs six digits, is written as a free-format record instead of the
  // fixed "Grid" layout.
  EXPECT_EQ(masked[6], "   0.0 0.0 0.0 0.0 123456.0 14 0.0 1");

  // Without the mask every node is written in full, its last column from Domain.
  const auto plain = Frames("p.raw", {1}, {0, false, true, 1});
  // Without the mask, outside node (2,1) gets the full fixed layout filled with zeros.
  EXPECT_EQ(plain[5], "Grid  0.0000E+00  0.0000E+00  0.0  0.0000E+00     0  0  0.0000E+00 0");
  EXPECT_EQ(plain[7].substr(67), "0");
}

TEST_F(RawOutputTest, HeaderFieldsLoseLeadingBlanksAndStopAtTheEnd) {
  std::string header(132, ' ');
  int last = 0;
  // The field starts at column 5 (index 4) with its leading blanks dropped; last is set to 10, the
  // column of its final character.
  AppendHeaderField("   12.500", header, 5, last);
  EXPECT_EQ(header.substr(4, 6), "12.500");
  EXPECT_EQ(last, 10);
  // From column 130 only three characters fit. last stops at 132 and the header keeps its 132
  // characters.
  AppendHeaderField("abcdef", header, 130, last);
  EXPECT_EQ(header.substr(129), "abc");
  EXPECT_EQ(last, 132);
  EXPECT_EQ(header.size(), 132u);
}

TEST_F(RawOutputTest, GridXYZ) {
  UseGrid(100, 50);
  g.Z(1, 1) = 2.5;
  g.Z(100, 50) = -1.25;
  g.Domain(2, 1) = 0;
  // Coordinates are x = 500 + (i - 1) × 10 and y = 1000 + (j - 1) × 10. For example, node (100,
  // 50) is at 1490, 1490.
  const XYZGeometry geometry{100, 50, 10.0, 500.0, 1000.0};
  WriteXYZ(g.Z, Path("run.grid.xyz"), geometry, true, g.Domain);
  const auto lines = ReadLines(Path("run.grid.xyz"));
  ASSERT_EQ(lines.size(), 5000u);
  EXPECT_EQ(lines[0], " 500.0 1000.0 2.5");
  // With the fourth argument true, outside node (2,1) is written as -2 instead of its elevation.
  EXPECT_EQ(lines[1], " 510.0 1000.0  -2");
  EXPECT_EQ(lines[100], " 500.0 1010.0 0.0");
  EXPECT_EQ(lines[4999], " 1490.0 1490.0 -1.25");

  WriteXYZ(g.Z, Path("run.grid.xyz"), geometry, false, g.Domain);
  // With it false, the same node shows its elevation, 0.0.
  EXPECT_EQ(ReadLines(Path("run.grid.xyz")).at(1), " 510.0 1000.0 0.0");
}

TEST_F(RawOutputTest, XYZOpenFailureEndsTheRun) {
  UseGrid(1, 1);
  const std::string name = Path("no-folder/grid.xyz");
  ExpectFileError([&] { WriteXYZ(g.Z, name, {1, 1, 1.0, 0.0, 0.0}, false, g.Domain); },
                  "Unable TO OPEN a XYZ output file: " + name);
}

TEST_F(RawOutputTest, FailedWritesEndTheRun) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  UseGrid(2, 2);
  // /dev/full accepts the open and fails the write, and each writer ends the run with its own
  // message.
  ExpectFileError([&] { WriteRaw(g, "/dev/full", fixed, g.Sed, {}, raw); },
                  "Terminal error during writing of the raw file: /dev/full");
  ExpectFileError([&] { WriteXYZ(g.Z, "/dev/full", {2, 2, 1.0, 0.0, 0.0}, false, g.Domain); },
                  "Unable TO write to the XYZ output file at (2,2): /dev/full");
}

}  // namespace
}  // namespace landrix::testing
