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
// Up to kSize nodes of a run under the angle rule, in short loops, each of which keeps few
// values alive so that the processor overlaps many nodes: drops, then codes and facets,
// then slopes and weights (the divisions and square roots together), then the weights that
// need the arctangent, the calls made together since a call loses every xmm register.
struct AngleChunk {
  static constexpr int kSize = 64;  // even
  alignas(16) double s[kSize];   // the steepest drop
  unsigned equal[kSize / 2];     // the pair's equality bits
  alignas(16) double facet[kSize];
  alignas(16) double second[kSize];   // all bits set where the node has a second receiver
  alignas(16) double toLower[kSize];  // all bits set where that is ring position t-1
  alignas(16) double x[kSize];  // the facet's p / s
  // Entries whose weight awaits the arctangent of x: those with x below 1/16 from the
  // front, the others from the back. glibc's atan branches on that bound; the calls made
  // in two runs keep the branch predicted.
  std::int32_t waiting[kSize];

  void settle(int e, double* weight) const {
    const double angle = std::atan(x[e]);
    const double w = angle > kPiOver8 ? kWeightCap : angle * kFourOverPi;
    const std::uint64_t sign = std::bit_cast<std::uint64_t>(toLower[e]) & (std::uint64_t{1} << 63);
    weight[e] = std::bit_cast<double>(std::bit_cast<std::uint64_t>(w) ^ sign);
  }
  // The weights of the waiting entries, the chunk's first node at weight[0].
  void flush(int low, int high, double* weight) const {
    for (int q = 0; q < low; ++q) settle(waiting[q], weight);
    for (int q = kSize - high; q < kSize; ++q) settle(waiting[q], weight);
  }
};

inline __m128d Select(__m128d mask, __m128d yes, __m128d no) {
  return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
}

// First pass, for chunk entries m and m + 1: what the steepest drops tell.
inline void AngleDrops(const DropPair& p, AngleChunk& chunk, int m) {
  _mm_store_pd(chunk.s + m, p.best);
  chunk.equal[m / 2] = p.equal;
}

// A node's two codes by the lowest set bit of its pair's equality bits (16 and 17: none
// set), times 32, plus its flags: bit 0 a positive best drop, bit 2 a second receiver,
// bit 4 that receiver at ring position t-1. Looked up, not chosen by branches: whether a
// node drains and whether it has a second receiver are coin flips on rough surfaces.
struct NodeCodes {
  std::int32_t direct, second;
};
constexpr auto kCodesByBit = [] {
  std::array<NodeCodes, 18 * 32> table{};
  for (std::size_t bit = 0; bit < 18; ++bit) {
    const int t = kScanOrder[(bit >> 1) & 7u];
    for (std::size_t flags = 0; flags < 32; ++flags) {
      const bool positive = (flags & 1u) != 0, second = (flags & 4u) != 0, before = (flags & 16u) != 0;
      const DirectionCode side = RingOutflowCode[static_cast<std::size_t>(before ? t - 1 : t + 1)];
      table[bit * 32 + flags] = {positive ? RingOutflowCode[static_cast<std::size_t>(t)] : kDirNone,
                                 positive ? (second ? side : kDirNone) : 0};
    }
  }
  return table;
}();

// By the same bit, where the two side neighbours lie from the pair's first node and the
// factor of their drops (1 or the diagonal's: the same bits as the pair's own drops).
struct FacetSides {
  std::ptrdiff_t before[18], after[18];
  double factorBefore[18], factorAfter[18];

  explicit FacetSides(std::ptrdiff_t stride) {
    for (std::size_t bit = 0; bit < 18; ++bit) {
      const std::ptrdiff_t lane = static_cast<std::ptrdiff_t>(bit & 1u);
      const int t = kScanOrder[(bit >> 1) & 7u];
      const auto at = [&](int k) {
        return lane + RingOffsetI[static_cast<std::size_t>(k)] + RingOffsetJ[static_cast<std::size_t>(k)] * stride;
      };
      before[bit] = at(t - 1);
      after[bit] = at(t + 1);
      factorBefore[bit] = (t - 1) % 2 == 0 ? kDiagonal : 1.0;
      factorAfter[bit] = (t + 1) % 2 == 0 ? kDiagonal : 1.0;
    }
  }
};

