// Routing of moving material down the flow directions: the flow records' properties and
// the limit of deposition by the supply from upstream. Every node is mixed once per donor.
#include <algorithm>

#include "direction_tables.h"
#include "layer_state.h"
#include "model_state.h"

namespace landrix {

namespace {

// The window limited to the nodes that every grid and holder passed holds.
template <class... A>
grid::Window Within(grid::Window w, const A&... arrays) {
  ((w.i1 = std::max(w.i1, arrays.lower(1)), w.i2 = std::min(w.i2, arrays.upper(1)),
    w.j1 = std::max(w.j1, arrays.lower(2)), w.j2 = std::min(w.j2, arrays.upper(2))),
   ...);
  // The fold narrows each bound once per array, so the result can come out empty (i1 > i2).
  // PrepareRouting returns an empty index for such a window, and the callers' inclusive loops then
  // run zero times.
  return w;
}

// Node numbering over a window, with downstream links, donor counts and sources.
struct RoutingIndex {
  // Node n stands for (w.i1 + n % width, w.j1 + n / width), so i varies fastest, the same order as
  // the routing loops.
  grid::Window w;
  int width = 0;
  // width and size stay 0 for an empty window.
  std::int64_t size = 0;
  // Example: with w.i1 = 3, w.j1 = 1 and width = 4, node 9 maps to i = 3 + 1 = 4 and j = 1 + 2 =
  // 3.
  int i(std::int64_t n) const { return w.i1 + static_cast<int>(n % width); }
  int j(std::int64_t n) const { return w.j1 + static_cast<int>(n / width); }
};

// Fills down, donors (zeroed, then counted over the domain) and the sources, in the
// window's row order. A neighbour outside the window, or a code naming none, counts as
// no outflow (-1), so every walk ends.
RoutingIndex PrepareRouting(LayerModuleState& s, const grid::Window& w, const grid::Grid<std::int32_t>& Direct,
                            const grid::Grid<std::int32_t>& Domain) {
  RoutingIndex ix;
  ix.w = w;
  // An empty window returns before any work array is touched.
  if (w.i1 > w.i2 || w.j1 > w.j2) return ix;
  ix.width = w.i2 - w.i1 + 1;
  ix.size = static_cast<std::int64_t>(ix.width) * (w.j2 - w.j1 + 1);
  const auto n = static_cast<std::size_t>(ix.size);
  s.down.resize(n);
  // donors is zeroed because it is counted up here and counted down during the walks; each call
  // starts its counts afresh.
  s.donors.assign(n, 0);
  s.moving.resize(n);
  std::int64_t k = 0;
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i, ++k) {
      const DirectionCode code = Direct(i, j);
      std::int64_t to = -1;
      if (IsFlowCode(code)) {
        const int ri = i + CodeOffsetI[static_cast<std::size_t>(code)];
        const int rj = j + CodeOffsetJ[static_cast<std::size_t>(code)];
        // A target outside the window keeps -1, so that node ends every walk that reaches it.
        if (ri >= w.i1 && ri <= w.i2 && rj >= w.j1 && rj <= w.j2)
          to = static_cast<std::int64_t>(ri - w.i1) + static_cast<std::int64_t>(rj - w.j1) * ix.width;
      }
      s.down[static_cast<std::size_t>(k)] = to;
    }
  k = 0;
  // Only active nodes add a donor count. A node fed only by inactive nodes keeps 0 and becomes a
  // source.
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i, ++k)
      if (Active(Domain(i, j)) && s.down[static_cast<std::size_t>(k)] >= 0)
        ++s.donors[static_cast<std::size_t>(s.down[static_cast<std::size_t>(k)])];
  s.sources.clear();
  k = 0;
  // Walks start only at these nodes, in row order. A node with donors is reached through them.
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i, ++k)
      if (Active(Domain(i, j)) && s.donors[static_cast<std::size_t>(k)] == 0) s.sources.push_back(k);
  return ix;
}

// b1, detach and the carried tracers of the node's top layer into its flow record.
void TakeTopMaterial(LayerModuleState& s, int i, int j, int nt) {
  int status = 0;
  // Layer 1 is read with option 202 as a LAYERGET. The local status is discarded, and an empty
  // stack goes through CheckedLayer's invalid-layer report.
  const LayerRecord& top = CheckedLayer(s, false, 202, i, j, 1, 0.0, false, status);
  LayerRecord& f = s.Flow(i, j);
  f[slot::b1] = top[slot::b1];
  f[slot::detach] = top[slot::detach];
  // Only b1, detach and the carried tracers are copied. The other slots of the flow record keep
  // their values.
  for (int q = 0; q < nt; ++q) f[slot::tracer1 + q] = top[slot::tracer1 + q];
}

}  // namespace

