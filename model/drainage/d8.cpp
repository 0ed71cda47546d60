// Steepest descent (D8): DirAnalSteepest, its row-carrying twin DirAnalMode4, and
// SteepestDescentD8 for surfaces held in holders.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "diranal.h"
#include "steepest_choice.h"

namespace landrix {

namespace {

// One column of three carried values (rows j-1, j, j+1) at a given i.
struct Column {
  std::array<double, 3> z{};
  std::array<bool, 3> on{};
};

// DirAnalSteepest over one row, on raw row pointers: the neighbours' offsets are fixed per
// ring position, the scan order and the strict comparisons are ChooseSteepest's. An
// inactive neighbour gets a drop of -infinity, which never beats the starting best drop
// of -1, exactly as if it were skipped.
template <bool UseDomain>
void SteepestRow(const double* z, const std::int32_t* domain, std::ptrdiff_t zStride, std::ptrdiff_t domainStride,
                 int width, std::int32_t* direct, double* s0, std::int32_t& pits, bool& changed) {
  constexpr double kNever = -std::numeric_limits<double>::infinity();
  std::int32_t rowPits = 0;
  std::int32_t rowChanged = 0;
  // An inactive node is computed too and then keeps its code and slope: no branch per node.
  for (int n = 0; n < width; ++n) {
    const bool on = !UseDomain || Active(domain[n]);
    const double zc = z[n];
    double best = kInitialBestDrop;
    int k = 0;
    for (const int ring : kScanOrder) {
      const std::ptrdiff_t zo = n + RingOffsetI[ring] + RingOffsetJ[ring] * zStride;
      double drop = zc - z[zo];
      if (ring % 2 == 0) drop *= kSteepestDiagonal;
      if (UseDomain && !Active(domain[n + RingOffsetI[ring] + RingOffsetJ[ring] * domainStride])) drop = kNever;
      // Integer masks keep the choice free of branches: on a noisy surface it is random.
      const int better = -static_cast<int>(drop > best);
      best = drop > best ? drop : best;
      k ^= (k ^ ring) & better;
    }
    const std::int32_t code = best > 0.0 ? RingOutflowCode[static_cast<std::size_t>(k)] : kDirNone;
    const std::int32_t old = direct[n];
    rowPits += (on && best < 0.0) ? 1 : 0;
    rowChanged |= (on && old != code) ? 1 : 0;
    direct[n] = on ? code : old;
    s0[n] = on ? (best > 0.0 ? best : 0.0) : s0[n];
  }
  pits += rowPits;
  changed = changed || rowChanged != 0;
}

// True when every node of rows j-1..j+1 over columns i1..i2 is active.
bool AllActive(const Grid<std::int32_t>& domain, int i1, int i2, int j) {
  std::int32_t all = 1;
  for (int r = j - 1; r <= j + 1; ++r) {
    const std::int32_t* row = &domain(i1, r);
    for (int n = 0; n <= i2 - i1; ++n) all &= row[n];
  }
  return Active(all);
}

}  // namespace

void DirAnalSteepest(const DirectionInput& in, DirectionOutput& out) {
  const Window& w = in.window;
  out.PitCount = 0;
  if (w.i1 > w.i2) return;
  const Grid<double>& z = *in.WorkZ;
  const int width = w.i2 - w.i1 + 1;
  const std::ptrdiff_t zStride = z.extent(1);
  std::int32_t pits = 0;
  bool changed = false;
  for (int j = w.j1; j <= w.j2; ++j) {
    std::int32_t* direct = &(*out.Direct)(w.i1, j);
    double* s0 = &(*out.s0)(w.i1, j);
    const double* zRow = &z(w.i1, j);
    if (!in.UseDomain) {
      SteepestRow<false>(zRow, nullptr, zStride, 0, width, direct, s0, pits, changed);
      continue;
    }
    const std::int32_t* domain = &(*in.Domain)(w.i1, j);
    const std::ptrdiff_t domainStride = in.Domain->extent(1);
    // Where the rows j-1..j+1 are active over the window's columns, the nodes between the
    // first and the last of the row see only active neighbours.
    if (width < 3 || !AllActive(*in.Domain, w.i1, w.i2, j)) {
      SteepestRow<true>(zRow, domain, zStride, domainStride, width, direct, s0, pits, changed);
      continue;
    }
    SteepestRow<true>(zRow, domain, zStride, domainStride, 1, direct, s0, pits, changed);
    SteepestRow<false>(zRow + 1, nullptr, zStride, 0, width - 2, direct + 1, s0 + 1, pits, changed);
    const int last = width - 1;
    SteepestRow<true>(zRow + last, domain + last, zStride, domainStride, 1, direct + last, s0 + last, pits, changed);
  }
  out.PitCount = pits;
  out.DirChanged = out.DirChanged || changed;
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
