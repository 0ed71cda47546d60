// Steepest descent (D8): DirAnalSteepest, its row-carrying twin DirAnalMode4, and
// SteepestDescentD8 for surfaces held in holders.
#include <array>

#include "diranal.h"
#include "steepest_choice.h"

namespace landrix {

namespace {

// One column of three carried values (rows j-1, j, j+1) at a given i.
struct Column {
  std::array<double, 3> z{};
  std::array<bool, 3> on{};
};

}  // namespace

void DirAnalSteepest(const DirectionInput& in, DirectionOutput& out) {
  out.PitCount = 0;
  ForEachVisitedNode(in, [&](int i, int j) { RecordChoice(out, i, j, ChooseSteepest(in, i, j)); });
}

// The three columns i-1, i, i+1 are carried along the row so that each elevation and
// domain flag is read once per row; the scan and comparisons are those of DirAnalSteepest.
void DirAnalMode4(const DirectionInput& in, DirectionOutput& out) {
  const Window& w = in.window;
  const Grid<double>& z = *in.WorkZ;
  out.PitCount = 0;
  auto load = [&](int i, int j) {
    Column col;
    for (int r = 0; r < 3; ++r) {
      col.z[r] = z(i, j - 1 + r);
      col.on[r] = in.active(i, j - 1 + r);
    }
    return col;
  };
  for (int j = w.j1; j <= w.j2; ++j) {
    if (w.i1 > w.i2) break;
    std::array<Column, 3> cols = {load(w.i1 - 1, j), load(w.i1, j), load(w.i1 + 1, j)};
    for (int i = w.i1; i <= w.i2; ++i) {
      if (i > w.i1) {
        cols[0] = cols[1];
        cols[1] = cols[2];
        cols[2] = load(i + 1, j);
      }
      if (!cols[1].on[1]) continue;
      const double zc = cols[1].z[1];
      SteepestChoice c;
      for (const int k : kScanOrder) {
        const Column& col = cols[static_cast<std::size_t>(1 + RingOffsetI[k])];
        const auto r = static_cast<std::size_t>(1 + RingOffsetJ[k]);
        if (!col.on[r]) continue;
        double drop = zc - col.z[r];
        if (k % 2 == 0) drop *= kSteepestDiagonal;
        c.consider(drop, k);
      }
      RecordChoice(out, i, j, c);
    }
  }
}

// The bedrock analysis counts every node left without outflow strictly inside the window,
// flats included.
void SteepestDescentD8(const DirectionInput& in, DirectionOutput& out) {
  const Window& w = in.window;
  out.PitCount = 0;
  ForEachVisitedNode(in, [&](int i, int j) {
    const SteepestChoice c = ChooseSteepest(in, i, j);
    if (c.code() == kDirNone && i > w.i1 && i < w.i2 && j > w.j1 && j < w.j2) ++out.PitCount;
    out.store(i, j, c.code());
    (*out.s0)(i, j) = c.slope();
  });
}

}  // namespace landrix
