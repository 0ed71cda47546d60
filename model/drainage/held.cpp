// Held directions (ModeDir 3): codes stay as they are; only the slopes follow the surface.
#include "diranal.h"
#include "methods.h"
#include "steepest_choice.h"

namespace landrix {

void DirAnalMode3(const DirectionInput& in, DirectionOutput& out, DirectionModuleState& state) {
  const Grid<double>& z = *in.WorkZ;
  const Grid<std::int32_t>& direct = *out.Direct;
  Grid<double>& s0 = *out.s0;
  out.PitCount = 0;
  ForEachVisitedNode(in, [&](int i, int j) {
    const DirectionCode d = direct(i, j);
    double drop = 0.0;
    if (IsFlowCode(d)) {
      drop = z(i, j) - z(i + CodeOffsetI[d], j + CodeOffsetJ[d]);
      if (IsDiagonalCode(d)) drop *= kSteepestDiagonal;
    }
    s0(i, j) = drop > 0.0 ? drop : 0.0;
  });
  // The held directions need their areas once per run; later stages change no code.
  if (state.heldFirstCall) {
    out.DirChanged = true;
    state.heldFirstCall = false;
  }
}

}  // namespace landrix
