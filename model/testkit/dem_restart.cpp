/*
 * Test helpers that turn elevation data into model restart files. ReadAsciiDem parses an ASCII
 * grid with NCOLS, NROWS, CELLSIZE and NODATA_VALUE header keys, CropDem cuts a window from it,
 * and SurfaceOfDem places it inside a blank border row and column. PyramidSurface builds a
 * synthetic Surface instead. WriteSurfaceRestart runs the model's direction and area analysis on a
 * Surface, marks channels by area, and writes the restart file and, when a path is given, the
 * boundary file.
 */
#include "dem_restart.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "areas.h"
#include "boundary_files.h"
#include "console.h"
#include "diranal.h"
#include "model_parameters.h"
#include "model_state.h"
#include "recordio.h"
#include "restart_write.h"

namespace testkit {

int AsciiDem::data_cells() const {
  return static_cast<int>(std::count_if(values.begin(), values.end(), [&](double v) { return v != nodata; }));
}

// Column and row are 1-based and the window must lie wholly inside; for example, col 2 with ncols
// 3 ends at column 4 of a 5-column grid. Cell size and no-data value are copied from the source.
AsciiDem CropDem(const AsciiDem& dem, int col, int row, int ncols, int nrows) {
  if (col < 1 || row < 1 || ncols < 1 || nrows < 1 || col + ncols - 1 > dem.ncols || row + nrows - 1 > dem.nrows)
    throw std::runtime_error("crop outside the DEM");
  AsciiDem crop = dem;
  crop.ncols = ncols;
  crop.nrows = nrows;
  crop.values.clear();
  for (int r = row; r < row + nrows; ++r)
    for (int c = col; c < col + ncols; ++c) crop.values.push_back(dem.at(c, r));
  return crop;
}

// Header keys other than the four read here are parsed but ignored. Values may spread over any
// number of lines, but their count must equal ncols times nrows.
AsciiDem ReadAsciiDem(const std::string& path) {
  auto src = rio::LineSource::open_file(path);
  if (!src) throw std::runtime_error("cannot open " + path);
  AsciiDem dem;
  const auto fail = [&](const std::string& what) {
    throw std::runtime_error(what + " in " + path + " at line " + std::to_string(src->line_number()));
  };
  std::string line;
  auto words = [](std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t k = 0;
    while ((k = text.find_first_not_of(" \t", k)) != std::string_view::npos) {
      const std::size_t e = std::min(text.find_first_of(" \t", k), text.size());
      out.push_back(text.substr(k, e - k));
      k = e;
    }
    return out;
  };
  std::vector<std::string_view> w;
  // Header lines begin with a letter; the first line that does not holds values.
  while (src->read_line(line) == rio::Status::Ok) {
    w = words(line);
    if (w.empty()) continue;
    const char c = w[0][0];
    // The first line whose first word does not start with a letter is the first data line; its
    // words stay in w and are parsed on the first pass of the value loop below.
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) break;
    if (w.size() < 2) fail("header line without a value");
    const std::string key = rio::upper(w[0]);
    const auto v = rio::parse_real_token(w[1]);
    if (!v) fail("bad header value");
    if (key == "NCOLS") dem.ncols = static_cast<int>(*v);
    else if (key == "NROWS") dem.nrows = static_cast<int>(*v);
    else if (key == "CELLSIZE") dem.cellsize = *v;
    else if (key == "NODATA_VALUE") dem.nodata = *v;
    // w is cleared after each header line, so if the input ends inside the header, no header words
    // are mistaken for values.
    w.clear();
  }
  // A grid with no rows or columns is refused before the product below is taken.
  if (dem.ncols < 1 || dem.nrows < 1) fail("no grid size");
  const std::size_t total = static_cast<std::size_t>(dem.ncols) * static_cast<std::size_t>(dem.nrows);
  dem.values.reserve(total);
  for (;;) {
    for (const std::string_view t : w) {
      const auto v = rio::parse_real_token(t);
      if (!v) fail("bad value '" + std::string(t) + "'");
      dem.values.push_back(*v);
    }
    if (src->read_line(line) != rio::Status::Ok) break;
    w = words(line);
  }
  if (dem.values.size() != total) fail("value count " + std::to_string(dem.values.size()) + " for the grid");
  return dem;
}

