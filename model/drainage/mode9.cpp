// Channel-bound steepest descent (ModeDir 9): channel flow stays in channels, and a
// diagonal is taken only where it lies below both neighbours that flank it.
#include "diranal.h"
#include "method_rules.h"
#include "methods.h"
#include "steepest_choice.h"

namespace landrix {

void DirAnalMode9(const DirectionInput& in, DirectionOutput& out) {
  const Grid<double>& y = *in.Y;
  out.PitCount = 0;
  ForEachVisitedNode(in, [&](int i, int j) {
    const bool hill = y(i, j) <= kChannelThreshold;
    const SteepestChoice c = ChooseSteepest(in, i, j, [&](int k, int ni, int nj) {
      if (!hill && !(y(ni, nj) >= kChannelThreshold)) return false;
      return k % 2 != 0 || FarBelowFlanks(in, i, j, RingOffsetI[k], RingOffsetJ[k], 1);
    });
    RecordChoice(out, i, j, c);
  });
}

}  // namespace landrix
