// The choice every steepest-descent variant makes at one node: scan the neighbours in
// the order 1, 3, 5, 7, 2, 4, 6, 8 and keep the first strictly largest drop, diagonal
// drops weighted by 0.707. Variants differ only in which neighbours take part.
#pragma once

#include <array>

#include "diranal.h"

namespace landrix {

// Orthogonal ring positions first, so an orthogonal neighbour wins a tie with a diagonal.
inline constexpr std::array<int, 8> kScanOrder = {1, 3, 5, 7, 2, 4, 6, 8};

struct SteepestChoice {
  double best = kInitialBestDrop;
  int k = 0;  // ring position of the best neighbour; 0 when none took part

  // Only a strictly larger drop replaces the best, so the first of equal drops wins.
  void consider(double drop, int ring) {
    if (drop > best) {
      best = drop;
      k = ring;
    }
  }
  // Code 5 unless the best drop is positive (a flat node drains nowhere).
  DirectionCode code() const { return best > 0.0 ? RingOutflowCode[k] : kDirNone; }
  double slope() const { return best > 0.0 ? best : 0.0; }
};

// Visits the window's nodes row by row (j outer, i inner), the active ones only.
template <class Visit>
void ForEachVisitedNode(const DirectionInput& in, Visit&& visit) {
  const Window& w = in.window;
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (in.active(i, j)) visit(i, j);
}

// takes(k, ni, nj) admits an active neighbour at ring position k, node (ni, nj).
template <class Takes>
SteepestChoice ChooseSteepest(const DirectionInput& in, int i, int j, Takes&& takes) {
  const Grid<double>& z = *in.WorkZ;
  const double zc = z(i, j);
  SteepestChoice c;
  for (const int k : kScanOrder) {
    const int ni = i + RingOffsetI[k];
    const int nj = j + RingOffsetJ[k];
    if (!in.active(ni, nj) || !takes(k, ni, nj)) continue;
    double drop = zc - z(ni, nj);
    if (k % 2 == 0) drop *= kSteepestDiagonal;
    c.consider(drop, k);
  }
  return c;
}

inline SteepestChoice ChooseSteepest(const DirectionInput& in, int i, int j) {
  return ChooseSteepest(in, i, j, [](int, int, int) { return true; });
}

// Keeps a node's choice: a pit when its best drop is negative (every neighbour higher, or
// none took part), the code handed to store, the slope never negative.
template <class Store>
void RecordChoice(DirectionOutput& out, int i, int j, const SteepestChoice& c, Store&& store) {
  if (c.best < 0.0) ++out.PitCount;
  store(c.code());
  (*out.s0)(i, j) = c.slope();
}

// The same with the contract's store: only a changed code is written.
inline void RecordChoice(DirectionOutput& out, int i, int j, const SteepestChoice& c) {
  RecordChoice(out, i, j, c, [&](DirectionCode code) { out.store(i, j, code); });
}

}  // namespace landrix
