/*
 * Formats the burn-in's grids as text records. The raster is written top row first in I8 fields,
 * the direction file gets one eight-flag record per node, and elev.tst gets the window of rows 10
 * to 6 and columns 8 to 13.
 */
#include "burn_files.h"

#include "direction_tables.h"

namespace bankraster {

void WriteRasterFile(rio::TextWriter& out, const grid::Grid<std::int32_t>& RasterCm, int nx, int ny) {
  std::string line;
  for (int j = ny; j >= 1; --j) {
    line.clear();
    for (int i = 1; i <= nx; ++i) rio::put_I(line, RasterCm(i, j), 8);
    out.line(line);
  }
}

void WriteDirectionFile(rio::TextWriter& out, const grid::Grid<std::int32_t>& BankCell, int nx, int ny) {
  for (const char* text : {"LANDRIX DIRECTIONS", "LINE 1", "LINE 2", "LINE 3"}) out.line(rio::FreeRecord().text(text).str());
  std::string line;
  rio::put_I(line, nx, 5);
  rio::put_I(line, ny, 5);
  out.line(line);
  for (int j = 1; j <= ny; ++j) {
    for (int i = 1; i <= nx; ++i) {
      const bool interior = i > 1 && i < nx && j > 1 && j < ny;
      line.clear();
      for (int k = 1; k <= 8; ++k) {
        // Border nodes skip the lookup, so only interior nodes read their eight neighbours.
        const bool barred = interior && BankCell(i + landrix::RingOffsetI[k], j + landrix::RingOffsetJ[k]) == 1;
        rio::put_I(line, barred ? 0 : 1, 1);
      }
      out.line(line);
    }
  }
}

void AppendElevTst(std::vector<std::string>& records, const grid::Grid<std::int32_t>& RasterCm, int nx, int ny) {
  for (int j = 10; j >= 6; --j) {
    std::string line;
    rio::put_I(line, j, 4);
    // Cells past the grid print 0: with nx = 10, columns 11 to 13 are written as 0.
    for (int i = 8; i <= 13; ++i) rio::put_I(line, i <= nx && j <= ny ? RasterCm(i, j) : 0, 10);
    records.push_back(std::move(line));
  }
}

}  // namespace bankraster
