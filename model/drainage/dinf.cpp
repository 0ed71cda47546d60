#include "dinf.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "drop_pairs.h"
#include "neighbour_runs.h"
#include "steepest_choice.h"

namespace landrix {

namespace {

// Single-precision constants of the method.
constexpr double kDiagonal = double(0.70710677f);
constexpr double kSqrt2 = double(1.4142135f);
constexpr double kRatioOffset = double(0.70710677f);
constexpr double kRatioSpan = double(0.58578646f);  // 2 - sqrt(2)
constexpr double kPiOver8 = double(0.3926991f);
constexpr double kFourOverPi = double(1.2732395f);
constexpr double kWeightCap = 0.5;
// tan(kPiOver8) is 0.41421357...; the arctangent of 0.41422 exceeds kPiOver8 by 5e-6.
constexpr double kTanBeyondPiOver8 = 0.41422;

struct SecondReceiver {
  DirectionCode code = kDirNone;
  double weight = 0.0;  // signed: positive towards t+1, negative towards t-1
  double slope = 0.0;
};

// Ratio rule: the fraction grows with how close the side drop comes to the steepest.
SecondReceiver RatioWeight(const std::array<double, 10>& d, int t, bool UseDomain) {
  const double a = d[static_cast<std::size_t>(t - 1)];
  const double b = d[static_cast<std::size_t>(t + 1)];
  const double s = d[static_cast<std::size_t>(t)];
  const DirectionCode belowOffset = UseDomain ? 0 : kDirNone;
  SecondReceiver r{kDirNone, 0.0, s};
  if (a <= b) {
    if (UseDomain ? b < 0.0 : b <= 0.0) return r;
    const double x = b / s - kRatioOffset;
    if (x <= 0.0) {
      r.code = belowOffset;
      return r;
    }
    r.weight = x / kRatioSpan;
    r.code = RingOutflowCode[static_cast<std::size_t>(t + 1)];
  } else {
    if (a <= 0.0) return r;
    const double x = a / s - kRatioOffset;
    if (x <= 0.0) {
      r.code = belowOffset;
      return r;
    }
    r.weight = -(x / kRatioSpan);
    r.code = RingOutflowCode[static_cast<std::size_t>(t - 1)];
  }
  return r;
}

// Weight of the angle rule from the facet's p / s. The arctangent keeps the sign of x and
// exceeds pi/8 (single precision) for every x above kTanBeyondPiOver8, by far more than its
// rounding: only between 0 and there is its value used. A negative or undefined x gives 0.
inline double AngleWeightOf(double x) {
  if (x > kTanBeyondPiOver8) return kWeightCap;
  if (!(x >= 0.0)) return 0.0;
  const double angle = std::atan(x);
  return angle > kPiOver8 ? kWeightCap : angle * kFourOverPi;
}

// Angle rule: the steepest triangular facet between the steepest neighbour and the
// higher-dropping one beside it gives the flow angle and the slope.
SecondReceiver AngleWeight(const std::array<double, 10>& d, int t) {
  const double a = d[static_cast<std::size_t>(t - 1)];
  const double b = d[static_cast<std::size_t>(t + 1)];
  const double s = d[static_cast<std::size_t>(t)];
  const bool toLower = b <= a;  // ties go to t-1
  const double side = toLower ? a : b;
  SecondReceiver r{kDirNone, 0.0, s};
  if (side <= 0.0) return r;
  r.code = RingOutflowCode[static_cast<std::size_t>(toLower ? t - 1 : t + 1)];
  const double p = side * kSqrt2 - s;
  r.slope = std::sqrt(p * p + s * s);
  const double w = AngleWeightOf(p / s);
  r.weight = toLower ? -w : w;
  return r;
}

// Where the node's flow goes, from its ten drops d(0..9) with d(0) = d(8), d(9) = d(1), and
// the steepest of them at ring position t.
struct DinfRow {
  std::int32_t* direct;
  std::int32_t* second;
  double* weight;
  double* s0;
};

inline void StoreNode(const std::array<double, 10>& d, double best, int t, bool AngleRule, bool UseDomain,
                      const DinfRow& row, int n, std::int32_t& pits) {
  DirectionCode code = kDirNone;
  SecondReceiver second{0, 0.0, best};
  if (best > 0.0) {
    code = RingOutflowCode[static_cast<std::size_t>(t)];
    second = AngleRule ? AngleWeight(d, t) : RatioWeight(d, t, UseDomain);
  } else if (best < 0.0) {
    ++pits;
  }
  row.direct[n] = code;
  row.second[n] = second.code;
  row.weight[n] = second.weight;
  row.s0[n] = UseDomain ? (second.slope > 0.0 ? second.slope : 0.0) : second.slope;
}

#if defined(LANDRIX_DROP_PAIRS)
// Up to kSize nodes of a run under the angle rule, in three passes: codes and facets, then
// slopes and weights (the divisions and square roots in a short loop, where they overlap),
// then the weights that need the arctangent, the calls made together since a call loses
// every xmm register.
struct AngleChunk {
  static constexpr int kSize = 128;  // even
  alignas(16) double facet[kSize];
  alignas(16) double s[kSize];
  alignas(16) double second[kSize];   // all bits set where the node has a second receiver
  alignas(16) double toLower[kSize];  // all bits set where that is ring position t-1
  // Nodes whose weight awaits the arctangent of x.
  double x[kSize];
  std::int32_t at[kSize];
  std::uint64_t sign[kSize];  // the weight's sign bit: set towards t-1

