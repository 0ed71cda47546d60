// Random directions (ModeDir 5): a downhill neighbour drawn with probability proportional
// to its drop.
#include "diranal.h"
#include "methods.h"
#include "random.h"
#include "steepest_choice.h"

namespace landrix {

void DirAnalRandom(const DirectionInput& in, const ParameterBlock& Sim_Parameters, DirectionOutput& out,
                   DirectionModuleState& state) {
  const Grid<double>& z = *in.WorkZ;
  const Grid<double>& y = *in.Y;
  const double yhold = Sim_Parameters.r(pn::YHold);
  std::array<double, 9>& d = state.randomDrops;
  out.PitCount = 0;
  ForEachVisitedNode(in, [&](int i, int j) {
    const double zc = z(i, j);
    const bool channel = y(i, j) > yhold;
    double total = 0.0;
    for (int k = 1; k <= 8; ++k) {
      const int ni = i + RingOffsetI[k];
      const int nj = j + RingOffsetJ[k];
      if (!in.active(ni, nj) || (channel && y(ni, nj) < yhold)) {
        d[k] = kInitialBestDrop;
        continue;
      }
      d[k] = zc - z(ni, nj);
      if (k % 2 == 0) d[k] *= kSteepestDiagonal;
    }
    for (int k = 1; k <= 8; ++k)
      if (d[k] > 0.0) total += d[k];
    // One draw per visited node, whether or not it can drain: the sequence of draws is
    // part of the result.
    const double r = support::Ran2(state.randomSeed);
    if (total > 0.0) {
      const double target = r * total;
      double running = 0.0;
      int pick = 0;
      for (int k = 1; k <= 8; ++k) {
        if (!(d[k] > 0.0)) continue;
        running += d[k];
        pick = k;
        if (running > target) break;
      }
      (*out.Direct)(i, j) = RingOutflowCode[pick];
      (*out.s0)(i, j) = d[pick];
    } else {
      (*out.Direct)(i, j) = kDirNone;
      (*out.s0)(i, j) = 0.0;
    }
  });
  out.DirChanged = true;
}

}  // namespace landrix
