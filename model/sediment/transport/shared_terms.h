// The pieces every sediment solver shares: where a node's flux goes, the flow-width
// factor, the channel initiation function and classification, the second-process ratio,
// the D-infinity share and the local implicit update of a node's elevation.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "direction_tables.h"
#include "grid.h"
#include "model_parameters.h"
#include "model_state.h"
#include "power.h"

namespace landrix {

// Single-precision constants of the solvers, used in 64-bit arithmetic.
inline constexpr double kChannelInitiationThreshold = double(0.005f);
inline constexpr double kSlopeThresholdGap = double(0.001f);

// Offsets of the node a code leads to; codes naming no neighbour (5..10, and anything a
// corrupt grid may hold) lead to the node itself.
inline int StepI(std::int32_t d) { return static_cast<std::uint32_t>(d) <= 14u ? CodeOffsetI[d] : 0; }
inline int StepJ(std::int32_t d) { return static_cast<std::uint32_t>(d) <= 14u ? CodeOffsetJ[d] : 0; }

// w(d): 1.0 for the orthogonal codes, the diagonal table value for the diagonal codes and,
// through ring position 0, for every code that names no neighbour.
inline double WidthFactor(std::int32_t d) {
  return RingWidthWeight[static_cast<std::uint32_t>(d) <= 14u ? RingOfCode[d] : 0];
}

// W = (1/at) * b5 * (b3 * Area^m3)^m5 * s0^n5, each power taken as written. The leading
// product (1/at) * b5 is formed once per stage.
struct ChannelInitiation {
  double scale = 0.0;  // (1/at) * b5
  double b3 = 0.0, m3 = 0.0, m5 = 0.0, n5 = 0.0;

  explicit ChannelInitiation(const ParameterBlock& p)
      : scale(p.r(pn::OneOverAt) * p.r(pn::b5)), b3(p.r(pn::b3)), m3(p.r(pn::m3)), m5(p.r(pn::m5)),
        n5(p.r(pn::n5)) {}

  double operator()(double area, double slope) const {
    return scale * support::Power(b3 * support::Power(area, m3), m5) * support::Power(slope, n5);
  }
  bool channel(double area, double slope) const { return (*this)(area, slope) > kChannelInitiationThreshold; }
};

// Channel classification: with deterministic channels Y above YHold, otherwise W above the
// channel threshold.
struct ChannelClassifier {
  bool deterministic = true;
  double YHold = 0.0;
  ChannelInitiation W;

  ChannelClassifier(const ParameterBlock& p, bool DeterministicChannels)
      : deterministic(DeterministicChannels), YHold(p.r(pn::YHold)), W(p) {}

  bool operator()(double Y, double area, double slope) const {
    return deterministic ? Y > YHold : W.channel(area, slope);
  }
};

// b1(2) / b1 with two fluvial processes on, else 0.
inline double SecondProcessRatio(const ParameterBlock& p, bool TwoFluvialProcesses) {
  return TwoFluvialProcesses ? p.r(pn::b1_2) / p.r(pn::b1) : 0.0;
}

// Share of a node's outflow that goes to its second D-infinity receiver.
inline double DinfShare(double weight) { return std::fabs(weight); }

// Elevation change of a node whose net sediment balance over the stage is S, with the
// derivative sum D and slope exponent n, linearising its own outflow in its elevation:
// (1 - P) S / D with P = (1 / (1 - F))^(1 / (n - 1)) and F = (1 - n) D dt.
// n exactly 1 takes the formula's limit exp(-D dt); where the formula's base is not
// positive (n < 1 with F >= 1) it takes the limit P = 0.
// inverse() gives 1 / (n - 1), asked for only where it is used.
template <class Inverse>
inline double ImplicitRetention(double D, double n, double dt, Inverse inverse) {
  if (n == 1.0) return std::exp(-D * dt);
  const double F = (1.0 - n) * D * dt;
  return F < 1.0 ? support::Power(1.0 / (1.0 - F), inverse()) : 0.0;
}
// Whether the update asks for P at all (solvers compute a row's P values back to back).
inline bool NeedsRetention(double D, double area) { return area != 1.0 && D != 0.0; }
// The update with P given where NeedsRetention holds.
inline double ImplicitChange(double S, double D, double dt, double area, double P) {
  if (area == 1.0) return S * dt;
  if (D == 0.0) return 0.0;
  return (1.0 - P) * S / D;
}
template <class Inverse>
inline double LocalImplicitUpdate(double S, double D, double n, double dt, double area, Inverse inverse) {
  return ImplicitChange(S, D, dt, area, NeedsRetention(D, area) ? ImplicitRetention(D, n, dt, inverse) : 0.0);
}
inline double LocalImplicitUpdate(double S, double D, double n, double dt, double area) {
  return LocalImplicitUpdate(S, D, n, dt, area, [n] { return 1.0 / (n - 1.0); });
}

// 1 / (n - 1) of the last exponent n asked for: the nodes of a grid mostly share n.
class InverseExcess {
 public:
  double operator()(double n) {
    if (!(n == n_)) {
      n_ = n;
      inverse_ = 1.0 / (n - 1.0);
    }
    return inverse_;
  }

 private:
  double n_ = std::numeric_limits<double>::quiet_NaN(), inverse_ = 0.0;
};

// A node takes part when UseDomain is off or its Domain flag is set.
inline bool InNodeSet(bool UseDomain, std::int32_t domain) { return !UseDomain || Active(domain); }

}  // namespace landrix
