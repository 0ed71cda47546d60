// The fixture DEMs as the gridded inputs a modeller brings: node rows from the south, west to
// east, from the origin at the DEM's spacing; cells without data keep their no-data value.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "dem_restart.h"
#include "recordio.h"

namespace prep::testing {

// The DEM of the fixtures folder; none when the folder is absent.
inline std::optional<testkit::AsciiDem> FixtureDem(const std::string& name) {
  const std::filesystem::path asc = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem" / name;
  if (!std::filesystem::exists(asc)) return std::nullopt;
  return testkit::ReadAsciiDem(asc.string());
}

// A gridded XYZ listing of nx by ny points at spacing d from (x0, y0): x first (rows) or y first
// (columns), each way rising or falling; z(c, r) gives the height of column c, row r (from 0).
inline std::string ListedXyz(int nx, int ny, double x0, double y0, double d, bool xFirst, bool xFalls, bool yFalls,
                             const std::function<double(int, int)>& z) {
  std::string text;
  const int outer = xFirst ? ny : nx, inner = xFirst ? nx : ny;
  for (int o = 0; o < outer; ++o)
    for (int n = 0; n < inner; ++n) {
      int c = xFirst ? n : o, r = xFirst ? o : n;
      if (xFalls) c = nx - 1 - c;
      if (yFalls) r = ny - 1 - r;
      text += rio::FreeRecord().d_exact(x0 + c * d).d_exact(y0 + r * d).d_exact(z(c, r)).str() + "\n";
    }
  return text;
}

// One "x y z" record per cell, rows from the south (or, as GIS tools often export them,
// from the north), at the DEM's spacing or another.
inline std::string GriddedXyzText(const testkit::AsciiDem& dem, double spacing = 0.0, bool fromNorth = false) {
  const double d = spacing > 0.0 ? spacing : dem.cellsize;
  std::string text;
  for (int k = 1; k <= dem.nrows; ++k) {
    const int r = fromNorth ? k : dem.nrows + 1 - k;
    for (int c = 1; c <= dem.ncols; ++c)
      text += rio::FreeRecord().d_exact((c - 1) * d).d_exact((dem.nrows - r) * d).d_exact(dem.at(c, r)).str() + "\n";
  }
  return text;
}

// The raw header with the extent and the dimensions, then one "grid z" record per cell.
inline std::string GriddedRawText(const testkit::AsciiDem& dem) {
  std::string text = "par scale=1 er=0," + rio::free_real64_exact((dem.ncols - 1) * dem.cellsize) + " nr=0," +
                     rio::free_real64_exact((dem.nrows - 1) * dem.cellsize) + " var=elevation\nline " +
                     rio::free_int(dem.ncols) + " " + rio::free_int(dem.nrows) + "\ntime 0\n";
  for (int r = dem.nrows; r >= 1; --r)
    for (int c = 1; c <= dem.ncols; ++c) text += "grid " + rio::free_real64_exact(dem.at(c, r)) + "\n";
  return text;
}

}  // namespace prep::testing
