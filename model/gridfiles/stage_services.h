// Small grid services of the time-stepping driver that the analyses call themselves:
// ghost-ring fills and the bilinear value within a unit cell.
#pragma once

#include "grid.h"
#include "holders.h"

namespace landrix {

// Fills the ring one node beyond the window by copying the edge rows and columns; the
// corners take half the sum of their two ghost neighbours. Does nothing while UseDomain
// is true (the model's runs never fill the ring).
void FillGhostCells(grid::Grid<double>& a, bool UseDomain, const grid::Window& w);

// The same on a holder whose bounds reach one node beyond the window on every side.
void FillGhostCellsAlloc(support::DoubleHolder2D& h, bool UseDomain, const grid::Window& w);

// Bilinear value at fractions (fx, fy) of a unit cell with corners a (0,0), b (1,0),
// c (1,1) and d (0,1).
inline double BilinearInterpolate(double fx, double fy, double a, double b, double c, double d) {
  return a + (b - a) * fx + (d - a) * fy + fx * fy * (a - b + c - d);
}

}  // namespace landrix