// Second pass over `size` chunk entries (the chunk's first node at z[0], direct[0] and
// secondCode[0]): codes stored and the facet kept, without a branch on the data. The side
// drops are formed again from the elevations rather than kept from the first pass, which
// would store all eight. Returns the pits found.
inline std::int32_t AngleCodes(AngleChunk& chunk, int size, const FacetSides& sides, const double* z,
                               std::int32_t* direct, std::int32_t* secondCode) {
  const __m128d zero = _mm_setzero_pd();
  const __m128d sqrt2 = _mm_set1_pd(kSqrt2);
  std::int32_t pits = 0;
  for (int m = 0; m < size; m += 2) {
    const unsigned equal = chunk.equal[m / 2];
    const std::size_t b0 = static_cast<std::size_t>(std::countr_zero((equal & 0x5555u) | 0x10000u));
    const std::size_t b1 = static_cast<std::size_t>(std::countr_zero((equal & 0xAAAAu) | 0x20000u));
    const double* c = z + m;
    const __m128d zc = _mm_loadu_pd(c);
    const __m128d a = _mm_mul_pd(_mm_sub_pd(zc, _mm_set_pd(c[sides.before[b1]], c[sides.before[b0]])),
                                 _mm_set_pd(sides.factorBefore[b1], sides.factorBefore[b0]));
    const __m128d b = _mm_mul_pd(_mm_sub_pd(zc, _mm_set_pd(c[sides.after[b1]], c[sides.after[b0]])),
                                 _mm_set_pd(sides.factorAfter[b1], sides.factorAfter[b0]));
    const __m128d s = _mm_load_pd(chunk.s + m);
    const __m128d toLower = _mm_cmple_pd(b, a);  // ties go to t-1
    const __m128d side = Select(toLower, a, b);
    const __m128d positive = _mm_cmpgt_pd(s, zero);
    // A second receiver unless the side drop is not positive (a NaN side keeps one).
    const __m128d second = _mm_and_pd(positive, _mm_cmpnle_pd(side, zero));
    _mm_store_pd(chunk.facet + m, _mm_sub_pd(_mm_mul_pd(side, sqrt2), s));
    _mm_store_pd(chunk.second + m, second);
    _mm_store_pd(chunk.toLower + m, toLower);
    const unsigned isPositive = static_cast<unsigned>(_mm_movemask_pd(positive));
    const unsigned hasSecond = static_cast<unsigned>(_mm_movemask_pd(second));
    const unsigned lower = static_cast<unsigned>(_mm_movemask_pd(toLower));
    const unsigned pit = static_cast<unsigned>(_mm_movemask_pd(_mm_cmplt_pd(s, zero)));
    pits += static_cast<std::int32_t>((pit & 1u) + (pit >> 1));
    const unsigned flags = isPositive | hasSecond << 2 | lower << 4;
    const NodeCodes& c0 = kCodesByBit[b0 * 32 + (flags & 0x15u)];
    const NodeCodes& c1 = kCodesByBit[b1 * 32 + ((flags >> 1) & 0x15u)];
    const __m128i codes = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&c0)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&c1)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(direct + m), codes);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(secondCode + m), _mm_unpackhi_epi64(codes, codes));
  }
  return pits;
}

// Third pass over `size` chunk entries (the chunk's first node at s0[0] and weight[0]):
// slopes, and the weights but those that need the arctangent, which are listed: `low` of
// them with x below 1/16, `high` others.
inline void AngleWeights(AngleChunk& chunk, int size, bool UseDomain, double* s0, double* weight, int& low, int& high) {
  const __m128d sixteenth = _mm_set1_pd(0.0625);
  const __m128d zero = _mm_setzero_pd();
  const __m128d tanLimit = _mm_set1_pd(kTanBeyondPiOver8);
  const __m128d cap = _mm_set1_pd(kWeightCap);
  const __m128d signBit = _mm_set1_pd(-0.0);
  low = 0;
  high = 0;
  for (int m = 0; m < size; m += 2) {
    const __m128d facet = _mm_load_pd(chunk.facet + m);
    const __m128d s = _mm_load_pd(chunk.s + m);
    const __m128d second = _mm_load_pd(chunk.second + m);
    const __m128d toLower = _mm_load_pd(chunk.toLower + m);
    const __m128d x = _mm_div_pd(facet, s);
    _mm_store_pd(chunk.x + m, x);
    const __m128d slope =
        Select(second, _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(facet, facet), _mm_mul_pd(s, s))), s);
    _mm_storeu_pd(s0 + m, UseDomain ? _mm_and_pd(_mm_cmpgt_pd(slope, zero), slope) : slope);
    // Weight magnitude: the cap beyond kTanBeyondPiOver8, 0 for a negative or undefined x,
    // the arctangent's between (filled in later); signed towards t-1, 0.0 without a second.
    const __m128d capped = _mm_cmpgt_pd(x, tanLimit);
    const __m128d angled = _mm_andnot_pd(capped, _mm_cmpge_pd(x, zero));
    const __m128d w = _mm_xor_pd(_mm_and_pd(capped, cap), _mm_and_pd(toLower, signBit));
    _mm_storeu_pd(weight + m, _mm_and_pd(second, w));
    const unsigned needsAngle = static_cast<unsigned>(_mm_movemask_pd(_mm_and_pd(second, angled)));
    const unsigned small = needsAngle & static_cast<unsigned>(_mm_movemask_pd(_mm_cmplt_pd(x, sixteenth)));
    const unsigned large = needsAngle & ~small;
    // The node goes to both lists' next slots and counts in one; the slots coincide only
    // when the lists fill the chunk.
    for (unsigned l = 0; l < 2; ++l) {
      chunk.waiting[low] = m + static_cast<int>(l);
      chunk.waiting[AngleChunk::kSize - 1 - high] = m + static_cast<int>(l);
      low += static_cast<int>((small >> l) & 1u);
      high += static_cast<int>((large >> l) & 1u);
    }
  }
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
  const FacetSides sides(zStride);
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
        for (int m = 0; m < size; m += 2) AngleDrops(PairDrops(zRow + n + m, zStride, diagonal), chunk, m);
        pits += AngleCodes(chunk, size, sides, zRow + n, row.direct + n, row.second + n);
        int low, high;
        AngleWeights(chunk, size, in.UseDomain, row.s0 + n, row.weight + n, low, high);
        chunk.flush(low, high, row.weight + n);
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
