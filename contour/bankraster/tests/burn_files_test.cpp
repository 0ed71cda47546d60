// The burn-in's text files: the RASTER rows north first, and "elev.tst" on a grid smaller
// than its fixed window.
#include <gtest/gtest.h>

#include "bankraster_test_support.h"
#include "burn_files.h"

namespace {

using namespace bankraster;

// The values 100*j+i give each cell a distinct value. The window's rows 10 down to 6 and its
// columns from 8 show 0 wherever they fall outside the 10x8 grid.
TEST(BurnFiles, ElevTstOutsideASmallGridIsZero) {
  grid::Grid<std::int32_t> r(10, 8);
  for (int j = 1; j <= 8; ++j)
    for (int i = 1; i <= 10; ++i) r(i, j) = 100 * j + i;
  std::vector<std::string> records;
  AppendElevTst(records, r, 10, 8);
  EXPECT_EQ(records, (std::vector<std::string>{
                         "  10         0         0         0         0         0         0",
                         "   9         0         0         0         0         0         0",
                         "   8       808       809       810         0         0         0",
                         "   7       708       709       710         0         0         0",
                         "   6       608       609       610         0         0         0",
                     }));
}

class RasterFile : public testkit::ScratchTest {};

TEST_F(RasterFile, RowsNorthFirstInEightColumns) {
  grid::Grid<std::int32_t> r(3, 2);
  r(1, 1) = 1, r(2, 1) = 22, r(3, 1) = 9999999;
  r(1, 2) = 0, r(2, 2) = 30001, r(3, 2) = 7;
  rio::TextWriter out;
  ASSERT_TRUE(out.open(Path("r.dem")));
  WriteRasterFile(out, r, 3, 2);
  ASSERT_TRUE(out.close());
  // Row j = 2 is printed first, so the file reads north at the top. Each value takes eight
  // columns, so 9999999 keeps a single leading blank.
  EXPECT_EQ(testkit::ReadFile(Path("r.dem")), "       0   30001       7\n       1      22 9999999\n");
}

}  // namespace
