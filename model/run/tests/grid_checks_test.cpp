/*
 * Exercises the checks made before any grid is sized: GridNodeCount, the grid-dimension check with
 * and without a file to measure, and the checks that outlets lie inside the computed window. Each
 * refusal ends the program with status 1 and writes an error line; the RunTest fixture catches
 * these through ExitStatus and console. A separate check covers boundary-file outlets in the first
 * row or column, which are lost when the lower boundaries are raised to 2. It warns while some
 * outlet still works and refuses when none is left.
 */
#include <gtest/gtest.h>

#include <limits>

#include "grid_checks.h"
#include "run_fixture.h"

namespace landrix::testing {
namespace {

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

class GridChecksTest : public RunTest {};

TEST_F(GridChecksTest, NodeCountInSixtyFourBits) {
  // The count includes both end nodes, (x+1)·(y+1). A 40 by 40 grid gives 41·41 = 1681, and
  // kLargest−1 on each side gives kLargest squared, far beyond 32 bits.
  EXPECT_EQ(GridNodeCount(40, 40), 41 * 41);
  EXPECT_EQ(GridNodeCount(kLargest - 1, kLargest - 1), std::int64_t(kLargest) * kLargest);
}

TEST_F(GridChecksTest, GridsBelowTwoIntervalsOrBeyondThirtyTwoBitsAreRefused) {
  CheckGridDimensions(2, 2);
  CheckGridDimensions(kLargest - 1, 40);
  struct Case {
    std::int32_t x, y;
  };
  // Each case breaks one rule: fewer than two intervals in x, none in y, a negative size, or
  // kLargest, whose x+1 nodes would not fit in 32 bits.
  for (const Case c : {Case{1, 40}, Case{40, 0}, Case{-5, 40}, Case{kLargest, 3}}) {
    console.clear();
    EXPECT_EQ(ExitStatus([&] { CheckGridDimensions(c.x, c.y); }), 1) << c.x << " " << c.y;
    EXPECT_NE(console.find("Invalid grid size: Domain_X = "), std::string::npos) << console;
  }
  console.clear();
  // With a file name given, the message names that file ahead of the sizes.
  EXPECT_EQ(ExitStatus([] { CheckGridDimensions(1, 1, "c.bnd"); }), 1);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Invalid grid size in c.bnd: Domain_X = 1, Domain_Y = 1")) << console;
}

// A header's sizes must not size the grids when its file cannot hold that many nodes.
TEST_F(GridChecksTest, SizesLargerThanTheirFileAreRefused) {
  // The file holds 400·300 bytes. A 400 by 300 grid passes, while one more column, or the huge
  // sizes below, ask for more nodes than the file can hold.
  const std::string name = dir.write("big.rst2", std::string(400 * 300, 'x'));
  CheckGridDimensions(400, 300, name);
  CheckGridDimensions(4000, 300, "missing.rst2");   // no file to measure: the reader reports it
  // This passes even though the file holds only a few bytes, far fewer than 256 by 256 nodes would
  // need.
  CheckGridDimensions(256, 256, dir.write("small.bnd", "8 6\n"));   // a small grid's reader says where it ends
  for (const auto& [x, y] : {std::pair{401, 300}, std::pair{2000000000, 5}, std::pair{kLargest - 1, kLargest - 1}}) {
    console.clear();
    // Structured bindings cannot be captured by a lambda before C++20, so x and y are copied into
    // init-captures.
    EXPECT_EQ(ExitStatus([&, x = x, y = y] { CheckGridDimensions(x, y, name); }), 1) << x << " " << y;
    EXPECT_TRUE(ConsoleHas("  --- ERROR --- Invalid grid size in " + name + ": Domain_X = " + std::to_string(x) +
                           ", Domain_Y = " + std::to_string(y)))
        << console;
  }
}

TEST_F(GridChecksTest, OutletsMustLieOnTheGrid) {
  FixedPoints outlets;
  outlets.NFixed = 3;
  outlets.FixedI = {2, 40, -40};
  outlets.FixedJ = {2, 2, -40};
  // Negative coordinates are judged by their absolute value, so (−40,−40) lies on the grid just as
  // (40,2) does.
  CheckOutletPositions(outlets, 40, 40);   // absolute values in the window 2..40

  struct Case {
    std::int32_t i, j;
    const char* line;
  };
  const Case cases[] = {{42, 2, "  --- ERROR --- Outlet node outside the grid at (42,2)"},
                        {0, 5, "  --- ERROR --- Outlet node outside the grid at (0,5)"},
                        {3, -2147483647 - 1, "  --- ERROR --- Outlet node outside the grid at (3,-2147483648)"},
                        // Node 41 is the ghost column, outside the window as column 1 is.
                        {41, 2, "  --- ERROR --- Outlet node outside the grid at (41,2)"},
                        {-5, -41, "  --- ERROR --- Outlet node outside the grid at (-5,-41)"}};
  for (const Case& c : cases) {
    console.clear();
    // Only the second outlet is replaced, and the other two stay valid, so every message must come
    // from the case itself.
    outlets.FixedI[1] = c.i;
    outlets.FixedJ[1] = c.j;
    EXPECT_EQ(ExitStatus([&] { CheckOutletPositions(outlets, 40, 40); }), 1);
    EXPECT_TRUE(ConsoleHas(c.line)) << console;
  }
  outlets = FixedPoints{};
  // With the lists emptied, a count of 15001 on its own is refused.
  outlets.NFixed = 15001;
  EXPECT_EQ(ExitStatus([&] { CheckOutletPositions(outlets, 40, 40); }), 1);
}

// A boundary file's outlets in its first row or column are lost when the window is raised to
// 2: named in a warning while another outlet works, an error when none is left.
TEST_F(GridChecksTest, BoundaryOutletsLostToTheFirstRowOrColumn) {
  FixedPoints outlets;
  outlets.NFixed = 2;
  outlets.FixedI = {4, 5};
  outlets.FixedJ = {3, 2};
  // The trailing blanks of the label are dropped in the message, which reads "c.bnd (first row or
  // column)".
  CheckLowerBoundaryOutlets(outlets, "boundary file c.bnd   ");
  EXPECT_EQ(console, "");

  outlets.FixedI = {1, 5};
  CheckLowerBoundaryOutlets(outlets, "boundary file c.bnd   ");
  EXPECT_TRUE(ConsoleHas("  --- WARNING --- Resetting the lower boundaries loses outlet (1,3) of boundary file c.bnd "
                         "(first row or column): it holds no node; the other outlets drain the catchment"))
      << console;

  console.clear();
  outlets.NFixed = 13;
  outlets.FixedI.assign(13, 1);
  // Twelve outlets lie in row 1 and only (6,14) still works. The warning lists the first ten lost
  // outlets and counts the other 2.
  outlets.FixedJ = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  outlets.FixedI[12] = 6;
  CheckLowerBoundaryOutlets(outlets, "boundary file c.bnd");
  EXPECT_TRUE(ConsoleHas("  --- WARNING --- Resetting the lower boundaries loses outlets (1,2) (1,3) (1,4) (1,5) (1,6) (1,7) (1,8) "
                         "(1,9) (1,10) (1,11) and 2 more of boundary file c.bnd (first row or column): they hold no "
                         "node; the other outlets drain the catchment"))
      << console;

  console.clear();
  outlets.NFixed = 1;
  outlets.FixedI = {3};
  outlets.FixedJ = {1};
  EXPECT_EQ(ExitStatus([&] { CheckLowerBoundaryOutlets(outlets, "boundary file c.bnd"); }), 1);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- No working outlet is left in boundary file c.bnd: its outlet (3,1) lies in "
                         "the first row or column, outside the window the model computes, and the catchment would "
                         "have no exit"))
      << console;
}

}  // namespace
}  // namespace landrix::testing
