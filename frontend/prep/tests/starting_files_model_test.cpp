// The starting files of a real survey grid, as gridded XYZ and as gridded raw input, read
// by the model's own restart and boundary readers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boundary_files.h"
#include "model_parameters.h"
#include "model_state.h"
#include "model_test.h"
#include "prep_run_fixture.h"
#include "recordio.h"
#include "restart_read.h"
#include "starting_files.h"

namespace prep {
namespace {

// The ESRI ASCII grid of the fixture: six header pairs, then the rows from the north.
struct Dem {
  int ncols = 0, nrows = 0;
  double nodata = 0.0;
  std::vector<double> values;
  // Column c, row r from the south, both from 0.
  double south(int c, int r) const {
    return values[static_cast<std::size_t>(nrows - 1 - r) * static_cast<std::size_t>(ncols) + static_cast<std::size_t>(c)];
  }
};

Dem LoadDem(const std::string& path) {
  std::ifstream in(path);
  Dem dem;
  std::string key;
  double value = 0.0;
  for (int k = 0; k < 6 && in >> key >> value; ++k) {
    if (key == "ncols") dem.ncols = static_cast<int>(value);
    if (key == "nrows") dem.nrows = static_cast<int>(value);
    if (key == "NODATA_value") dem.nodata = value;
  }
  for (double v = 0.0; in >> v;) dem.values.push_back(v);
  return dem;
}

class StartingFilesForTheModel : public testing::PrepRunTest {
 protected:
  void SetUp() override {
    PrepRunTest::SetUp();
    const std::string asc = std::string(SUITE_FIXTURES_DIR) + "/dem/hugo_site.asc";
    if (!std::filesystem::exists(asc)) GTEST_SKIP() << "no fixture " << asc;
    dem = LoadDem(asc);
    ASSERT_EQ(dem.values.size(), 76u * 55u);
    shell::CurrentParameters().Real(54) = 10.0;
  }

  // Reads both files as the model does and checks them against the grid; node (i0 + c,
  // j0 + r) holds DEM cell (c, r).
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

    landrix::ModelGrids g;
    for (landrix::Grid<double>* a : {&g.s0, &g.RanField, &g.Y, &g.Z, &g.Area, &g.cDepth, &g.SoilDepth})
      a->allocate(1, X, 1, Y);
    g.Direct.allocate(1, X, 1, Y);
    g.nx = X;
    g.ny = Y;
    landrix::FixedPoints fixed;
    landrix::Window window;
    landrix::ReadRestart(landrix::RestartGridsOf(g), restart, fixed, false, false, window);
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
        const double z = dem.south(c, r);
        const bool data = z != dem.nodata;
        if (data && g.Z(i0 + c, j0 + r) != z) ++mismatched;
        if (Domain(i0 + c, j0 + r) != 0) ++inside;
        if (data != (Domain(i0 + c, j0 + r) != 0)) ++mismatched;
      }
    EXPECT_EQ(mismatched, 0);
    EXPECT_EQ(inside, 2152);
  }

  Dem dem;
};

TEST_F(StartingFilesForTheModel, FromGriddedXyz) {
  std::string text;
  for (int r = 0; r < dem.nrows; ++r)
    for (int c = 0; c < dem.ncols; ++c)
      text += rio::FreeRecord().i(10 * c).i(10 * r).d_exact(dem.south(c, r)).str() + "\n";
  testkit::WriteFile(Path("hugo.grid.xyz"), text);
  RunPrepState& s = RunPrep();
  s.InputKind = "grd1";
  s.GriddedXyzName = rio::fixed(Path("hugo.grid.xyz"), kNameWidth);
  s.InputNx = dem.ncols + 1;
  s.InputNy = dem.nrows + 1;
  s.InputGridSpacing = 10.0;
  s.SubsampleStep = 1;
  s.XRunsFirst = true;
  shell::OutputDetails().outputName = rio::fixed(Path("hx"), kNameWidth);
  ASSERT_TRUE(CreateRst2());
  ExpectTheModelReads("hx", dem.ncols + 1, dem.nrows + 1, 2, 2);
}

TEST_F(StartingFilesForTheModel, FromGriddedRaw) {
  std::string text = "par er=0.0,750.0 nr=0.0,540.0 var=elevation\nline 76 55\ntime 0\n";
  for (int r = 0; r < dem.nrows; ++r)
    for (int c = 0; c < dem.ncols; ++c) text += "grid " + rio::free_real64_exact(dem.south(c, r)) + "\n";
  testkit::WriteFile(Path("hugo.grid.raw"), text);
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
