#include <gtest/gtest.h>

#include <limits>

#include "grid_checks.h"
#include "run_fixture.h"

namespace landrix::testing {
namespace {

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

class GridChecksTest : public RunTest {};

TEST_F(GridChecksTest, NodeCountInSixtyFourBits) {
  EXPECT_EQ(GridNodeCount(40, 40), 41 * 41);
  EXPECT_EQ(GridNodeCount(kLargest - 1, kLargest - 1), std::int64_t(kLargest) * kLargest);
}

TEST_F(GridChecksTest, GridsBelowTwoIntervalsOrBeyondThirtyTwoBitsAreRefused) {
  CheckGridDimensions(2, 2);
  CheckGridDimensions(kLargest - 1, 40);
  struct Case {
    std::int32_t x, y;
  };
  for (const Case c : {Case{1, 40}, Case{40, 0}, Case{-5, 40}, Case{kLargest, 3}}) {
    console.clear();
    EXPECT_EQ(ExitStatus([&] { CheckGridDimensions(c.x, c.y); }), 1) << c.x << " " << c.y;
    EXPECT_NE(console.find("Invalid grid size: Domain_X = "), std::string::npos) << console;
  }
  console.clear();
  EXPECT_EQ(ExitStatus([] { CheckGridDimensions(1, 1, "c.bnd"); }), 1);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Invalid grid size in c.bnd: Domain_X = 1, Domain_Y = 1")) << console;
}

// A header's sizes must not size the grids when its file cannot hold that many nodes.
TEST_F(GridChecksTest, SizesLargerThanTheirFileAreRefused) {
  const std::string name = dir.write("big.rst2", std::string(400 * 300, 'x'));
  CheckGridDimensions(400, 300, name);
  CheckGridDimensions(4000, 300, "missing.rst2");   // no file to measure: the reader reports it
  CheckGridDimensions(256, 256, dir.write("small.bnd", "8 6\n"));   // a small grid's reader says where it ends
  for (const auto& [x, y] : {std::pair{401, 300}, std::pair{2000000000, 5}, std::pair{kLargest - 1, kLargest - 1}}) {
    console.clear();
    EXPECT_EQ(ExitStatus([&, x = x, y = y] { CheckGridDimensions(x, y, name); }), 1) << x << " " << y;
    EXPECT_TRUE(ConsoleHas("  --- ERROR --- Invalid grid size in " + name + ": Domain_X = " + std::to_string(x) +
                           ", Domain_Y = " + std::to_string(y)))
        << console;
  }
}

TEST_F(GridChecksTest, OutletsMustLieOnTheGrid) {
  FixedPoints outlets;
  outlets.NFixed = 3;
  outlets.FixedI = {2, 41, -41};
  outlets.FixedJ = {2, 1, -41};
  CheckOutletPositions(outlets, 40, 40);   // absolute values, nodes 1..41

  struct Case {
    std::int32_t i, j;
    const char* line;
  };
  const Case cases[] = {{42, 2, "  --- ERROR --- Outlet node outside the grid at (42,2)"},
                        {0, 5, "  --- ERROR --- Outlet node outside the grid at (0,5)"},
                        {3, -2147483647 - 1, "  --- ERROR --- Outlet node outside the grid at (3,-2147483648)"}};
  for (const Case& c : cases) {
    console.clear();
    outlets.FixedI[1] = c.i;
    outlets.FixedJ[1] = c.j;
    EXPECT_EQ(ExitStatus([&] { CheckOutletPositions(outlets, 40, 40); }), 1);
    EXPECT_TRUE(ConsoleHas(c.line)) << console;
  }
  outlets = FixedPoints{};
  outlets.NFixed = 15001;
  EXPECT_EQ(ExitStatus([&] { CheckOutletPositions(outlets, 40, 40); }), 1);
}

}  // namespace
}  // namespace landrix::testing
