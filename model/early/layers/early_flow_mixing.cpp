// The 8.29 routing of eroded material: sources keep the values of the first pass unless
// they have no outflow, mixing clamps the "nothing yet" mark to 0, and a walk may end in
// the frame around the window.
#include <algorithm>

#include "direction_tables.h"
#include "early_layers.h"
#include "layer_state.h"
#include "model_state.h"

namespace landrix {

namespace {

// Numbering of the window widened by the one-node frame; the work arrays cover it.
struct FramedIndex {
  grid::Window w;   // the window itself
  int width = 0;
  std::int64_t at(int i, int j) const {
    return static_cast<std::int64_t>(i - (w.i1 - 1)) + static_cast<std::int64_t>(j - (w.j1 - 1)) * width;
  }
  int i(std::int64_t n) const { return w.i1 - 1 + static_cast<int>(n % width); }
  int j(std::int64_t n) const { return w.j1 - 1 + static_cast<int>(n / width); }
  bool inWindow(int i, int j) const { return i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2; }
};

grid::Window Clipped(grid::Window w, const grid::BoundedArray<LayerStack, 2>& layers,
                     const support::DoubleHolder2D& dZ, const grid::Grid<std::int32_t>& Direct,
                     const grid::Grid<std::int32_t>& Domain) {
  const auto clip = [&w](const auto& a) {
    w.i1 = std::max(w.i1, a.lower(1));
    w.i2 = std::min(w.i2, a.upper(1));
    w.j1 = std::max(w.j1, a.lower(2));
    w.j2 = std::min(w.j2, a.upper(2));
  };
  clip(layers);
  clip(dZ);
  clip(Direct);
  clip(Domain);
  return w;
}

// Flow values 1 and 3 from b1 and detachment of the node's top layer.
void TakeTop(LayerModuleState& s, int i, int j) {
  int status = 0;
  const LayerRecord& top = CheckedLayer(s, false, 202, i, j, 1, 0.0, false, status);
  s.Flow(i, j)[slot::b1] = top[slot::b1];
  s.Flow(i, j)[slot::detach] = top[slot::detach];
}

}  // namespace

void EarlyFlowMixing(LayerModuleState& s, const support::DoubleHolder2D& dZ, const grid::Grid<std::int32_t>& Direct,
                     const grid::Grid<std::int32_t>& Domain, const grid::Window& window) {
  const grid::Window w = Clipped(window, s.Layers, dZ, Direct, Domain);
  if (w.i1 > w.i2 || w.j1 > w.j2) return;
  FramedIndex ix{w, w.i2 - w.i1 + 3};
  const auto size = static_cast<std::size_t>(ix.width) * static_cast<std::size_t>(w.j2 - w.j1 + 3);
  s.donors.assign(size, 0);
  s.moving.assign(size, 0.0);   // carried depth
  s.down.assign(size, -1);      // -1: the direction does not move

  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) {
      const auto n = static_cast<std::size_t>(ix.at(i, j));
      if (dZ(i, j) <= 0.0) {
        TakeTop(s, i, j);
        s.moving[n] = -dZ(i, j);
      } else {
        s.Flow(i, j)[slot::b1] = -1.0;   // nothing has arrived yet
        s.Flow(i, j)[slot::detach] = -1.0;
      }
      const DirectionCode code = Direct(i, j);
      if (IsFlowCode(code))
        s.down[n] = ix.at(i + CodeOffsetI[static_cast<std::size_t>(code)], j + CodeOffsetJ[static_cast<std::size_t>(code)]);
    }
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) {
      const std::int64_t to = s.down[static_cast<std::size_t>(ix.at(i, j))];
      if (Active(Domain(i, j)) && to >= 0) ++s.donors[static_cast<std::size_t>(to)];
    }
  s.sources.clear();
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (Active(Domain(i, j)) && s.donors[static_cast<std::size_t>(ix.at(i, j))] == 0) s.sources.push_back(ix.at(i, j));

  // Every step of a walk but the last turns a count of 1 into 0, so no walk is longer than
  // the grid; the step limit only backs that up.
  const std::size_t maxSteps = Direct.size();
  for (const std::int64_t src : s.sources) {
    const int si = ix.i(src), sj = ix.j(src);
    if (s.down[static_cast<std::size_t>(src)] < 0) {
      TakeTop(s, si, sj);
      s.moving[static_cast<std::size_t>(src)] = std::max(0.0, -dZ(si, sj));
      continue;
    }
    std::int64_t from = src;
    std::int64_t to = s.down[static_cast<std::size_t>(src)];
    for (std::size_t step = 0; step < maxSteps; ++step) {
      const int ri = ix.i(to), rj = ix.j(to);
      if (!s.Flow.contains(ri, rj)) break;
      const bool inside = ix.inWindow(ri, rj);
      LayerRecord& fr = s.Flow(ri, rj);
      const LayerRecord& fd = s.Flow(ix.i(from), ix.j(from));
      double& qr = s.moving[static_cast<std::size_t>(to)];
      const double qd = s.moving[static_cast<std::size_t>(from)];
      const double dzTo = dZ.contains(ri, rj) ? dZ(ri, rj) : 0.0;
      if (dzTo <= 0.0 || fr[slot::b1] >= 0.0) {
        fr[slot::b1] = EarlyB1Mixing(std::max(0.0, fr[slot::b1]), qr, std::max(0.0, fd[slot::b1]), qd, ri, rj);
        fr[slot::detach] = LayerLinearMixing(std::max(0.0, fr[slot::detach]), qr, std::max(0.0, fd[slot::detach]), qd);
        qr = std::max(0.0, qr + qd);
      } else {
        fr[slot::b1] = fd[slot::b1];
        fr[slot::detach] = fd[slot::detach];
        qr = qd;
      }
      if (!inside) break;   // the frame takes the material out of the window
      std::int32_t& c = s.donors[static_cast<std::size_t>(to)];
      if (c != 1) {
        if (c > 0) --c;   // more donors to come; 0: its material has already gone on
        break;
      }
      c = 0;
      if (dzTo > 0.0) qr = std::max(0.0, qr - dzTo);   // the deposit takes its share
      const std::int64_t next = s.down[static_cast<std::size_t>(to)];
      if (next < 0) break;
      from = to;
      to = next;
    }
  }
  // A node where nothing arrived still holds the mark: its deposit is its own top layer's
  // material, never the mark.
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (s.Flow(i, j)[slot::b1] < 0.0) TakeTop(s, i, j);
}

}  // namespace landrix
