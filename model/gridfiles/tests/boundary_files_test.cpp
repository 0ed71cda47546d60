/*
 * Tests boundary files. InputBoundaries is run on small grids and checked for Domain, Region,
 * outlets, the region list, the window and the console text. Each error case must end the run with
 * one message and leave the file unchanged. Also covered are ReadBoundaryHeader and
 * ReadBoundarySize, RegionIndex and AddRegion, and the two writers, including their width limit
 * and the open and write failures that depend on IOStop.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boundary_files.h"
#include "output_test_fixture.h"

namespace landrix::testing {
namespace {

class BoundaryFileTest : public FileTest {
 protected:
  // Grids with a ghost column and row, filled with 7 to show what the reader touches.
  void Allocate(int nx, int ny) {
    // One extra column and row is allocated. The value 7 is left wherever the reader writes
    // nothing.
    Domain.allocate(1, nx + 1, 1, ny + 1);
    Region.allocate(1, nx + 1, 1, ny + 1);
    Domain.fill(7);
    Region.fill(7);
    kx = nx;
    ky = ny;
  }
  void Read(const std::string& text, int maxRegions = kRegionListCapacity) {
    WriteFile(Path("c.bnd"), text);
    // The file is rewritten before each read, while fixed, regions and window stay in the fixture
    // across reads.
    InputBoundaries(Path("c.bnd"), Domain, kx, ky, fixed, regions, maxRegions, Region, window);
  }
  // Reading must end the run with the one error text, the file left as it was.
  void ExpectEnd(const std::string& file, const std::string& text) {
    ExpectFileError([&] { Read(file); }, text);
    EXPECT_EQ(ReadFile(Path("c.bnd")), file);
  }

  Grid<std::int32_t> Domain, Region;
  std::int32_t kx = 0, ky = 0;
  FixedPoints fixed;
  RegionList regions;
  Window window;
};

TEST_F(BoundaryFileTest, SmallCatchment) {
  Allocate(3, 2);
  // Traced: in row 1, '.' is outside (0) and '^' is inside (-1) and becomes outlet (2,1). In row
  // 2, '1' and '2' are regions 1 and 2, and 'a' is inside with region -1.
  Read("catchment\n3 2\n.^.\n1a2\n");
  const int domain[2][3] = {{0, -1, 0}, {-1, -1, -1}};
  const int region[2][3] = {{-1, -1, -1}, {1, -1, 2}};
  for (int j = 1; j <= 2; ++j) {
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(Domain(i, j), domain[j - 1][i - 1]) << i << "," << j;
      EXPECT_EQ(Region(i, j), region[j - 1][i - 1]) << i << "," << j;
    }
  }
  // The reader sets the ghost column and row of Domain to 0.
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(Domain(4, j), 0);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Domain(i, 3), 0);
  EXPECT_EQ(Region(4, 1), 7);   // the ghosts of Region are not the reader's
  EXPECT_EQ(fixed.NFixed, 1);
  EXPECT_EQ(fixed.FixedI[0], 2);
  EXPECT_EQ(fixed.FixedJ[0], 1);
  EXPECT_EQ(regions.RegionCount, 2);
  EXPECT_EQ(regions.Regions[0], 1);
  EXPECT_EQ(regions.Regions[1], 2);
  EXPECT_EQ(regions.RegionSlot[1], 1);
  EXPECT_EQ(regions.RegionSlot[2], 2);
  // The window spans the inside nodes: i from 1 to 3 and j from 1 to 2.
  EXPECT_EQ(window, (Window{1, 3, 1, 2}));
  EXPECT_EQ(kx, 3);
  EXPECT_EQ(ky, 2);
  // The area of 4 counts the inside nodes '^', '1', 'a' and '2'.
  const std::vector<std::string> expected = {
      "  -- Opening BND file = " + Path("c.bnd"),
      "  -- Irregular boundaries have been input",
      "  -- Total catchment Area =  4",
      "  -- No of specified catchment outlets 1",
      "  -- DATA range X =  1 3",
      "                Y =  1 2",
  };
  EXPECT_EQ(ConsoleLines(), expected);
}

TEST_F(BoundaryFileTest, WindowRegionsAndLineEnds) {
  Allocate(5, 3);
  // Windows line ends; characters after nx are ignored; a region met again is listed once;
  // "0" is region 10; letters are inside without a region.
  Read("t\r\n5 3\r\n.....xyz\r\n.1^0.\r\n..11b\r\n");
  EXPECT_EQ(window, (Window{2, 5, 2, 3}));
  EXPECT_EQ(regions.RegionCount, 2);
  EXPECT_EQ(regions.Regions[1], 10);
  EXPECT_EQ(regions.RegionSlot[10], 2);
  EXPECT_EQ(Region(4, 2), 10);
  EXPECT_EQ(Region(5, 3), -1);
  EXPECT_EQ(Domain(5, 3), -1);

  // A second file keeps the list: regions already there are not added again.
  Read("t\n5 3\n.....\n..2..\n.^1..\n");
  // '2' is new and takes slot 3, while '1' is already listed.
  EXPECT_EQ(regions.RegionCount, 3);
  EXPECT_EQ(regions.Regions[2], 2);
  EXPECT_EQ(regions.RegionSlot[2], 3);
}

TEST_F(BoundaryFileTest, LongRowsContinueOnTheNextLine) {
  const int nx = 10002;
  Allocate(nx, 1);
  // Row 1 holds 10001 characters, '^' then 10000 dots. The next line "3" supplies node 10002,
  // which is inside with region 3.
  Read("t\n10002 1\n^" + std::string(10000, '.') + "\n3\n");
  EXPECT_EQ(Domain(1, 1), -1);
  EXPECT_EQ(Domain(10001, 1), 0);
  EXPECT_EQ(Domain(nx, 1), -1);
  EXPECT_EQ(Region(nx, 1), 3);
}

TEST_F(BoundaryFileTest, RowErrorsEndTheRun) {
  Allocate(3, 3);
  const std::string c = Path("c.bnd");
  // Each case rewrites c.bnd and expects the single message shown.
  ExpectEnd("t\n3 2\n...\n1a2\n", "No Outlet node has been specified in the boundary file " + c);
  // A blank, a row one character short and a carriage return inside the row are all reported as an
  // invalid space at the node they occupy.
  ExpectEnd("t\n3 2\n.^.\n1a \n", "Invalid space in boundary file " + c + " at position (i, j) = (     3,     2)");
  ExpectEnd("t\n3 2\n.^.\n1a\n", "Invalid space in boundary file " + c + " at position (i, j) = (     3,     2)");
  ExpectEnd("t\n3 2\n.^\r.\n1a2\n", "Invalid space in boundary file " + c + " at position (i, j) = (     3,     1)");
  ExpectEnd("t\n3 3\n.^.\n1a2\n", "Premature end of BND file at Line = 3: " + c + " holds 2 of its 3 rows");
  ExpectEnd("t\n3 x\n.^.\n", "Premature end of BND file in header: " + c + " has no size line nx ny (line 2)");
  ExpectEnd("t\n", "Premature end of BND file in header: " + c + " has no size line nx ny (line 1)");
  // The grids were allocated 4 by 4 (3 + 1), so a 5 by 3 file does not fit.
  ExpectEnd("t\n5 3\n.^...\n", "Boundary file " + c + " has 5 x 3 nodes, more than the grids hold (4 x 4)");
}

TEST_F(BoundaryFileTest, TooManyRegionsForTheList) {
  Allocate(3, 1);
  WriteFile(Path("c.bnd"), "t\n3 1\n^21\n");
  // The row holds regions 2 and 1, one more than the list capacity of 1 allows.
  EXPECT_THROW(InputBoundaries(Path("c.bnd"), Domain, kx, ky, fixed, regions, 1, Region, window), support::ProgramExit);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Too many Regions in InputBoundaries > 1")) << console;
}

TEST_F(BoundaryFileTest, PrematureEndIsFinalWhateverIOStop) {
  Allocate(3, 3);
  // SetIOStop(1, 0) turns other errors into returns (see the writer test below), but a premature
  // end still ends the run.
  SetIOStop(1, 0);
  ExpectEnd("t\n3 3\n.^.\n", "Premature end of BND file at Line = 2: " + Path("c.bnd") + " holds 1 of its 3 rows");
}

TEST_F(BoundaryFileTest, OpenFailureNamesTheFile) {
  Allocate(3, 2);
  const std::string name = Path("none.bnd");
  EXPECT_THROW(InputBoundaries(name, Domain, kx, ky, fixed, regions, 36, Region, window), support::ProgramExit);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Cannot OPEN boundary file " + name)) << console;
}

TEST_F(BoundaryFileTest, TooManyOutlets) {
  // With nx = kMaxFixedPoints + 1 the row holds 15001 outlets, split over lines of 10001 and 5000
  // characters.
  const int nx = kMaxFixedPoints + 1;
  Allocate(nx, 1);
  ExpectEnd("t\n15001 1\n" + std::string(10001, '^') + "\n" + std::string(5000, '^') + "\n",
            "No of Outlet nodes in boundary file " + Path("c.bnd") + " too large: Max Allowed = 15000");
}

TEST_F(BoundaryFileTest, HeaderSetsTheGridSize) {
  WriteFile(Path("h.bnd"), "t\n30 20\n");
  // x starts below the file's 30 and y above its 20. Both end at the file's sizes, and the
  // enlargement is announced.
  std::int32_t x = 10, y = 40;
  ReadBoundaryHeader(Path("h.bnd"), x, y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 20);
  EXPECT_TRUE(ConsoleHas("  --- The Grid is too small for input boundaries"));
  EXPECT_TRUE(ConsoleHas("      KX, KY increased"));

  console.clear();
  x = 50;
  y = 50;
  // With both sizes already larger, they are still set to 30 by 20, and only the opening line is
  // printed.
  ReadBoundaryHeader(Path("h.bnd"), x, y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(ConsoleLines().size(), 1u);

  WriteFile(Path("empty.bnd"), "t\n");
  // A header without a size line ends the run.
  EXPECT_THROW(ReadBoundaryHeader(Path("empty.bnd"), x, y), support::ProgramExit);

  // The size alone, for a grid that is not the boundary file's to set: nothing said of it.
  console.clear();
  const BoundarySize size = ReadBoundarySize(Path("h.bnd"));
  EXPECT_EQ(size.nx, 30);
  EXPECT_EQ(size.ny, 20);
  EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"  -- Opening BND file = " + Path("h.bnd")});
}

TEST_F(BoundaryFileTest, RegionIndexAndAddRegion) {
  // Digits 1 to 9 map to themselves, '0' maps to 10, and 'a' to 'z' map to 11 to 36; capitals and
  // symbols give -1.
  EXPECT_EQ(RegionIndex('1'), 1);
  EXPECT_EQ(RegionIndex('0'), 10);
  EXPECT_EQ(RegionIndex('a'), 11);
  EXPECT_EQ(RegionIndex('z'), 36);
  EXPECT_EQ(RegionIndex('A'), -1);
  EXPECT_EQ(RegionIndex('^'), -1);

  // A list whose single entry is 0 makes AddRegion end the run with its internal error.
  regions.RegionCount = 1;
  regions.Regions[0] = 0;
  EXPECT_THROW(AddRegion(3, regions, 36), support::ProgramExit);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Internal error in  AddRegion"));
}

TEST_F(BoundaryFileTest, WriteBoundaryFileAndReadItBack) {
  Grid<std::int32_t> mask(4, 3);
  mask(2, 1) = -1;
  mask(1, 2) = -1;
  mask(2, 2) = -1;
  mask(3, 2) = -1;
  FixedPoints outlets;
  outlets.NFixed = 1;
  outlets.FixedI[0] = 2;
  outlets.FixedJ[0] = 1;
  // Rows are nx + 1 wide and ny + 1 rows are written: mask -1 gives '*', the outlet gives '^' and
  // the ghost column and row are '.'. The title loses its trailing blanks and is written after one
  // blank.
  WriteBoundaryFile(mask, Path("w.bnd"), 3, 2, "written   ", outlets);
  const std::vector<std::string> expected = {" written", " 3 2", ".^..", "***.", "...."};
  EXPECT_EQ(ReadLines(Path("w.bnd")), expected);
  EXPECT_TRUE(ConsoleHas("  -- BND boundary file " + Path("w.bnd") + " output"));

  Allocate(3, 2);
  // The reader takes the first nx characters of the first ny rows, so the ghost '.' characters do
  // not disturb the read-back.
  InputBoundaries(Path("w.bnd"), Domain, kx, ky, fixed, regions, 36, Region, window);
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Domain(i, j), mask(i, j)) << i << "," << j;
  EXPECT_EQ(fixed.NFixed, 1);
}

TEST_F(BoundaryFileTest, WriteBoundaryFileWidthLimit) {
  Grid<std::int32_t> mask(201, 2);
  FixedPoints outlets;
  // nx = 199 gives rows of 200 characters; nx = 200 is refused before any file is created.
  WriteBoundaryFile(mask, Path("199.bnd"), 199, 1, "t", outlets);
  const auto lines = ReadLines(Path("199.bnd"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].size(), 200u);

  ExpectFileError([&] { WriteBoundaryFile(mask, Path("200.bnd"), 200, 1, "t", outlets); },
                  "Error in writing boundary file " + Path("200.bnd") + ": X DIMENSION of the boundary is too large > 200");
  EXPECT_FALSE(std::filesystem::exists(Path("200.bnd")));
}

TEST_F(BoundaryFileTest, WriteBoundaryFile2UsesSignAndDirections) {
  Grid<std::int32_t> domain(3, 2), direct(3, 2);
  domain(1, 1) = -1;
  domain(2, 1) = -1;
  domain(3, 2) = -1;
  direct(2, 1) = -5;
  direct(3, 2) = 3;
  // With sign -1, Domain -1 nodes are written as '*', or as '^' where direct is negative (node
  // (2,1) with -5). With sign 1 none of these nodes is marked.
  WriteBoundaryFile2(domain, direct, Path("d.bnd"), 3, 2, "t", -1);
  const std::vector<std::string> inside = {" t", " 3 2", "*^..", "..*."};
  EXPECT_EQ(ReadLines(Path("d.bnd")), inside);
  WriteBoundaryFile2(domain, direct, Path("d.bnd"), 3, 2, "t", 1);
  const std::vector<std::string> none = {" t", " 3 2", "....", "...."};
  EXPECT_EQ(ReadLines(Path("d.bnd")), none);
}

TEST_F(BoundaryFileTest, WriterOpenFailureDependsOnIOStop) {
  Grid<std::int32_t> mask(3, 2);
  FixedPoints outlets;
  const std::string name = Path("no-folder/x.bnd");
  // Under IOStop (1, 0) a failed open prints these two lines and returns instead of ending the
  // run.
  const std::string refused = "  -- Error in opening new boundary file\n              NAME = " + name + "\n";
  ExpectFileError([&] { WriteBoundaryFile(mask, name, 2, 1, "t", outlets); },
                  "Error in opening new boundary file: " + name);
  SetIOStop(1, 0);
  console.clear();
  WriteBoundaryFile2(mask, mask, name, 2, 1, "t", 1);
  EXPECT_EQ(console, refused);

  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  console.clear();
  // /dev/full opens but refuses writes, so the write error is printed and the call returns.
  WriteBoundaryFile(mask, "/dev/full", 2, 1, "t", outlets);
  EXPECT_EQ(console, "  -- Error in writing TO new boundary file\n              NAME = /dev/full\n");
}

}  // namespace
}  // namespace landrix::testing
