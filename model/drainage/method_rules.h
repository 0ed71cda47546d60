// Neighbour rules that several direction methods share: the diagonal-below-flanks test
// and the channel rule for storing a changed code.
#pragma once

#include "diranal.h"
#include "steepest_choice.h"

namespace landrix {

// True when the node at distance D along the diagonal step (a, b) lies below both nodes
// at distance D along the two axes that flank it, (i + D a, j) and (i, j + D b). With
// UseDomain an inactive flank takes no part in the test.
inline bool FarBelowFlanks(const DirectionInput& in, int i, int j, int a, int b, int D) {
  const Grid<double>& z = *in.WorkZ;
  const double far = z(i + D * a, j + D * b);
  if (in.active(i + D * a, j) && !(far < z(i + D * a, j))) return false;
  if (in.active(i, j + D * b) && !(far < z(i, j + D * b))) return false;
  return true;
}

// Keeps a node's choice, storing a changed code unless the node lies in a channel and the
// new receiver does not: the code is stored when Y(i, j) is below YHold, or the code is 5,
// or the new downstream node has Y above YHold. Otherwise the node keeps its old code; its
// slope is that of the choice either way.
inline void RecordChannelBound(const DirectionInput& in, DirectionOutput& out, int i, int j, const SteepestChoice& c,
                               double YHold) {
  RecordChoice(out, i, j, c, [&](DirectionCode code) {
    if ((*out.Direct)(i, j) == code) return;
    const Grid<double>& y = *in.Y;
    if (y(i, j) < YHold || code == kDirNone || y(i + CodeOffsetI[code], j + CodeOffsetJ[code]) > YHold)
      out.store(i, j, code);
  });
}

}  // namespace landrix
