// Held directions (ModeDir 3): codes stay as they are; only the slopes follow the surface.
#include "diranal.h"
#include "methods.h"

namespace landrix {

void DirAnalMode3(const DirectionInput& in, DirectionOutput& out, DirectionModuleState& state) {
  const Window& w = in.window;
  const Grid<double>& z = *in.WorkZ;
  const Grid<std::int32_t>& direct = *out.Direct;
  Grid<double>& s0 = *out.s0;
  out.PitCount = 0;
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      if (!in.active(i, j)) continue;
      const DirectionCode d = direct(i, j);
      double drop = 0.0;
      if (IsFlowCode(d)) {
        drop = z(i, j) - z(i + CodeOffsetI[d], j + CodeOffsetJ[d]);
        if (IsDiagonalCode(d)) drop *= kSteepestDiagonal;
      }
      s0(i, j) = drop > 0.0 ? drop : 0.0;
    }
  }
  // The held directions need their areas once per run; later stages change no code.
  if (state.heldFirstCall) {
    out.DirChanged = true;
    state.heldFirstCall = false;
  }
}

}  // namespace landrix