Surface SurfaceOfDem(const AsciiDem& dem) {
  Surface s;
  s.kx = dem.ncols + 1;
  s.ky = dem.nrows + 1;
  s.z.assign(static_cast<std::size_t>(s.kx) * static_cast<std::size_t>(s.ky), 0.0);
  s.active.assign(s.z.size(), 0);
  for (int row = 1; row <= dem.nrows; ++row)
    for (int col = 1; col <= dem.ncols; ++col) {
      if (!dem.has_data(col, row)) continue;
      // The file's first row is the top, so it lands on the highest j: with nrows 3, row 1 goes to
      // j = 4 and row 3 to j = 2. Column c goes to i = c + 1, leaving i = 1 and j = 1 as an
      // inactive border with height 0.
      const std::size_t n = s.index(col + 1, dem.nrows - row + 2);
      s.z[n] = dem.at(col, row);
      s.active[n] = 1;
    }
  return s;
}

Surface PyramidSurface(int k) {
  Surface s;
  s.kx = s.ky = k;
  s.z.assign(static_cast<std::size_t>(k) * static_cast<std::size_t>(k), 0.0);
  s.active.assign(s.z.size(), 1);
  // Example: with k = 4 the centre is 3, so cell (3,3) has height 40 and cell (1,1) has 10 × (4 −
  // 2) = 20.
  const double centre = 0.5 * (k + 2);
  for (int j = 1; j <= k; ++j)
    for (int i = 1; i <= k; ++i) {
      s.z[s.index(i, j)] = 10.0 * (k - std::max(std::abs(i - centre), std::abs(j - centre)));
      // The first row and column are inactive, as in SurfaceOfDem's border.
      if (i == 1 || j == 1) s.active[s.index(i, j)] = 0;
    }
  return s;
}

void WriteSurfaceRestart(const Surface& surface, const std::string& restartPath, const std::string& boundaryPath,
                         int channelArea) {
  using namespace landrix;
  const int kx = surface.kx, ky = surface.ky;
  std::string dropped;
  // The analysis's console output goes into a discarded string until RestoreConsole at the end.
  support::CaptureConsole(&dropped);

  ModelGrids g;
  // The model grids are one larger than the surface in each direction, and only indices 1 to kx
  // and 1 to ky are filled.
  g.nx = kx + 1;
  g.ny = ky + 1;
  for (Grid<double>* a : {&g.Z, &g.Y, &g.s0, &g.Area, &g.RanField, &g.cDepth, &g.SoilDepth}) *a = Grid<double>(g.nx, g.ny);
  for (Grid<std::int32_t>* a : {&g.Direct, &g.Domain, &g.Region}) *a = Grid<std::int32_t>(g.nx, g.ny);
  g.Direct.fill(kDirNone);
  for (int j = 1; j <= ky; ++j)
    for (int i = 1; i <= kx; ++i) {
      const std::size_t n = surface.index(i, j);
      g.Z(i, j) = surface.z[n];
      // Only active cells off the first row and column are marked as domain with -1, matching the
      // window 2 to kx by 2 to ky used below.
      if (surface.active[n] && i > 1 && j > 1) g.Domain(i, j) = -1;
    }

  ParameterBlock p = DefaultParameters();
  p.i(pn::Domain_X) = kx;
  p.i(pn::Domain_Y) = ky;
  p.i(pn::ModeDir) = 0;
  p.i(pn::ModeChanel) = 0;
  const Window w{2, kx, 2, ky};
  const FixedPoints fixed;
  // The direction and area routines' first-call flags are reset so each restart written here
  // starts them as on a first call.
  ResetDirectionFirstCallFlags();
  ResetAreaFirstCallFlags();
  bool changed = false;
  std::int32_t pits = 0, status = 0;
  LANDRIX_DIRANAL(g, w, true, fixed, p, changed, pits);
  AreaAnalysis(g, status, true, w, InflowList{}, p);
  for (int j = 1; j <= ky; ++j)
    for (int i = 1; i <= kx; ++i) g.Y(i, j) = g.Area(i, j) >= channelArea ? 1.0 : 0.0;

  RestartWriteOptions options;
  options.mask = true;
  WriteRST2(g, restartPath, fixed, p, options);
  // The boundary file is written only when a path is given.
  if (!boundaryPath.empty()) WriteBoundaryFile2(g.Domain, g.Direct, boundaryPath, kx, ky, "boundary", -1);
  support::RestoreConsole();
}

}  // namespace testkit
