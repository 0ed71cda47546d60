// Steepest descent (D8): DirAnalSteepest, its row-carrying twin DirAnalMode4, and
// SteepestDescentD8 for surfaces held in holders.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "diranal.h"
#include "drop_pairs.h"
#include "neighbour_runs.h"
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

// SteepestRow<false> over a run of nodes whose eight neighbours are all active, two nodes
// at a time where the processor allows.
void SteepestRun(const double* z, std::ptrdiff_t zStride, int width, std::int32_t* direct, double* s0,
                 std::int32_t& pits, bool& changed) {
  int n = 0;
#if defined(LANDRIX_DROP_PAIRS)
  // Code by the lowest set bit of the pair's equality bits (16 and 17: no positive drop).
  static constexpr auto kCodeByBit = [] {
    std::array<std::int32_t, 18> t{};
    for (std::size_t s = 0; s < 8; ++s)
      t[2 * s] = t[2 * s + 1] = RingOutflowCode[static_cast<std::size_t>(kScanOrder[s])];
    t[16] = t[17] = kDirNone;
    return t;
  }();
  const __m128d diagonal = _mm_set1_pd(kSteepestDiagonal);
  const __m128d zero = _mm_setzero_pd();
  std::int32_t rowPits = 0;
  std::int32_t rowChanged = 0;
  for (; n + 2 <= width; n += 2) {
    const DropPair p = PairDrops(z + n, zStride, diagonal);
    // Code 5 where the best drop is not positive: clear that node's bits.
    const unsigned positive = static_cast<unsigned>(_mm_movemask_pd(_mm_cmpgt_pd(p.best, zero)));
    const unsigned bits = p.equal & (positive * 0x5555u);
    const std::int32_t code0 = kCodeByBit[static_cast<std::size_t>(std::countr_zero((bits & 0x5555u) | 0x10000u))];
    const std::int32_t code1 = kCodeByBit[static_cast<std::size_t>(std::countr_zero((bits & 0xAAAAu) | 0x20000u))];
    const unsigned negative = static_cast<unsigned>(_mm_movemask_pd(_mm_cmplt_pd(p.best, zero)));
    rowPits += static_cast<std::int32_t>((negative & 1u) + (negative >> 1));
    rowChanged |= static_cast<std::int32_t>((direct[n] != code0) | (direct[n + 1] != code1));
    direct[n] = code0;
    direct[n + 1] = code1;
    _mm_storeu_pd(s0 + n, _mm_max_pd(p.best, zero));  // best > 0 ? best : 0
  }
  pits += rowPits;
  changed = changed || rowChanged != 0;
#endif
  if (n < width) SteepestRow<false>(z + n, nullptr, zStride, 0, width - n, direct + n, s0 + n, pits, changed);
}

}  // namespace

void DirAnalSteepest(const DirectionInput& in, DirectionOutput& out) {
  const Window& w = in.window;
  out.PitCount = 0;
  if (w.i1 > w.i2) return;
  const Grid<double>& z = *in.WorkZ;
  const std::ptrdiff_t zStride = z.extent(1);
  std::int32_t pits = 0;
  bool changed = false;
  for (int j = w.j1; j <= w.j2; ++j) {
    std::int32_t* direct = &(*out.Direct)(w.i1, j);
    double* s0 = &(*out.s0)(w.i1, j);
    const double* zRow = &z(w.i1, j);
    const std::int32_t* domain = in.UseDomain ? &(*in.Domain)(w.i1, j) : nullptr;
    const std::ptrdiff_t domainStride = in.UseDomain ? in.Domain->extent(1) : 0;
    SplitRow(
        in, j, true,
        [&](int n, int count) { SteepestRun(zRow + n, zStride, count, direct + n, s0 + n, pits, changed); },
        [&](int n) {
          SteepestRow<true>(zRow + n, domain + n, zStride, domainStride, 1, direct + n, s0 + n, pits, changed);
        });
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
