// The LAYER file's commands that build layers at the selected nodes of the window.
#pragma once

#include "grid.h"
#include "holders.h"

namespace landrix {

// The eight values of a BILINEAR command: corner indices and the bases at the corners.
struct BilinearSurface {
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0, z11 = 0.0, z21 = 0.0, z12 = 0.0, z22 = 0.0;
  double BaseAt(int i, int j) const;
};

// Each inserts a new top layer (dropping the layers above its base) at every node of the
// window that RegionMaskTest selects: thickness t below the surface, base at z, base on
// the bilinear surface, or t below the elevations e of another restart file.
void ApplyCapping(const grid::Grid<double>& Z, double t, const grid::Window& window);
void ApplyZ(const grid::Grid<double>& Z, double z, const grid::Window& window);
void ApplyBilinear(const grid::Grid<double>& Z, const BilinearSurface& surface, const grid::Window& window);
void ApplyDem(const grid::Grid<double>& Z, double t, const support::RealHolder2D& e, const grid::Window& window);

}  // namespace landrix
