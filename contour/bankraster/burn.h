// The burn-in's numerical steps: which cells the banks cross, their raising to the bank
// crest, the centimetre raster, the one-sweep single-cell pit fill, the hand-back of the
// elevations, the extra centimetre on bank cells and the rebasing of high rasters.
#pragma once

#include <cstdint>

#include "bank_file.h"
#include "grid.h"

namespace bankraster {

using grid::Grid;

// Node (i, j) at (east + (i-1) gridXY, north + (j-1) gridXY); its cell is the square of
// side gridXY centred on it.
struct BurnGeometry {
  int nx = 0, ny = 0;
  double gridXY = 1.0, east = 0.0, north = 0.0;
  double x(int i) const { return east + double(i - 1) * gridXY; }
  double y(int j) const { return north + double(j - 1) * gridXY; }
};

// The cell of node (i, j): xlo = x - gridXY/2, xhi = xlo + gridXY, the same along y.
struct CellBox {
  double xlo, xhi, ylo, yhi;
};
CellBox BoxOf(const BurnGeometry& g, int i, int j);

// How many edges of the box the segment (x1, y1)-(x2, y2) crosses: the crossing lies on
// the edge (its ends included) and the segment's end points lie strictly on both sides of
// the edge's line. A segment puts a cell on its bank with one crossing, or with two when it
// is the bank's first or last segment.
int EdgeCrossings(const CellBox& c, double x1, double y1, double x2, double y2);

// True when no point of the bank's extent lies on the grid's cells (x(1) - gridXY/2 to
// x(nx) + gridXY/2, the same along y), so that the bank cannot burn any of them.
bool BankOutsideGrid(const Bank& bank, const BurnGeometry& g);

// The burn-in's own grids, sized per run.
struct BurnGrids {
  Grid<std::int32_t> BankCell;   // 1 on a bank
  Grid<std::int32_t> RasterCm;   // elevation in whole centimetres
  Grid<double> Crest;            // highest end point of the segments that put the cell on a bank
  void allocate(int nx, int ny);
};

// Highest raster value whose I8 field, with the bank centimetre added, still keeps a blank
// before its digits (99999.98 m).
inline constexpr std::int32_t kMaxRasterCm = 9999998;

struct BurnCounts {
  long long bankCells = 0;
  long long raised = 0;
  double maxInput = 0.0;   // largest input elevation
  bool tooHigh = false;    // an elevation beyond kMaxRasterCm centimetres (then the pass stops)
  double tooHighValue = 0.0;
};

// Marks the bank cells and their crests (cells at or below 0 never take part) and makes
// the centimetre raster, row by row. Z is not changed.
BurnCounts BurnPass(const BankStore& banks, const BurnGeometry& g, const Grid<double>& Z, BurnGrids& grids);

struct PitCounts {
  long long count = 0;
  std::int32_t largest = 0;
  std::int32_t smallest = 1073741824;
  float sum = 0.0f;
  float average() const { return count > 0 ? sum / static_cast<float>(count) : 0.0f; }
};

// One in-place sweep over the interior cells: a cell below all eight neighbours, as they
// stand at that moment, is raised to the lowest of them.
PitCounts FillSingleCellPits(Grid<std::int32_t>& RasterCm, int nx, int ny);

struct RasterRange {
  double largest = 0.0;
  double smallest = 1.0e9;
};

// Z := RasterCm / 100 where the raster is positive (measuring the range), then one
// centimetre more on every bank cell.
RasterRange HandBack(Grid<double>& Z, BurnGrids& grids, int nx, int ny);

// Above 30000 cm every raster value greater than 1 drops by one less than the smallest
// positive value, so that every surveyed cell stays positive.
void Rebase(Grid<std::int32_t>& RasterCm, const RasterRange& range, int nx, int ny);

}  // namespace bankraster
