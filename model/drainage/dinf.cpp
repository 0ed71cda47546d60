#include "dinf.h"

#include <array>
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
// StoreNode with the angle rule for two nodes of a run at once: one division and one square
// root for both. Lanes without a second receiver compute values they do not use.
void AnglePair(const DropPair& p, const std::array<const std::array<double, 10>*, 2>& d,
               const std::array<int, 2>& t, bool UseDomain, const DinfRow& row, int n, std::int32_t& pits) {
  alignas(16) double best[2];
  alignas(16) double side[2];
  std::array<bool, 2> toLower{};
  _mm_store_pd(best, p.best);
  for (std::size_t l = 0; l < 2; ++l) {
    const double a = (*d[l])[static_cast<std::size_t>(t[l] - 1)];
    const double b = (*d[l])[static_cast<std::size_t>(t[l] + 1)];
    toLower[l] = b <= a;  // ties go to t-1
    side[l] = toLower[l] ? a : b;
  }
  const __m128d s = p.best;
  const __m128d facet = _mm_sub_pd(_mm_mul_pd(_mm_load_pd(side), _mm_set1_pd(kSqrt2)), s);
  alignas(16) double x[2];
  alignas(16) double slope[2];
  _mm_store_pd(x, _mm_div_pd(facet, s));
  _mm_store_pd(slope, _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(facet, facet), _mm_mul_pd(s, s))));
  for (std::size_t l = 0; l < 2; ++l) {
    const int at = n + static_cast<int>(l);
    SecondReceiver r{0, 0.0, best[l]};
    DirectionCode code = kDirNone;
    if (best[l] > 0.0) {
      code = RingOutflowCode[static_cast<std::size_t>(t[l])];
      r.code = kDirNone;
      if (!(side[l] <= 0.0)) {
        r.code = RingOutflowCode[static_cast<std::size_t>(toLower[l] ? t[l] - 1 : t[l] + 1)];
        r.slope = slope[l];
        const double w = AngleWeightOf(x[l]);
        r.weight = toLower[l] ? -w : w;
      }
    } else if (best[l] < 0.0) {
      ++pits;
    }
    row.direct[at] = code;
    row.second[at] = r.code;
    row.weight[at] = r.weight;
    row.s0[at] = UseDomain ? (r.slope > 0.0 ? r.slope : 0.0) : r.slope;
  }
}
#endif

}  // namespace

void DirAnalDinf(const DirectionInput& in, bool AngleRule, DirectionOutput& out, Grid<std::int32_t>& DirectDinf,
                 Grid<double>& DirWeights) {
  const Window& w = in.window;
  const Grid<double>& z = *in.WorkZ;
  const std::ptrdiff_t zStride = z.extent(1);
  std::int32_t pits = 0;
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
        if (AngleRule) {
          AnglePair(p, {&d0, &d1}, {t0, t1}, in.UseDomain, row, n, pits);
          continue;
        }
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
