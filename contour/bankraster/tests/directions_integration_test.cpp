// The restricted-direction file read back by the model's own reader: its flags bar exactly
// the steps into bank cells from interior nodes.
#include <gtest/gtest.h>

#include "bankraster_test_support.h"
#include "burn_files.h"
#include "direction_tables.h"
#include "restricted.h"

namespace {

using namespace bankraster;
using namespace bankraster_test;

class DirectionFileForTheModel : public BankrasterTest {};

TEST_F(DirectionFileForTheModel, ModelReadsFlagsThatBarStepsIntoBankCells) {
  const BurnGeometry g{16, 10, 1.0, 0.0, 0.0};
  // One bank along y = 5 and one running diagonally give more than fifteen bank cells, which the
  // assertion checks before the file is written.
  const BankStore banks = {BankAt({{0.7, 5}, {4.7, 5}, {8.7, 5}, {12.7, 5}}, 12),
                           BankAt({{2.2, 0.6}, {6.1, 4.3}, {9.8, 8.6}, {14.4, 8.9}}, 15)};
  BurnGrids grids;
  BurnPass(banks, g, Flat(16, 10, 10.0), grids);
  ASSERT_GT(BankCells(grids).size(), 15u);

  rio::TextWriter out;
  ASSERT_TRUE(out.open(Path("banks.dir")));
  WriteDirectionFile(out, grids.BankCell, 16, 10);
  ASSERT_TRUE(out.close());

  landrix::ParameterBlock sim = landrix::DefaultParameters();
  sim.i(landrix::pn::Domain_X) = 16;
  sim.i(landrix::pn::Domain_Y) = 10;
  sim.name(landrix::pn::Directions) = rio::fixed(Path("banks.dir"), 80);
  landrix::AllowDirFlags allow;
  // The model's reader is run through ExitStatus and must end with status -1; if it does not, the
  // captured console is shown.
  ASSERT_EQ(ExitStatus([&] { landrix::ReadRestrictedDirections(sim, allow); }), -1) << console;

  for (int j = 1; j <= 10; ++j)
    for (int i = 1; i <= 16; ++i) {
      // Border nodes are never barred, so only a step from an interior node into a bank cell can
      // be blocked.
      const bool interior = i > 1 && i < 16 && j > 1 && j < 10;
      for (int k = 1; k <= 8; ++k) {
        const bool intoBank =
            interior && grids.BankCell(i + landrix::RingOffsetI[k], j + landrix::RingOffsetJ[k]) == 1;
        // Each of the eight ring steps must be allowed exactly when it does not lead from an
        // interior node into a bank cell.
        EXPECT_EQ(allow.allowed(k, i, j), !intoBank) << i << "," << j << " ring " << k;
      }
    }
}

}  // namespace
