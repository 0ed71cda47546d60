#include "dinf.h"

#include <array>
#include <cmath>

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
  const double angle = std::atan(p / s);
  r.slope = std::sqrt(p * p + s * s);
  double w = 0.0;
  if (angle > kPiOver8)
    w = kWeightCap;
  else if (angle >= 0.0)
    w = angle * kFourOverPi;
  r.weight = toLower ? -w : w;
  return r;
}

}  // namespace

void DirAnalDinf(const DirectionInput& in, bool AngleRule, DirectionOutput& out, Grid<std::int32_t>& DirectDinf,
                 Grid<double>& DirWeights) {
  const Window& w = in.window;
  const Grid<double>& z = *in.WorkZ;
  out.PitCount = 0;
  // Drops of ring positions 0..9, with the wrap entries 0 = 8 and 9 = 1.
  std::array<double, 10> d{};
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      if (in.UseDomain && !Active((*in.Domain)(i, j))) {
        DirWeights(i, j) = 0.0;
        DirectDinf(i, j) = 0;
        continue;
      }
      const double zc = z(i, j);
      for (int k = 1; k <= 8; ++k) {
        const int ni = i + RingOffsetI[static_cast<std::size_t>(k)];
        const int nj = j + RingOffsetJ[static_cast<std::size_t>(k)];
        // Without a domain the ghost ring never takes part.
        const bool takesPart = in.UseDomain ? Active((*in.Domain)(ni, nj))
                                            : (ni >= w.i1 && ni <= w.i2 && nj >= w.j1 && nj <= w.j2);
        double drop = kInitialBestDrop;
        if (takesPart) {
          drop = zc - z(ni, nj);
          if (k % 2 == 0) drop *= kDiagonal;
        }
        d[static_cast<std::size_t>(k)] = drop;
      }
      d[0] = d[8];
      d[9] = d[1];

      SteepestChoice steepest;
      for (const int k : kScanOrder) steepest.consider(d[static_cast<std::size_t>(k)], k);
      const double best = steepest.best;
      const int t = steepest.k;

      DirectionCode code = kDirNone;
      SecondReceiver second{0, 0.0, best};
      if (best > 0.0) {
        code = RingOutflowCode[static_cast<std::size_t>(t)];
        second = AngleRule ? AngleWeight(d, t) : RatioWeight(d, t, in.UseDomain);
      } else if (best < 0.0) {
        ++out.PitCount;
      }
      out.store(i, j, code);
      DirectDinf(i, j) = second.code;
      DirWeights(i, j) = second.weight;
      (*out.s0)(i, j) = in.UseDomain ? (second.slope > 0.0 ? second.slope : 0.0) : second.slope;
    }
  }
  out.DirChanged = true;
}

}  // namespace landrix
