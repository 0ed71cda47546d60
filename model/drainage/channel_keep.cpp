// Channel-bound steepest descent with the YHold threshold: flow never cuts diagonally
// across a channel, and a channel node changes its code only towards another channel node.
#include "diranal.h"
#include "method_rules.h"
#include "methods.h"
#include "steepest_choice.h"

namespace landrix {

void DirAnalChannelKeep(const DirectionInput& in, const ParameterBlock& Sim_Parameters, DirectionOutput& out) {
  const Window& w = in.window;
  const Grid<double>& y = *in.Y;
  const double yhold = Sim_Parameters.r(pn::YHold);
  out.PitCount = 0;
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      if (!in.active(i, j)) continue;
      const bool channel = y(i, j) > yhold;
      const SteepestChoice c = ChooseSteepest(in, i, j, [&](int k, int ni, int nj) {
        if (channel && y(ni, nj) < yhold) return false;
        if (k % 2 != 0) return true;
        // The two orthogonal neighbours beside a diagonal: both in a channel bars it.
        const int ai = i + RingOffsetI[k];
        const int bj = j + RingOffsetJ[k];
        const bool acrossChannel = in.active(ai, j) && in.active(i, bj) && y(ai, j) > yhold && y(i, bj) > yhold;
        return !acrossChannel;
      });
      if (c.best < 0.0) ++out.PitCount;
      StoreChannelBound(in, out, i, j, c.code(), yhold);
      (*out.s0)(i, j) = c.slope();
    }
  }
}

}  // namespace landrix
