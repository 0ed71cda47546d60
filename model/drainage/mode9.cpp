// Channel-bound steepest descent (ModeDir 9): channel flow stays in channels, and a
// diagonal is taken only where it lies below both neighbours that flank it.
#include "diranal.h"
#include "method_rules.h"
#include "methods.h"
#include "steepest_choice.h"

namespace landrix {

void DirAnalMode9(const DirectionInput& in, DirectionOutput& out) {
  const Window& w = in.window;
  const Grid<double>& y = *in.Y;
  out.PitCount = 0;
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      if (!in.active(i, j)) continue;
      const bool hill = y(i, j) <= kChannelThreshold;
      const SteepestChoice c = ChooseSteepest(in, i, j, [&](int k, int ni, int nj) {
        if (!hill && !(y(ni, nj) >= kChannelThreshold)) return false;
        return k % 2 != 0 || FarBelowFlanks(in, i, j, RingOffsetI[k], RingOffsetJ[k], 1);
      });
      if (c.best < 0.0) ++out.PitCount;
      out.store(i, j, c.code());
      (*out.s0)(i, j) = c.slope();
    }
  }
}

}  // namespace landrix
