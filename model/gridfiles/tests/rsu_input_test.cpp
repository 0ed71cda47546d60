#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "output_test_fixture.h"
#include "rsu_input.h"

namespace landrix::testing {
namespace {

class RSUInputTest : public FileTest {
 protected:
  // A 3 by 2 table of four columns as the model writes it; column c of node (i, j) holds
  // c * 100 + j * 10 + i.
  void SetUp() override {
    FileTest::SetUp();
    std::string text = "LANDRIX  8.33\n RSU output from LANDRIX\n\n\n 3 2 4\n 'A'  'B'  'C'  'D' \n";
    for (int j = 1; j <= 2; ++j) {
      for (int i = 1; i <= 3; ++i) {
        for (int c = 1; c <= 4; ++c) text += " " + rio::E(c * 100 + j * 10 + i, 12, 5);
        text += "\n";
      }
    }
    WriteFile(Path("run-0000100.rsu"), text);
  }
  static double Value(int c, int i, int j) { return c * 100 + j * 10 + i; }
};

TEST_F(RSUInputTest, ReadsOneColumn) {
  Grid<double> grid(4, 3);
  ReadInRSUi(Path("run-0000100.rsu"), grid, 1, 3, 2, false, false);
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(grid(i, j), Value(1, i, j)) << i << "," << j;
  EXPECT_EQ(grid(4, 1), 0.0);

  ReadInRSUi(Path("run-0000100.rsu"), grid, 3, 3, 2, true, true);
  EXPECT_EQ(grid(3, 2), Value(3, 1, 1));   // the first row goes to the far corner
  EXPECT_EQ(grid(1, 1), Value(3, 3, 2));
  EXPECT_TRUE(console.empty());
}

// A column the table does not hold would leave the grid as it was: the run ends.
TEST_F(RSUInputTest, ColumnBeyondTheTableEndsTheRun) {
  Grid<double> grid(4, 3);
  grid.fill(-1.0);
  for (int column : {5, 0}) {
    ExpectFileError([&] { ReadInRSUi(Path("run-0000100.rsu"), grid, column, 3, 2, false, false); },
                    "Trying to input an invalid RSU column in ReadInRSUi: " + Path("run-0000100.rsu") +
                        " holds 4 columns, column " + std::to_string(column) + " asked");
    EXPECT_EQ(grid(1, 1), -1.0);
  }
}

// A table of another grid, smaller or larger either way, ends the run before the grid is
// touched; so does one the grid cannot hold.
TEST_F(RSUInputTest, TableOfAnotherSizeEndsTheRun) {
  Grid<double> grid(5, 4);
  grid.fill(-1.0);
  const std::string name = Path("run-0000100.rsu");
  for (const auto& [kx, ky] : {std::pair{4, 2}, std::pair{3, 3}, std::pair{2, 2}, std::pair{3, 1}}) {
    ExpectFileError([&] { ReadInRSUi(name, grid, 1, kx, ky, false, false); },
                    "Size of RSU file " + name + " (3,2) does not match the model grid (" + std::to_string(kx) + "," +
                        std::to_string(ky) + ")");
    EXPECT_EQ(grid(1, 1), -1.0);
  }
  Grid<double> narrow(2, 3);
  ExpectFileError([&] { ReadInRSUi(name, narrow, 1, 3, 2, false, false); },
                  "Input RSU file too big      3     2 for LANDRIX <      2     3");
  EXPECT_THROW(ReadInRSUi(Path("missing.rsu"), grid, 1, 3, 2, false, false), support::ProgramExit);
  std::filesystem::create_directory(Path("folder.rsu"));
  ExpectFileError([&] { ReadInRSUi(Path("folder.rsu"), grid, 1, 3, 2, false, false); },
                  Path("folder.rsu") + " is a folder, not a file");
}

TEST_F(RSUInputTest, ShortTableEndsTheRunNamingItsLine) {
  WriteFile(Path("short.rsu"), "LANDRIX  8.33\n x\n\n\n 3 2 1\n 'A' \n 1.0\n 2.0\n");
  Grid<double> grid(4, 3);
  EXPECT_THROW(ReadInRSUi(Path("short.rsu"), grid, 1, 3, 2, false, false), support::ProgramExit);
  EXPECT_NE(console.find("short.rsu"), std::string::npos) << console;
}

// A value past a node row's columns would be passed over unread, and every later node read
// one value out of place.
TEST_F(RSUInputTest, NodeRowHoldingMoreThanItsColumnsEndsTheRun) {
  WriteFile(Path("wide.rsu"), "LANDRIX  8.33\n x\n\n\n 2 1 1\n 'A' \n 1.0 9.0\n 2.0\n");
  Grid<double> grid(3, 2);
  ExpectFileError([&] { ReadInRSUi(Path("wide.rsu"), grid, 1, 2, 1, false, false); },
                  "Line 7 of " + Path("wide.rsu") + ", \"1.0 9.0\", cannot be carried out: it holds more than is "
                  "read: a node row of the RSU file reads its 1 columns");
}

TEST_F(RSUInputTest, ReadsSignsAndThreeDigitExponents) {
  WriteFile(Path("e.rsu"), "LANDRIX  8.33\n RSU output from LANDRIX\n\n\n 2 1 2\n 'A'  'B' \n"
                           " -0.15000E+01  0.12345-100\n  0.00000E+00  0.25000+101\n");
  Grid<double> grid(3, 2);
  ReadInRSUi(Path("e.rsu"), grid, 2, 2, 1, false, false);
  EXPECT_EQ(grid(1, 1), 0.12345e-100);
  EXPECT_EQ(grid(2, 1), 0.25e101);
  ReadInRSUi(Path("e.rsu"), grid, 1, 2, 1, false, false);
  EXPECT_EQ(grid(1, 1), -1.5);
  EXPECT_EQ(grid(2, 1), 0.0);
}

TEST_F(RSUInputTest, ColumnCountBeyondTheFileEndsTheRun) {
  // A corrupt count must end with the file's name, not size a row buffer from it.
  WriteFile(Path("huge.rsu"), "LANDRIX  8.33\n x\n\n\n 3 2 2000000000\n 'A' \n 1.0\n");
  Grid<double> grid(4, 3);
  EXPECT_THROW(ReadInRSUi(Path("huge.rsu"), grid, 1, 3, 2, false, false), support::ProgramExit);
  EXPECT_NE(console.find("huge.rsu, line 7"), std::string::npos) << console;
}

TEST_F(RSUInputTest, OpenRSUAndReadAll) {
  int ncol = 0;
  EXPECT_FALSE(OpenRSU(Path("none.rsu"), ncol));
  EXPECT_TRUE(console.empty());

  EXPECT_TRUE(OpenRSU(Path("run-0000100.rsu") + "  ", ncol));
  EXPECT_EQ(ncol, 4);
  EXPECT_EQ(console, "  -- Opening RSU file = " + Path("run-0000100.rsu") + "  \n");

  WriteFile(Path("cut.rsu"), "LANDRIX  8.33\n");
  EXPECT_FALSE(OpenRSU(Path("cut.rsu"), ncol));

  auto source = rio::LineSource::open_file(Path("run-0000100.rsu"));
  rio::ListReader rows(*source);
  int nx = 0, ny = 0;
  ASSERT_EQ(ReadRSUSizes(rows, nx, ny, ncol), rio::Status::Ok);
  std::string headers;
  ASSERT_EQ(rows.read_line(headers), rio::Status::Ok);
  support::DoubleHolder3D all;
  all.allocate(1, 4, 1, 3, 1, 4);
  ReadRSUAll(rows, all, nx, ny, ncol, true, false);
  EXPECT_EQ(all(3, 1, 1), Value(1, 1, 1));
  EXPECT_EQ(all(1, 2, 4), Value(4, 3, 2));
}

}  // namespace
}  // namespace landrix::testing
