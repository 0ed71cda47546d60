/*
 * Tests of reading and writing region files. RegionText builds a file of four title lines, a size
 * line "nx ny" and one row of characters per j. ReadRegionFile fills an integer grid with a code
 * for each character and checks the size against the model's grid. ReadRegionFileNoCheck fills a
 * logical mask, false only for '.', and checks only that the mask, or an optional model size,
 * holds the file. WriteRegionFile writes codes back as characters and never replaces an existing
 * file.
 */
#include <gtest/gtest.h>

#include <functional>

#include "output_test_fixture.h"
#include "region_files.h"

namespace landrix::testing {
namespace {

class RegionFileTest : public FileTest {
 protected:
  static std::string RegionText(int nx, int ny, const std::vector<std::string>& rows) {
    std::string text = "REGIONS\nline 2\nline 3\nline 4\n" + std::to_string(nx) + " " + std::to_string(ny) + "\n";
    for (const std::string& r : rows) text += r + "\n";
    return text;
  }
};

TEST_F(RegionFileTest, CharacterTable) {
  WriteFile(Path("r.rgn"), RegionText(10, 1, {".10azAZ*^#"}));
  Grid<std::int32_t> region(11, 2);
  // The grid starts at 9 and status at 5, to show that the reader zeroes every cell outside the
  // file and sets status to 0.
  region.fill(9);
  int status = 5;
  ReadRegionFile(Path("r.rgn"), region, 10, 1, status);
  EXPECT_EQ(status, 0);
  // For example, '.' reads 0, '0' reads 10, 'z' reads 36 and 'Z' reads 62.
  const int expected[] = {0, 1, 10, 11, 36, 37, 62, 63, 64, 65};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(region(i, 1), expected[i - 1]) << i;
  EXPECT_EQ(region(11, 1), 0);
  EXPECT_EQ(region(11, 2), 0);
  EXPECT_EQ(region(1, 2), 0);
  EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"  -- Opening RGN file = " + Path("r.rgn")});

  support::LogicalHolder2D mask;
  mask.allocate(1, 10, 1, 1);
  ReadRegionFileNoCheck(Path("r.rgn"), mask, status);
  // In the mask only '.' reads false; every other character reads true.
  EXPECT_FALSE(mask(1, 1));
  for (int i = 2; i <= 10; ++i) EXPECT_TRUE(mask(i, 1)) << i;
}

// A file of another size than the model's grid is that, whether or not the grids would hold
// it; a file larger than a mask cannot be read into it. Each is one error.
TEST_F(RegionFileTest, SizeChecks) {
  WriteFile(Path("s.rgn"), RegionText(40, 30, {}));
  const std::string s = Path("s.rgn");
  Grid<std::int32_t> region(41, 32);
  int status = 0;
  // The grid could hold 40 by 30, but the size must equal the model's 40 by 31.
  ExpectFileError([&] { ReadRegionFile(s, region, 40, 31, status); },
                  "Size of region file (40,30) does not match rst2 file (40,31) for region file = " + s);
  Grid<std::int32_t> small(39, 31);
  ExpectFileError([&] { ReadRegionFile(s, small, 39, 30, status); },
                  "Size of region file (40,30) does not match rst2 file (39,30) for region file = " + s);
  // The sizes match, but a grid 39 wide cannot take 40 columns.
  ExpectFileError([&] { ReadRegionFile(s, small, 40, 30, status); },
                  "Region file " + s + " has 40 x 30 nodes, more than the grids hold (39 x 31)");

  support::LogicalHolder2D mask;
  mask.allocate(1, 40, 1, 29);
  ExpectFileError([&] { ReadRegionFileNoCheck(s, mask, status); },
                  "Region file " + s + " has 40 x 30 nodes, more than the grids hold (40 x 29)");
  support::LogicalHolder2D none;
  // A mask that was never allocated is reported as 0 x 0.
  ExpectFileError([&] { ReadRegionFileNoCheck(s, none, status); },
                  "Region file " + s + " has 40 x 30 nodes, more than the grids hold (0 x 0)");
  // A mask over a grid's ghost column and row holds one more than the model's grid.
  support::LogicalHolder2D wide;
  wide.allocate(1, 41, 1, 31);
  // The mask holds 41 by 31, so only the optional model size (39 x 30) refuses the file.
  ExpectFileError([&] { ReadRegionFileNoCheck(s, wide, status, 39, 30); },
                  "Region file " + s + " has 40 x 30 nodes, more than the model's grid (39 x 30)");
  ExpectFileError([&] { ReadRegionFileNoCheck(s, wide, status, 40, 29); },
                  "Region file " + s + " has 40 x 30 nodes, more than the model's grid (40 x 29)");
  WriteFile(Path("w.rgn"), RegionText(40, 30, std::vector<std::string>(30, std::string(40, '1'))));
  ReadRegionFileNoCheck(Path("w.rgn"), wide, status, 40, 30);
  EXPECT_TRUE(wide(40, 30));
  // Column 41 lies past the file and is set false.
  EXPECT_FALSE(wide(41, 30));
}