  void flush(int count, double* weight) const {
    for (int q = 0; q < count; ++q) {
      const double angle = std::atan(x[q]);
      const double w = angle > kPiOver8 ? kWeightCap : angle * kFourOverPi;
      weight[at[q]] = std::bit_cast<double>(std::bit_cast<std::uint64_t>(w) ^ sign[q]);
    }
  }
};

inline __m128d Select(__m128d mask, __m128d yes, __m128d no) {
  return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
}

// First pass of StoreNode with the angle rule, for two nodes of a run at once and without a
// branch on the data: codes and pits stored, the facet kept in entry m of the chunk.
inline void AngleCodes(const DropPair& p, const DinfRow& row, int n, std::int32_t& pits, AngleChunk& chunk, int m) {
  // Drops by ring position 1..8 at entries 0..7, two lanes each.
  alignas(16) double ring[16];
  for (int k = 1; k <= 8; ++k) _mm_store_pd(ring + 2 * (k - 1), p.d[k]);
  const int t0 = kScanOrder[static_cast<std::size_t>(ScanPositionOfBest(p.equal, 0) & 7)];
  const int t1 = kScanOrder[static_cast<std::size_t>(ScanPositionOfBest(p.equal, 1) & 7)];
  // Entries of ring positions t-1 and t+1, around the ring.
  const auto before = [](int t) { return 2 * ((t + 6) & 7); };
  const auto after = [](int t) { return 2 * (t & 7); };
  const __m128d a = _mm_set_pd(ring[before(t1) + 1], ring[before(t0)]);
  const __m128d b = _mm_set_pd(ring[after(t1) + 1], ring[after(t0)]);
  const __m128d s = p.best;
  const __m128d zero = _mm_setzero_pd();
  const __m128d toLower = _mm_cmple_pd(b, a);  // ties go to t-1
  const __m128d side = Select(toLower, a, b);
  const __m128d positive = _mm_cmpgt_pd(s, zero);
  // A second receiver unless the side drop is not positive (a NaN side keeps one).
  const __m128d second = _mm_and_pd(positive, _mm_cmpnle_pd(side, zero));
  _mm_store_pd(chunk.facet + m, _mm_sub_pd(_mm_mul_pd(side, _mm_set1_pd(kSqrt2)), s));
  _mm_store_pd(chunk.s + m, s);
  _mm_store_pd(chunk.second + m, second);
  _mm_store_pd(chunk.toLower + m, toLower);
  const unsigned isPositive = static_cast<unsigned>(_mm_movemask_pd(positive));
  const unsigned hasSecond = static_cast<unsigned>(_mm_movemask_pd(second));
  const unsigned lower = static_cast<unsigned>(_mm_movemask_pd(toLower));
  const unsigned pit = static_cast<unsigned>(_mm_movemask_pd(_mm_cmplt_pd(s, zero)));
  pits += static_cast<std::int32_t>((pit & 1u) + (pit >> 1));
  const std::array<int, 2> t = {t0, t1};
  // Chosen by masks: whether a node drains, and whether it has a second receiver, are coin
  // flips on rough surfaces.
  const auto mask = [](unsigned bits, unsigned l) { return -static_cast<std::int32_t>((bits >> l) & 1u); };
  for (unsigned l = 0; l < 2; ++l) {
    const int tl = t[l];
    const DirectionCode code = RingOutflowCode[static_cast<std::size_t>(tl)];
    const int toward = 1 - 2 * static_cast<int>((lower >> l) & 1u);  // -1: the second is t-1
    const DirectionCode side2 = RingOutflowCode[static_cast<std::size_t>(tl + toward)];
    const std::int32_t pos = mask(isPositive, l);
    const std::int32_t has = mask(hasSecond, l);
    row.direct[n + static_cast<int>(l)] = (code & pos) | (kDirNone & ~pos);
    row.second[n + static_cast<int>(l)] = ((side2 & has) | (kDirNone & ~has)) & pos;
  }
}

// Second pass for chunk entries m and m + 1 (nodes n and n + 1): slopes, and the weights
// but those that need the arctangent, which are listed in the chunk. Returns the new count
// of that list, kept in a register by the caller.
inline int AngleWeights(AngleChunk& chunk, int m, bool UseDomain, const DinfRow& row, int n, int count) {
  const __m128d facet = _mm_load_pd(chunk.facet + m);
  const __m128d s = _mm_load_pd(chunk.s + m);
  const __m128d second = _mm_load_pd(chunk.second + m);
  const __m128d toLower = _mm_load_pd(chunk.toLower + m);
  const __m128d zero = _mm_setzero_pd();
  const __m128d x = _mm_div_pd(facet, s);
  const __m128d slope =
      Select(second, _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(facet, facet), _mm_mul_pd(s, s))), s);
  _mm_storeu_pd(row.s0 + n, UseDomain ? _mm_and_pd(_mm_cmpgt_pd(slope, zero), slope) : slope);
  // Weight magnitude: the cap beyond kTanBeyondPiOver8, 0 for a negative or undefined x,
  // the arctangent's between (filled in later); signed towards t-1, 0.0 without a second.
  const __m128d cap = _mm_cmpgt_pd(x, _mm_set1_pd(kTanBeyondPiOver8));
  const __m128d angled = _mm_andnot_pd(cap, _mm_cmpge_pd(x, zero));
  const __m128d negative = _mm_and_pd(toLower, _mm_set1_pd(-0.0));
  const __m128d w = _mm_xor_pd(_mm_and_pd(cap, _mm_set1_pd(kWeightCap)), negative);
  _mm_storeu_pd(row.weight + n, _mm_and_pd(second, w));
  const unsigned lower = static_cast<unsigned>(_mm_movemask_pd(toLower));
  const unsigned needsAngle = static_cast<unsigned>(_mm_movemask_pd(_mm_and_pd(second, angled)));
  alignas(16) double xs[2];
  _mm_store_pd(xs, x);
  for (unsigned l = 0; l < 2; ++l) {
    chunk.x[count] = xs[l];
    chunk.at[count] = n + static_cast<int>(l);
    chunk.sign[count] = std::uint64_t{(lower >> l) & 1u} << 63;
    count += static_cast<int>((needsAngle >> l) & 1u);
  }
  return count;
}
#endif

}  // namespace

