// The per-stage update of the stacks: deposition fills the top layer up to the top-layer
// thickness and then starts new layers; erosion removes the layers the surface cuts
// through and reports the mixed material.
#include <algorithm>

#include "layer_state.h"

namespace landrix {

void LayerDeposit(double zOld, double dz, int x, int y, const DepositMaterial& in) {
  LayerModuleState& s = LayerState();
  if (!s.LayerMode) return;
  LayerStack& stack = CheckedStack(s, x, y, true);
  // The flow record supplies the material where the store of flow records covers the node;
  // otherwise the top layer does.
  const LayerRecord& flow = s.Flow.contains(x, y) ? s.Flow(x, y) : LayerAt(stack, 1);
  const double b1D = in.b1.value_or(flow[slot::b1]);
  const double auxD = in.aux.value_or(flow[slot::aux]);
  const double detD = in.detach.value_or(flow[slot::detach]);
  const int nt = CarriedTracers(s);
  std::array<double, kTracerSlots> tracers{};
  for (int q = 0; q < nt; ++q) {
    const auto k = static_cast<std::size_t>(q);
    // Each tracer is taken from the given span when it has that entry, else from the flow record.
    tracers[k] = in.tracers && k < in.tracers->size() ? (*in.tracers)[k] : flow[slot::tracer1 + q];
  }
  const std::span<const double> tr(tracers.data(), static_cast<std::size_t>(nt));

  // The single bottom layer of a node never takes up deposit.
  if (LayerCount(stack) == 1) return LayerAddLayerPt(zOld, x, y, b1D, auxD, detD, tr, true);

  LayerRecord& top = LayerAt(stack, 1);
  // h1 is the top layer's thickness before the deposit.
  const double h1 = zOld - top[slot::z];
  const double P = static_cast<double>(s.topThickness);
  // A top layer already thicker than the top-layer thickness also starts a new layer at the old
  // surface.
  if (h1 > P) return LayerAddLayerPt(zOld, x, y, b1D, auxD, detD, tr, true);
  if (h1 + dz <= P) return;   // the top layer grows and keeps its material

  // r is the part that fills the top layer up to P. Example: P = 1.5, h1 = 1.0 and dz = 0.8 give r
  // = 0.5; the top mixes 1.0 old with 0.5 new, and a new layer based at zOld + 0.5 holds the other
  // 0.3.
  const double r = P - h1;
  top[slot::b1] = Layer_B1MixingModel(top[slot::b1], h1, b1D, r, x, y);
  // aux, tracers and detach are mixed only when given; b1 is always mixed.
  if (in.aux) top[slot::aux] = (h1 * top[slot::aux] + r * auxD) / P;
  if (in.tracers)
    for (int q = 0; q < nt; ++q) top[slot::tracer1 + q] = (h1 * top[slot::tracer1 + q] + r * tr[static_cast<std::size_t>(q)]) / P;
  if (in.detach) top[slot::detach] = (h1 * top[slot::detach] + r * detD) / P;
  LayerAddLayerPt(zOld + r, x, y, b1D, auxD, detD, tr, true);
}

void LayerErode(double zOld, double dz, int x, int y, double& b1Out, double* auxOut, std::span<double> tracersOut) {
  LayerModuleState& s = LayerState();
  if (!s.LayerMode) return;
  LayerStack& stack = CheckedStack(s, x, y, true);
  const int nt = std::min<int>(CarriedTracers(s), static_cast<int>(tracersOut.size()));
  const double zNew = zOld + dz;
  const LayerRecord& top = LayerAt(stack, 1);
  double b = top[slot::b1];
  double a = top[slot::aux];
  std::array<double, kTracerSlots> tr{top[slot::tracer1], top[slot::tracer2]};

  // When the new surface stays above the top's base, the top just thins and its own material is
  // reported.
  const bool cut = !(zNew > top[slot::z]);
  if (cut) {
    // k: the deepest layer reached; a single layer mixes with nothing below it.
    const int n = LayerCount(stack);
    int k = n;
    // The search stops at n - 1, so when no base lies below zNew, the bottom layer counts as
    // reached.
    for (int L = 2; L <= n - 1; ++L)
      if (LayerAt(stack, L)[slot::z] < zNew) {
        k = L;
        break;
      }
    double t = (zOld - top[slot::z]) - dz;
    // Each step weights layer L by h against the mixture so far by t. h is the full thickness for
    // layers above k, and zNew minus the base for layer k.
    for (int L = 2; L <= k; ++L) {
      const LayerRecord& layer = LayerAt(stack, L);
      const double h = L < k ? LayerAt(stack, L - 1)[slot::z] - layer[slot::z] : zNew - layer[slot::z];
      b = Layer_B1MixingModel(layer[slot::b1], h, b, t, x, y);
      if (auxOut) a = LayerLinearMixing(layer[slot::aux], h, a, t);
      for (int q = 0; q < nt; ++q)
        tr[static_cast<std::size_t>(q)] = LayerLinearMixing(layer[slot::tracer1 + q], h, tr[static_cast<std::size_t>(q)], t);
      t = t + h;
    }
  }
  b1Out = b;
  if (auxOut) *auxOut = a;
  for (int q = 0; q < nt; ++q) tracersOut[static_cast<std::size_t>(q)] = tr[static_cast<std::size_t>(q)];
  // The cut layers are deleted only after they have been mixed, because the mixing reads them.
  if (cut) LayerDeleteLayerPt(zNew, x, y);
}

void LayerUpdateForElevationChange(double /*time*/, const grid::Grid<double>& Z, const support::DoubleHolder2D& zChange,
                                   const grid::Grid<std::int32_t>& Domain, const grid::Grid<std::int32_t>& Direct,
                                   const grid::Window& window, grid::Grid<double>& erosionB1,
                                   grid::Grid<double>* erosionAux) {
  if (!LayerModeOn()) return;
  // The flow records are rebuilt first, because LayerDeposit takes its default material from them.
  LayerFlowMixing(zChange, Direct, Domain, window);
  for (int j = window.j1; j <= window.j2; ++j)
    for (int i = window.i1; i <= window.i2; ++i) {
      // Nodes that any of these grids lacks are skipped.
      if (!Z.contains(i, j) || !zChange.contains(i, j) || !erosionB1.contains(i, j)) continue;
      const double dz = zChange(i, j);
      // Z holds the new surface, so the old one is Z minus the change.
      const double zOld = Z(i, j) - dz;
      if (dz > 0.0) {
        LayerDeposit(zOld, dz, i, j);
      } else {
        // aux is wanted only where erosionAux exists and holds the node.
        double* aux = erosionAux && erosionAux->contains(i, j) ? &(*erosionAux)(i, j) : nullptr;
        LayerErode(zOld, dz, i, j, erosionB1(i, j), aux);
      }
    }
}

}  // namespace landrix
