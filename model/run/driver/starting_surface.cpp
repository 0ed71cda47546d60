/*
 * Sets up the model's grids before a run: the Region and Domain masks, then the remaining grids
 * once their size is known, then the window and the active Domain codes, and finally a random
 * starting surface. GenerateStartingSurface reads Domain, Area, Y and the other grids, so it
 * relies on both allocation steps and on the Domain codes already being set.
 */
#include "starting_surface.h"

#include <algorithm>
#include <cstdlib>

#include "build_profile.h"
#include "holders.h"
#include "messages.h"
#include "random.h"

namespace landrix {

namespace {

template <class T>
void Allocate(Grid<T>& a, int nx, int ny, const char* name) {
  // Each grid spans 1..nx by 1..ny. A failed allocation is reported under the grid's own name.
  if (!a.allocate(1, nx, 1, ny)) support::AllocationError(name, "LANDRIX_MAIN");
}

}  // namespace

void AllocateMaskGrids(ModelGrids& g, int nx, int ny) {
  // Only this function records nx and ny in g; AllocateModelGrids does not.
  g.nx = nx;
  g.ny = ny;
  Allocate(g.Region, nx, ny, "Region");
  Allocate(g.Domain, nx, ny, "Domain");
}

void AllocateModelGrids(ModelGrids& g, int nx, int ny, int modeDir) {
  Allocate(g.Direct, nx, ny, "Direct");
  Allocate(g.Z, nx, ny, "Z");
  Allocate(g.DischargeM1, nx, ny, "DischargeM1");
  Allocate(g.Area, nx, ny, "Area");
  Allocate(g.CIF, nx, ny, "CIF");
  Allocate(g.RanField, nx, ny, "RanField");
  Allocate(g.Y, nx, ny, "Y");
  Allocate(g.cDepth, nx, ny, "cDepth");
  Allocate(g.s0, nx, ny, "s0");
  Allocate(g.Sed, nx, ny, "Sed");
  Allocate(g.dZdX2, nx, ny, "dZdX2");
  Allocate(g.Dsed, nx, ny, "Dsed");
  Allocate(g.SoilDepth, nx, ny, "SoilDepth");
  Allocate(g.Discharge, nx, ny, "Discharge");
  Allocate(g.Hill_Channel_Factor, nx, ny, "Hill_Channel_Factor");
  // DirectDinf and DirWeights exist only when DinfinityDirections accepts modeDir, so code that
  // reads them must check the same mode.
  if (DinfinityDirections(modeDir)) {
    Allocate(g.DirectDinf, nx, ny, "DirectDinf");
    Allocate(g.DirWeights, nx, ny, "DirWeights");
  }
}

void DomainWithoutBoundaryFile(ModelGrids& g, int kx, int ky, Window& window) {
  window = {2, kx, 2, ky};
  // Clearing first makes row 1, column 1 and anything beyond kx or ky inactive (0). Only the block
  // 2..kx by 2..ky is then marked active with -1.
  g.Domain.fill(0);
  for (int j = 2; j <= ky; ++j)
    for (int i = 2; i <= kx; ++i) g.Domain(i, j) = -1;
}

void KeepOffLowerBoundaries(ModelGrids& g, int kx, int ky, Window& window) {
  // A window that already starts at 2 or above is left alone. A window with i1 = 1 and j1 = 3
  // becomes i1 = 2 and j1 = 3.
  if (window.i1 >= 2 && window.j1 >= 2) return;
  support::Message(4, "DEM data too close to boundary --- Resetting Lower Boundaries to 2");
  window.i1 = std::max(window.i1, 2);
  window.j1 = std::max(window.j1, 2);
  // The early build leaves the codes as read, outside the window.
  if (!support::ActiveBuildProfile().clearLowerBoundaryCodes) return;
  // The loops reach kx + 1 and ky + 1, and contains() skips any index past the Domain array.
  for (int i = 1; i <= kx + 1; ++i)
    if (g.Domain.contains(i, 1)) g.Domain(i, 1) = 0;
  for (int j = 1; j <= ky + 1; ++j)
    if (g.Domain.contains(1, j)) g.Domain(1, j) = 0;
}

void GenerateStartingSurface(ModelGrids& g, const Window& w, const ParameterBlock& p, std::int32_t seed,
                             const FixedPoints& outlets) {
  const double fRanCV = p.r(pn::FRanCV), fRanMin = p.r(pn::FRanMin), fRanZ = p.r(pn::FRanZ);
  const double sInit = p.r(pn::SInit);
  const int modeIC = p.i(pn::ModeIC);
  const int kx = p.i(pn::Domain_X);
  const bool soil = p.i(pn::ModeSoil) != 0;
  // The ghost ring of a catchment that touches the grid's edge stays inside the arrays.
  const int jFirst = std::max(w.j1 - 1, 1), jLast = std::min(w.j2 + 1, g.Z.extent(2));
  const int iFirst = std::max(w.i1 - 1, 1), iLast = std::min(w.i2 + 1, g.Z.extent(1));
  for (int j = jFirst; j <= jLast; ++j) {
    for (int i = iFirst; i <= iLast; ++i) {
      if (Active(g.Domain(i, j))) {
        // Each active node draws one Ran2 value, plus a second for ModeIC 0 or 1. The seed
        // therefore advances node by node, rows outer and columns inner, so changing the mode or
        // the window changes every later draw.
        const double r = support::Ran2(seed);
        g.RanField(i, j) = ((r - 0.5) * fRanCV + 1.0) * fRanMin;
        // The float literal is widened, so CIF and Y get float precision of 0.001, not the double
        // 0.001.
        g.CIF(i, j) = g.Y(i, j) = double(0.001f);
        if (modeIC == 0 || modeIC == 1) {
          const double r2 = support::Ran2(seed);
          // ModeIC 1 tilts the base with i: i = 1 gives 0 and i = kx + 1 gives sInit. Other ModeIC
          // values leave Z untouched.
          const double base = modeIC == 0 ? sInit : static_cast<double>(i - 1) * sInit / kx;
          g.Z(i, j) = (r2 - 0.5) * fRanZ + base;
        }
        g.Area(i, j) = 1.0;
      } else {
        g.RanField(i, j) = g.CIF(i, j) = g.Y(i, j) = g.Z(i, j) = g.Area(i, j) = 0.0;
      }
      g.Dsed(i, j) = 1.0;
      g.dZdX2(i, j) = 0.0;
      g.s0(i, j) = 0.0;
      g.Sed(i, j) = 0.0;
      g.Direct(i, j) = 5;
      g.cDepth(i, j) = 0.0;
      if (soil) g.SoilDepth(i, j) = 1.0;
    }
  }
  // NFixed is clamped to 0..kMaxFixedPoints. The coordinates lose their sign, and an outlet
  // outside Y is skipped.
  const int count = std::max(0, std::min<int>(outlets.NFixed, kMaxFixedPoints));
  for (int k = 0; k < count; ++k) {
    const int i = std::abs(outlets.FixedI[static_cast<std::size_t>(k)]);
    const int j = std::abs(outlets.FixedJ[static_cast<std::size_t>(k)]);
    if (g.Y.contains(i, j)) g.Y(i, j) = p.r(pn::YFix);
  }
}

}  // namespace landrix