void CurrentFlowMixing(LayerModuleState& s, const support::DoubleHolder2D& zChange,
                       const grid::Grid<std::int32_t>& Direct, const grid::Grid<std::int32_t>& Domain,
                       const grid::Window& window) {
  // The window is clipped to every array that the loops index.
  const grid::Window w = Within(window, s.Layers, s.Flow, zChange, Direct, Domain);
  const RoutingIndex ix = PrepareRouting(s, w, Direct, Domain);
  const int nt = CarriedTracers(s);
  std::int64_t k = 0;
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i, ++k) {
      double& q = s.moving[static_cast<std::size_t>(k)];
      q = 0.0;
      // A depositing node gets the -1 marker and a moving amount of 0. Any other node takes its
      // own top material and its eroded thickness; for example, zChange = -0.2 gives q = 0.2.
      if (zChange(i, j) > 0.0) {
        s.Flow(i, j)[slot::b1] = -1.0;   // no material has arrived yet
        s.Flow(i, j)[slot::detach] = -1.0;
      } else {
        TakeTopMaterial(s, i, j, nt);
        q = -zChange(i, j);
      }
    }

  for (const std::int64_t src : s.sources) {
    const int si = ix.i(src), sj = ix.j(src);
    // A source is set again from its top layer, so a depositing source loses its -1 marker, and
    // its moving amount is floored at 0.
    TakeTopMaterial(s, si, sj, nt);
    s.moving[static_cast<std::size_t>(src)] = std::max(-zChange(si, sj), 0.0);
    std::int64_t d = src;
    for (std::int64_t r = s.down[static_cast<std::size_t>(src)]; r >= 0; r = s.down[static_cast<std::size_t>(r)]) {
      const int ri = ix.i(r), rj = ix.j(r);
      LayerRecord& fr = s.Flow(ri, rj);
      const LayerRecord& fd = s.Flow(ix.i(d), ix.j(d));
      double& qr = s.moving[static_cast<std::size_t>(r)];
      const double qd = s.moving[static_cast<std::size_t>(d)];
      // Mixing weights what r already carries (qr) against what d passes on (qd). The first
      // arrival at a depositing node, still marked -1, is copied outright instead.
      if (!(zChange(ri, rj) > 0.0) || fr[slot::b1] >= 0.0) {
        fr[slot::b1] = Layer_B1MixingModel(fr[slot::b1], qr, fd[slot::b1], qd, ri, rj);
        fr[slot::detach] = LayerLinearMixing(fr[slot::detach], qr, fd[slot::detach], qd);
        for (int t = 0; t < nt; ++t)
          fr[slot::tracer1 + t] = LayerLinearMixing(fr[slot::tracer1 + t], qr, fd[slot::tracer1 + t], qd);
        // For example, qr = 0.2 and qd = 0.6 give 0.8 moving on.
        qr = std::max(qr + qd, 0.0);
      } else {
        fr[slot::b1] = fd[slot::b1];
        fr[slot::detach] = fd[slot::detach];
        for (int t = 0; t < nt; ++t) fr[slot::tracer1 + t] = fd[slot::tracer1 + t];
        qr = qd;
      }
      std::int32_t& c = s.donors[static_cast<std::size_t>(r)];
      // While r still waits on other donors, the walk stops here. Only the last donor to arrive
      // carries on below r, so r passes on its material after all its inflows are mixed.
      if (c != 1) {
        --c;   // r waits for its other donors
        break;
      }
      // A depositing node keeps its deposit. With qr = 0.5 and zChange = 0.3, 0.2 moves on; with
      // zChange = 0.7, nothing moves on.
      if (zChange(ri, rj) > 0.0) qr = std::max(qr - zChange(ri, rj), 0.0);
      d = r;
    }
  }
}

void LayerFlowMixing(const support::DoubleHolder2D& zChange, const grid::Grid<std::int32_t>& Direct,
                     const grid::Grid<std::int32_t>& Domain, const grid::Window& window) {
  LayerModuleState& s = LayerState();
  // Nothing happens while the layer mode is off or the store is unallocated. The routing itself is
  // the one that the active profile names.
  if (!s.LayerMode || !s.Layers.allocated()) return;
  ActiveLayerProfile().flowMixing(s, zChange, Direct, Domain, window);
}

void LayerSedimentTerm(grid::Grid<double>& sed, support::DoubleHolder2D& zChange,
                       const grid::Grid<std::int32_t>& Direct, const grid::Grid<std::int32_t>& Domain,
                       const grid::Window& window) {
  LayerModuleState& s = LayerState();
  // The window is clipped to sed and the grids read, not to the layer store.
  const grid::Window w = Within(window, sed, zChange, Direct, Domain);
  const RoutingIndex ix = PrepareRouting(s, w, Direct, Domain);
  std::int64_t k = 0;
  // Erosion gives a positive moving amount and deposition a negative one.
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i, ++k) s.moving[static_cast<std::size_t>(k)] = -zChange(i, j);

  for (const std::int64_t src : s.sources) {
    std::int64_t r = s.down[static_cast<std::size_t>(src)];
    if (r < 0) {
      // A source without outflow cannot deposit.
      const int si = ix.i(src), sj = ix.j(src);
      // The deposit is cut to 0 in both zChange and sed, and the node's moving amount follows.
      zChange(si, sj) = std::min(zChange(si, sj), 0.0);
      sed(si, sj) = std::min(sed(si, sj), 0.0);
      s.moving[static_cast<std::size_t>(src)] = -zChange(si, sj);
      continue;
    }
    for (std::int64_t d = src; r >= 0; d = r, r = s.down[static_cast<std::size_t>(r)]) {
      const int ri = ix.i(r), rj = ix.j(r);
      double& sr = s.moving[static_cast<std::size_t>(r)];
      const double sd = s.moving[static_cast<std::size_t>(d)];
      double supply;
      // Here sr is minus the deposit. Example with one donor: a deposit of 0.5 with sd = 0.3 gives
      // t = -0.2, so zChange and sed become 0.3 and nothing moves on.
      if (zChange(ri, rj) > 0.0) {
        const double t = sr + sd;
        if (t >= 0.0) {
          supply = t;
        } else {
          zChange(ri, rj) = sd;   // the deposit is limited to what arrives
          sed(ri, rj) = sd;
          supply = 0.0;
        }
      } else {
        // An eroding node passes on its own erosion plus the inflow, floored at 0.
        supply = std::max(sr + sd, 0.0);
      }
      sr = supply;
      std::int32_t& c = s.donors[static_cast<std::size_t>(r)];
      // The donor-count rule here is the same as in CurrentFlowMixing: only the last donor
      // continues the walk.
      if (c != 1) {
        --c;
        break;
      }
    }
  }
}

}  // namespace landrix
