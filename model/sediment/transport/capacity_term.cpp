// Hillslope diffusion of one stage: each node passes a slope-dependent flux downstream.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "power.h"
#include "shared_terms.h"
#include "solvers.h"

namespace landrix {

namespace {

// The diffusive flux q of a node with slope S.
struct DiffusiveFlux {
  double dZ, dZn, s0max;
  bool channelsExcluded;  // ModeSolver 7 with dZn 1: no diffusion in channels
  bool slopeThreshold;
  ChannelInitiation W;

  DiffusiveFlux(const ParameterBlock& p, bool SlopeThresholdMode)
      : dZ(p.r(pn::dZ)), dZn(p.r(pn::dZn)), s0max(p.r(pn::s0max)),
        channelsExcluded(p.i(pn::ModeSolver) == 7), slopeThreshold(SlopeThresholdMode), W(p) {}

  double operator()(double S, double area) const {
    if (dZn == 0.0) return dZ;
    if (dZn == 1.0) {
      if (channelsExcluded) return W(area, S) <= kChannelInitiationThreshold ? dZ * S : 0.0;
      if (slopeThreshold) {
        if (s0max - S > kSlopeThresholdGap) return dZ * S * s0max / (s0max - S);
        return dZ * S / kSlopeThresholdGap;
      }
      return dZ * S;
    }
    return dZ * support::Power(S, dZn);
  }
};

}  // namespace

void SedCapacityTerm(Grid<double>& dZdX2, const ModelGrids& grids, double dt, const Window& w, const RunFlags& flags,
                     const ParameterBlock& p) {
  const auto clearRow = [&](int j) {
    for (int i = w.i1; i <= w.i2; ++i) dZdX2(i, j) = 0.0;
  };
  const auto scaleRow = [&](int j) {
    for (int i = w.i1; i <= w.i2; ++i) dZdX2(i, j) *= dt;
  };
  if (p.r(pn::dZ) == 0.0) {
    for (int j = w.j1; j <= w.j2; ++j) clearRow(j);
    return;
  }

  // Each node's q is passed on as soon as it is known: no other node reads it. A node
  // passes to its own row and the two next to it only, so a row is cleared just before
  // the row below it passes on, and scaled by dt once the row above it has.
  const DiffusiveFlux flux(p, flags.SlopeThresholdMode);
  const bool dinf = DinfinityDirections(p.i(pn::ModeDir));
  // D8 receivers as offsets within dZdX2 from their donor, so that a row runs on pointers.
  std::array<std::ptrdiff_t, kMaxDirectionCode + 1> receiver{};
  const auto rowLength = static_cast<std::ptrdiff_t>(dZdX2.extent(1));
  for (std::int32_t d = 0; d <= kMaxDirectionCode; ++d)
    receiver[static_cast<std::size_t>(d)] = StepI(d) + StepJ(d) * rowLength;
  const bool UseDomain = flags.UseDomain;
  const int n = w.i2 - w.i1 + 1;
  const auto d8Row = [&](int j) {
    if (n <= 0) return;
    const std::int32_t* domain = &grids.Domain(w.i1, j);
    const std::int32_t* code = &grids.Direct(w.i1, j);
    const double* slope = &grids.s0(w.i1, j);
    const double* area = &grids.Area(w.i1, j);
    double* out = &dZdX2(w.i1, j);
    for (int k = 0; k < n; ++k) {
      if (!InNodeSet(UseDomain, domain[k])) continue;
      const double q = flux(slope[k], area[k]);
      const auto d = static_cast<std::uint32_t>(code[k]);
      out[k + (d <= static_cast<std::uint32_t>(kMaxDirectionCode) ? receiver[d] : 0)] += q;
      out[k] -= q;
    }
  };
  const auto dinfRow = [&](int j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      if (!InNodeSet(UseDomain, grids.Domain(i, j))) continue;
      const double q = flux(grids.s0(i, j), grids.Area(i, j));
      const std::int32_t d = grids.Direct(i, j);
      dZdX2(i, j) -= q;
      const std::int32_t d2 = grids.DirectDinf(i, j);
      if (d2 == 0) {
        dZdX2(i + StepI(d), j + StepJ(d)) += q;
      } else {
        const double a = DinfShare(grids.DirWeights(i, j));
        dZdX2(i + StepI(d), j + StepJ(d)) += (1.0 - a) * q;
        dZdX2(i + StepI(d2), j + StepJ(d2)) += a * q;
      }
    }
  };
  if (w.j1 <= w.j2) clearRow(w.j1);
  for (int j = w.j1; j <= w.j2; ++j) {
    if (j + 1 <= w.j2) clearRow(j + 1);
    if (dinf)
      dinfRow(j);
    else
      d8Row(j);
    if (j - 1 >= w.j1) scaleRow(j - 1);
  }
  if (w.j1 <= w.j2) scaleRow(w.j2);
}

}  // namespace landrix
