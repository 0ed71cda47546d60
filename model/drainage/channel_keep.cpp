// Channel-bound steepest descent with the YHold threshold: flow never cuts diagonally
// across a channel, and a channel node changes its code only towards another channel node.
#include "diranal.h"
#include "method_rules.h"
#include "methods.h"
#include "steepest_choice.h"

namespace landrix {

void DirAnalChannelKeep(const DirectionInput& in, const ParameterBlock& Sim_Parameters, DirectionOutput& out) {
  const Grid<double>& y = *in.Y;
  const double yhold = Sim_Parameters.r(pn::YHold);
  out.PitCount = 0;
  ForEachVisitedNode(in, [&](int i, int j) {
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
    RecordChannelBound(in, out, i, j, c, yhold);
  });
}

}  // namespace landrix