// A name is used whole, however long (cut, it would name another file), and rows end at LF,
// CR or CRLF.
TEST_F(RegionFileTest, LongNamesAndLineEndsReadAsWritten) {
  const std::string longName = Path(std::string(90, 'n') + ".rgn");
  // The 90-character name must open whole. Rows end at a bare CR here.
  WriteFile(longName, "title\rtwo\rthree\rfour\r 3 2\r1.a\r.*.\r");
  Grid<std::int32_t> region(4, 3);
  int status = 0;
  ReadRegionFile(longName, region, 3, 2, status);
  EXPECT_EQ(region(1, 1), 1);
  EXPECT_EQ(region(3, 1), 11);
  EXPECT_EQ(region(2, 2), 63);
  EXPECT_EQ(region(1, 2), 0);
}

TEST_F(RegionFileTest, RowFailures) {
  Grid<std::int32_t> region(6, 4);
  int status = 0;
  WriteFile(Path("b.rgn"), RegionText(5, 3, {"11111", "11111", "1111 1"}));
  ExpectFileError([&] { ReadRegionFile(Path("b.rgn"), region, 5, 3, status); },
                  "Invalid space in region file " + Path("b.rgn") + " at position (i, j) = (     5,     3)");
  WriteFile(Path("p.rgn"), RegionText(5, 3, {"11111", "11111"}));
  ExpectFileError([&] { ReadRegionFile(Path("p.rgn"), region, 5, 3, status); },
                  "Premature end of RGN file at Line = 3: " + Path("p.rgn") + " holds 2 of its 3 rows");
  // The end is final whatever IOStop says; the status tells the file was not opened.
  for (const int stop : {1, 0}) {
    // Opening fails with the switch at 1 and at 0 alike, and status becomes -1 both times.
    SetIOStop(1, stop);
    status = 0;
    ExpectFileError([&] { ReadRegionFile(Path("none.rgn"), region, 5, 3, status); },
                    "Error opening region file " + Path("none.rgn"));
    EXPECT_EQ(status, -1);
  }
  WriteFile(Path("h.rgn"), "title\nonly\n");
  ExpectFileError([&] { ReadRegionFile(Path("h.rgn"), region, 5, 3, status); },
                  "Reading the size line of the region file failed: file " + Path("h.rgn") + ", line 2");
}

TEST_F(RegionFileTest, MaskGhostsAndLowerBounds) {
  WriteFile(Path("m.rgn"), RegionText(40, 30, std::vector<std::string>(30, std::string(40, '.'))));
  int status = 0;
  support::LogicalHolder2D wide;
  wide.allocate(1, 41, 1, 31);
  wide.fill(true);
  // The ghost column 41 and row 31 are cleared although the mask was filled true.
  ReadRegionFileNoCheck(Path("m.rgn"), wide, status);
  EXPECT_FALSE(wide(41, 1));
  EXPECT_FALSE(wide(41, 31));
  EXPECT_FALSE(wide(1, 31));

  support::LogicalHolder2D exact;
  // Lower bounds of 2 are accepted, and the file's dots leave both corners false.
  exact.allocate(2, 40, 2, 30);   // the window of a model grid
  exact.fill(true);
  ReadRegionFileNoCheck(Path("m.rgn"), exact, status);
  EXPECT_FALSE(exact(2, 2));
  EXPECT_FALSE(exact(40, 30));
}

TEST_F(RegionFileTest, WriteRegionFileAndReadItBack) {
  Grid<std::int32_t> region(7, 2);
  const int values[] = {36, 37, 61, 62, 0, -3};
  for (int i = 1; i <= 6; ++i) region(i, 1) = values[i - 1];
  region(1, 2) = 1;
  region(2, 2) = 10;
  // With factor 1, 36 is written as 'z', 62 as '?', and 0 and -3 both as '.'.
  WriteRegionFile(region, Path("w.rgn"), 6, 2, "regions  ", 1);
  const std::vector<std::string> expected = {" regions", "", "", "", " 6 2", "zAY?...", "10....."};
  EXPECT_EQ(ReadLines(Path("w.rgn")), expected);
  EXPECT_TRUE(ConsoleHas("  -- RGN Region file " + Path("w.rgn") + " output"));

  Grid<std::int32_t> back(7, 3);
  int status = 0;
  ReadRegionFile(Path("w.rgn"), back, 6, 2, status);
  // The round trip loses some values: '?' reads back as 65, and -3 comes back as 0.
  const int readBack[] = {36, 37, 61, 65, 0, 0};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(back(i, 1), readBack[i - 1]) << i;
  EXPECT_EQ(back(2, 2), 10);

  WriteRegionFile(region, Path("n.rgn"), 6, 2, "negative", -1);
  // With factor -1 only the -3 becomes a digit, '3'; every other value is written as '.'.
  EXPECT_EQ(ReadLines(Path("n.rgn")).at(5), ".....3.");
}

TEST_F(RegionFileTest, WriteRegionFileNeverReplaces) {
  Grid<std::int32_t> region(3, 2);
  WriteFile(Path("old.rgn"), "keep\n");
  // An existing file is an error, and the message speaks of a boundary file.
  ExpectFileError([&] { WriteRegionFile(region, Path("old.rgn"), 2, 1, "t", 1); },
                  "Error in opening new boundary file: " + Path("old.rgn"));
  SetIOStop(1, 0);
  // With the switch at 0 the writer returns, and the old file keeps its text.
  WriteRegionFile(region, Path("old.rgn"), 2, 1, "t", 1);
  EXPECT_EQ(ReadFile(Path("old.rgn")), "keep\n");
}

}  // namespace
}  // namespace landrix::testing
