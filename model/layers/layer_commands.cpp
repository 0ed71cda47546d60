/*
 * Applies LAYER commands node by node. ForSelected walks the window returned by StoreWindow, keeps
 * the nodes inside Z that RegionMaskTest selects, and passes each one's LayerStack to a command's
 * lambda. Each lambda calls Layer_InsertLayer with a base and the surface Z(i, j).
 * BilinearSurface::BaseAt gives the base for the BILINEAR command.
 */
#include "layer_commands.h"

#include "layer_state.h"

namespace landrix {

namespace {

template <class F>
void ForSelected(const grid::Grid<double>& Z, const grid::Window& window, F insert) {
  LayerModuleState& s = LayerState();
  const grid::Window w = StoreWindow(s, window);
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (Z.contains(i, j) && RegionMaskTest(i, j)) insert(i, j, s.Layers(i, j));
}

}  // namespace

bool RegionMaskTest(int i, int j) {
  const LayerModuleState& s = LayerState();
  // With the mask off, every node is selected.
  if (!s.MaskOn) return true;
  // A mask switched on before any was read selects nothing.
  return s.mask.contains(i, j) && s.mask(i, j);
}

double BilinearSurface::BaseAt(int i, int j) const {
  // Interpolates in j along the x1 and x2 sides, then in i between them. For example, with x 0..2,
  // y 0..1, z11 0, z21 4, z12 2 and z22 6, BaseAt(1,1) gives a = 2, b = 6 and a base of 4.
  const double s = (j - y1) / (y2 - y1);
  const double a = z11 + s * (z12 - z11);
  const double b = z21 + s * (z22 - z21);
  return a + (i - x1) * (b - a) / (x2 - x1);
}

void ApplyCapping(const grid::Grid<double>& Z, double t, const grid::Window& window) {
  ForSelected(Z, window, [&](int i, int j, LayerStack& stack) { Layer_InsertLayer(Z(i, j) - t, Z(i, j), stack, true); });
}

void ApplyZ(const grid::Grid<double>& Z, double z, const grid::Window& window) {
  ForSelected(Z, window, [&](int i, int j, LayerStack& stack) { Layer_InsertLayer(z, Z(i, j), stack, true); });
}

void ApplyBilinear(const grid::Grid<double>& Z, const BilinearSurface& surface, const grid::Window& window) {
  ForSelected(Z, window,
              [&](int i, int j, LayerStack& stack) { Layer_InsertLayer(surface.BaseAt(i, j), Z(i, j), stack, true); });
}

void ApplyDem(const grid::Grid<double>& Z, double t, const support::RealHolder2D& e, const grid::Window& window) {
  ForSelected(Z, window, [&](int i, int j, LayerStack& stack) {
    // Nodes outside e are skipped. The float elevation is widened to double before t is taken off.
    if (e.contains(i, j)) Layer_InsertLayer(static_cast<double>(e(i, j)) - t, Z(i, j), stack, true);
  });
}

}  // namespace landrix
