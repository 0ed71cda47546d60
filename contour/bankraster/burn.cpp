// Bank cells, crests and the centimetre raster. Each segment is tested only against the
// cells that its bounding box, widened by one cell, covers: a segment can mark no other
// cell, and marks and crests do not depend on the order of the tests.
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "burn.h"

namespace bankraster {

namespace {

// A zero difference along an axis stands in as this, so that the slope stays finite.
constexpr double kTinyStep = double(1.0e-20f);

bool StrictlyBetween(double a, double v, double b) { return (a < v && v < b) || (b < v && v < a); }

}  // namespace

CellBox BoxOf(const BurnGeometry& g, int i, int j) {
  const double xlo = g.x(i) - g.gridXY / 2.0;
  const double ylo = g.y(j) - g.gridXY / 2.0;
  return {xlo, xlo + g.gridXY, ylo, ylo + g.gridXY};
}

int EdgeCrossings(const CellBox& c, double x1, double y1, double x2, double y2) {
  double dy = y2 - y1;
  double dx = x2 - x1;
  if (dy == 0.0) dy = kTinyStep;
  if (dx == 0.0) dx = kTinyStep;
  const double m = dy / dx;
  const double yW = (c.xlo - x1) * m + y1;
  const double yE = (c.xhi - x1) * m + y1;
  const double xN = (c.yhi - y1) / m + x1;
  const double xS = (c.ylo - y1) / m + x1;
  int n = 0;
  if (c.xlo <= xS && xS <= c.xhi && StrictlyBetween(y1, c.ylo, y2)) ++n;
  if (c.xlo <= xN && xN <= c.xhi && StrictlyBetween(y1, c.yhi, y2)) ++n;
  if (c.ylo <= yE && yE <= c.yhi && StrictlyBetween(x1, c.xhi, x2)) ++n;
  if (c.ylo <= yW && yW <= c.yhi && StrictlyBetween(x1, c.xlo, x2)) ++n;
  return n;
}

namespace {

// The cells along one axis whose boxes may meet [lo, hi], widened by one; false when none.
bool CellRange(double lo, double hi, double origin, double spacing, int n, int& first, int& last) {
  const double a = std::floor((lo - origin) / spacing + 0.5);        // cell of lo, less one
  const double b = std::floor((hi - origin) / spacing + 0.5) + 2.0;  // cell of hi, plus one
  if (!(a <= b)) return false;
  const double fa = std::max(a, 1.0);
  const double fb = std::min(b, double(n));
  if (!(fa <= fb)) return false;
  first = static_cast<int>(fa);
  last = static_cast<int>(fb);
  return true;
}

void MarkSegment(const Bank& bank, int s, const BurnGeometry& g, const Grid<double>& Z, BurnGrids& grids) {
  const auto k = static_cast<std::size_t>(s);
  const double x1 = bank.x[k], y1 = bank.y[k], x2 = bank.x[k + 1], y2 = bank.y[k + 1];
  int i1 = 0, i2 = 0, j1 = 0, j2 = 0;
  if (!CellRange(std::min(x1, x2), std::max(x1, x2), g.east, g.gridXY, g.nx, i1, i2)) return;
  if (!CellRange(std::min(y1, y2), std::max(y1, y2), g.north, g.gridXY, g.ny, j1, j2)) return;
  // The first and last segments start or end inside a cell: they need two crossings.
  const bool endSegment = s == 0 || s == bank.count() - 2;
  const int needed = endSegment ? 2 : 1;
  for (int j = j1; j <= j2; ++j) {
    for (int i = i1; i <= i2; ++i) {
      if (Z(i, j) <= 0.0) continue;
      if (EdgeCrossings(BoxOf(g, i, j), x1, y1, x2, y2) < needed) continue;
      grids.BankCell(i, j) = 1;
      double& crest = grids.Crest(i, j);
      if (bank.z[k] > crest) crest = bank.z[k];
      if (bank.z[k + 1] > crest) crest = bank.z[k + 1];
    }
  }
}

}  // namespace

void BurnGrids::allocate(int nx, int ny) {
  if (!BankCell.allocate(1, nx, 1, ny) || !RasterCm.allocate(1, nx, 1, ny) || !Crest.allocate(1, nx, 1, ny))
    throw std::bad_alloc();
  Crest.fill(-std::numeric_limits<double>::infinity());
}

bool BankOutsideGrid(const Bank& bank, const BurnGeometry& g) {
  if (bank.count() == 0) return false;
  const auto [xlo, xhi] = std::minmax_element(bank.x.begin(), bank.x.end());
  const auto [ylo, yhi] = std::minmax_element(bank.y.begin(), bank.y.end());
  const double half = g.gridXY / 2.0;
  return *xhi < g.x(1) - half || *xlo > g.x(g.nx) + half || *yhi < g.y(1) - half || *ylo > g.y(g.ny) + half;
}

BurnCounts BurnPass(const BankStore& banks, const BurnGeometry& g, const Grid<double>& Z, BurnGrids& grids) {
  grids.allocate(g.nx, g.ny);
  // A box with no positive side holds no crossing.
  if (g.gridXY > 0.0)
    for (const Bank& bank : banks)
      for (int s = 0; s + 1 < bank.count(); ++s) MarkSegment(bank, s, g, Z, grids);

  BurnCounts counts;
  for (int j = 1; j <= g.ny; ++j) {
    for (int i = 1; i <= g.nx; ++i) {
      double z = Z(i, j);
      if (z > counts.maxInput) counts.maxInput = z;
      if (z <= 0.0) continue;
      const bool bank = grids.BankCell(i, j) == 1;
      double znew = z;
      if (bank && grids.Crest(i, j) > znew) znew = grids.Crest(i, j);
      if (znew > z) {
        ++counts.raised;
        z = znew;
      }
      if (bank) ++counts.bankCells;
      if (!(z > 0.0)) continue;
      const double cm = std::round(100.0 * z);
      if (!(cm <= kMaxRasterCm)) {
        counts.tooHigh = true;
        counts.tooHighValue = z;
        return counts;
      }
      grids.RasterCm(i, j) = static_cast<std::int32_t>(cm);
    }
  }
  return counts;
}

}  // namespace bankraster
