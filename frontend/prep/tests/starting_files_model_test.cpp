// The starting files of a real survey grid, as gridded XYZ and as gridded raw input, read
// by the model's own restart and boundary readers.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "boundary_files.h"
#include "dem_inputs.h"
#include "model_parameters.h"
#include "model_restart_grids.h"
#include "model_test.h"
#include "prep_run_fixture.h"
#include "recordio.h"
#include "starting_files.h"

namespace prep {
namespace {

class StartingFilesForTheModel : public testing::PrepRunTest {
 protected:
  void SetUp() override {
    PrepRunTest::SetUp();
    const std::optional<testkit::AsciiDem> fixture = testing::FixtureDem("hugo_site.asc");
    if (!fixture) GTEST_SKIP() << "no fixture folder";
    dem = *fixture;
    ASSERT_EQ((std::array{dem.ncols, dem.nrows}), (std::array{76, 55}));
    shell::CurrentParameters().Real(54) = 10.0;
  }

  // Reads both files as the model does and checks them against the grid; node (i0 + c,
  // j0 + r) holds DEM cell c, row r from the south (both from 0).
  void ExpectTheModelReads(const std::string& base, int X, int Y, int i0, int j0) {
    testkit::SupportSession model;
    const std::string restart = Path(base + "-start.rst2"), boundary = Path(base + ".bnd");
    double version = 0.0;
    std::int32_t nfixed = 0;
    ASSERT_TRUE(landrix::ReadRST2Header(restart, version, nfixed));
    EXPECT_EQ(version, double(8.04f));
    EXPECT_EQ(nfixed, 1);
    EXPECT_EQ(landrix::ModelParameters().i(landrix::pn::Domain_X), X);
    EXPECT_EQ(landrix::ModelParameters().i(landrix::pn::Domain_Y), Y);

    testing::ModelRestart read;
    testing::ReadModelRestart(restart, X, Y, read);
    const landrix::ModelGrids& g = read.grids;
    landrix::Window& window = read.window;
    EXPECT_EQ(window, (landrix::Window{1, X, 1, Y}));

    std::int32_t kx = X, ky = Y;
    landrix::Grid<std::int32_t> Domain(X + 1, Y + 1), Region(X + 1, Y + 1);
    landrix::RegionList regions;
    landrix::FixedPoints outlets;
    landrix::InputBoundaries(boundary, Domain, kx, ky, outlets, regions, landrix::kRegionListCapacity, Region, window);
    EXPECT_EQ(kx, X);
    EXPECT_EQ(ky, Y);
    EXPECT_GT(outlets.NFixed, 0);

    int inside = 0, mismatched = 0;
    for (int r = 0; r < dem.nrows; ++r)
      for (int c = 0; c < dem.ncols; ++c) {
        const double z = dem.at(c + 1, dem.nrows - r);
        const bool data = dem.has_data(c + 1, dem.nrows - r);
        if (data && g.Z(i0 + c, j0 + r) != z) ++mismatched;
        if (Domain(i0 + c, j0 + r) != 0) ++inside;
        if (data != (Domain(i0 + c, j0 + r) != 0)) ++mismatched;
      }
    EXPECT_EQ(mismatched, 0);
    EXPECT_EQ(inside, 2152);
  }

  // The DEM's gridded XYZ text as the chosen input, read x first at this spacing.
  RunPrepState& ChooseXyz(const std::string& text, double spacing) {
    testkit::WriteFile(Path("hugo.grid.xyz"), text);
    RunPrepState& s = RunPrep();
    s.InputKind = "grd1";
    s.GriddedXyzName = rio::fixed(Path("hugo.grid.xyz"), kNameWidth);
    s.InputNx = dem.ncols + 1;
    s.InputNy = dem.nrows + 1;
    s.InputGridSpacing = spacing;
    s.SubsampleStep = 1;
    s.XRunsFirst = true;
    return s;
  }

  testkit::AsciiDem dem;
};

TEST_F(StartingFilesForTheModel, FromGriddedXyz) {
  ChooseXyz(testing::GriddedXyzText(dem), 10.0);
  shell::OutputDetails().outputName = rio::fixed(Path("hx"), kNameWidth);
  ASSERT_TRUE(CreateRst2());
  ExpectTheModelReads("hx", dem.ncols + 1, dem.nrows + 1, 2, 2);
}

// Rows from the north at 2.5 apart, as the reader lays them out: placed by coordinates.
TEST_F(StartingFilesForTheModel, FromGriddedXyzListedFromTheNorthAtAFractionalSpacing) {
  RunPrepState& s = ChooseXyz(testing::GriddedXyzText(dem, 2.5, true), 2.5);
  s.InputCorner = {0.0, 0.0};
  s.YFalls = true;
  shell::OutputDetails().outputName = rio::fixed(Path("hn"), kNameWidth);
  ASSERT_TRUE(CreateRst2());
  EXPECT_EQ(shell::CurrentParameters().Real(54), 2.5);
  EXPECT_EQ((std::array{shell::CurrentParameters().Real(55), shell::CurrentParameters().Real(56)}),
            (std::array{-2.5, -2.5}));
  ExpectTheModelReads("hn", dem.ncols + 1, dem.nrows + 1, 2, 2);
}

TEST_F(StartingFilesForTheModel, FromGriddedRaw) {
  testkit::WriteFile(Path("hugo.grid.raw"), testing::GriddedRawText(dem));
  RunPrepState& s = RunPrep();
  s.InputKind = "raw ";
  s.RawGridName = rio::fixed(Path("hugo.grid.raw"), kNameWidth);
  s.InputNx = dem.ncols;
  s.InputNy = dem.nrows;
  s.RawColumnMap = {-1, -1, -1, 1, -1, -1, -1, -1, -1, -1};
  shell::OutputDetails().outputName = rio::fixed(Path("hr"), kNameWidth);
  ASSERT_TRUE(CreateRst2());
  ExpectTheModelReads("hr", dem.ncols, dem.nrows, 1, 1);
}

}  // namespace
}  // namespace prep