void DirAnalDinf(const DirectionInput& in, bool AngleRule, DirectionOutput& out, Grid<std::int32_t>& DirectDinf,
                 Grid<double>& DirWeights) {
  const Window& w = in.window;
  const Grid<double>& z = *in.WorkZ;
  [[maybe_unused]] const std::ptrdiff_t zStride = z.extent(1);  // the pair path's
  std::int32_t pits = 0;
#if defined(LANDRIX_DROP_PAIRS)
  AngleChunk chunk;
#endif
  for (int j = w.j1; j <= w.j2; ++j) {
    const DinfRow row{&(*out.Direct)(w.i1, j), &DirectDinf(w.i1, j), &DirWeights(w.i1, j), &(*out.s0)(w.i1, j)};
    const double* zRow = &z(w.i1, j);
    // One node with the neighbours' tests.
    const auto node = [&](int n) {
      const int i = w.i1 + n;
      if (in.UseDomain && !Active((*in.Domain)(i, j))) {
        row.weight[n] = 0.0;
        row.second[n] = 0;
        return;
      }
      // Drops of ring positions 0..9, with the wrap entries 0 = 8 and 9 = 1.
      std::array<double, 10> d{};
      for (int k = 1; k <= 8; ++k) {
        const int ni = i + RingOffsetI[static_cast<std::size_t>(k)];
        const int nj = j + RingOffsetJ[static_cast<std::size_t>(k)];
        // Without a domain the ghost ring never takes part.
        const bool takesPart = in.UseDomain ? Active((*in.Domain)(ni, nj))
                                            : (ni >= w.i1 && ni <= w.i2 && nj >= w.j1 && nj <= w.j2);
        double drop = kInitialBestDrop;
        if (takesPart) {
          drop = zRow[n] - z(ni, nj);
          if (k % 2 == 0) drop *= kDiagonal;
        }
        d[static_cast<std::size_t>(k)] = drop;
      }
      d[0] = d[8];
      d[9] = d[1];
      SteepestChoice steepest;
      for (const int k : kScanOrder) steepest.consider(d[static_cast<std::size_t>(k)], k);
      StoreNode(d, steepest.best, steepest.k, AngleRule, in.UseDomain, row, n, pits);
    };
    // Nodes whose eight neighbours take part, two at a time where the processor allows.
    const auto run = [&](int n, int count) {
      const int end = n + count;
#if defined(LANDRIX_DROP_PAIRS)
      const __m128d diagonal = _mm_set1_pd(kDiagonal);
      while (AngleRule && n + 2 <= end) {
        const int size = std::min(AngleChunk::kSize, (end - n) & ~1);
        for (int m = 0; m < size; m += 2)
          AngleCodes(PairDrops(zRow + n + m, zStride, diagonal), row, n + m, pits, chunk, m);
        int waiting = 0;
        for (int m = 0; m < size; m += 2) waiting = AngleWeights(chunk, m, in.UseDomain, row, n + m, waiting);
        chunk.flush(waiting, row.weight);
        n += size;
      }
      for (; n + 2 <= end; n += 2) {
        const DropPair p = PairDrops(zRow + n, zStride, diagonal);
        std::array<double, 10> d0, d1;
        for (int k = 1; k <= 8; ++k) {
          _mm_storel_pd(&d0[static_cast<std::size_t>(k)], p.d[k]);
          _mm_storeh_pd(&d1[static_cast<std::size_t>(k)], p.d[k]);
        }
        d0[0] = d0[8];
        d0[9] = d0[1];
        d1[0] = d1[8];
        d1[9] = d1[1];
        const int t0 = kScanOrder[static_cast<std::size_t>(ScanPositionOfBest(p.equal, 0) & 7)];
        const int t1 = kScanOrder[static_cast<std::size_t>(ScanPositionOfBest(p.equal, 1) & 7)];
        StoreNode(d0, _mm_cvtsd_f64(p.best), t0, false, in.UseDomain, row, n, pits);
        StoreNode(d1, _mm_cvtsd_f64(_mm_unpackhi_pd(p.best, p.best)), t1, false, in.UseDomain, row, n + 1, pits);
      }
#endif
      for (; n < end; ++n) node(n);
    };
    SplitRow(in, j, false, run, node);
  }
  out.PitCount = pits;
  // The weights move with every elevation change.
  out.DirChanged = true;
}

}  // namespace landrix
