/*
 * Fills a one-node ghost ring around a window, for grids and for holders, through one template.
 * Both entry points leave the array untouched when UseDomain is set or the ring would fall outside
 * the array.
 */
#include "stage_services.h"

namespace landrix {

namespace {

template <class A>
void FillRing(A& a, const grid::Window& w) {
  // The edges are filled first because each corner below reads the two edge ghosts beside it.
  for (int i = w.i1; i <= w.i2; ++i) {
    a(i, w.j1 - 1) = a(i, w.j1);
    a(i, w.j2 + 1) = a(i, w.j2);
  }
  for (int j = w.j1; j <= w.j2; ++j) {
    a(w.i1 - 1, j) = a(w.i1, j);
    a(w.i2 + 1, j) = a(w.i2, j);
  }
  // Example: the corner below-left becomes the mean of the ghost left of (i1, j1) and the ghost
  // below it.
  a(w.i1 - 1, w.j1 - 1) = 0.5 * (a(w.i1 - 1, w.j1) + a(w.i1, w.j1 - 1));
  a(w.i2 + 1, w.j1 - 1) = 0.5 * (a(w.i2 + 1, w.j1) + a(w.i2, w.j1 - 1));
  a(w.i1 - 1, w.j2 + 1) = 0.5 * (a(w.i1 - 1, w.j2) + a(w.i1, w.j2 + 1));
  a(w.i2 + 1, w.j2 + 1) = 0.5 * (a(w.i2 + 1, w.j2) + a(w.i2, w.j2 + 1));
}

// The ring must lie inside the array; a window touching the array's edge has no room for it.
template <class A>
bool RingFits(const A& a, const grid::Window& w) {
  return a.allocated() && w.i1 <= w.i2 && w.j1 <= w.j2 && a.contains(w.i1 - 1, w.j1 - 1) &&
         a.contains(w.i2 + 1, w.j2 + 1);
}

}  // namespace

void FillGhostCells(grid::Grid<double>& a, bool UseDomain, const grid::Window& w) {
  if (UseDomain || !RingFits(a, w)) return;
  FillRing(a, w);
}

void FillGhostCellsAlloc(support::DoubleHolder2D& h, bool UseDomain, const grid::Window& w) {
  if (UseDomain || !RingFits(h, w)) return;
  FillRing(h, w);
}

}  // namespace landrix
