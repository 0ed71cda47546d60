// The stability-limited number of sub-steps per iteration.
#include <cmath>
#include <limits>

#include "active_nodes.h"
#include "power.h"
#include "stage_routines.h"
#include "whole_number_powers.h"

namespace landrix {

namespace {

constexpr double kMinimumElevation = double(0.001f);
constexpr double kChangeLimit = double(0.00012f);      // of the mean elevation per sub-step
constexpr double kTransportLimit = double(0.00025f);
constexpr double kBlendWeight = double(0.9f);
constexpr double kLargestCount = double(std::numeric_limits<std::int32_t>::max());

// A count of at least `lowest`; an undefined (NaN) value gives `lowest`, one beyond the
// 32-bit range the largest count, so that no conversion meets a value it cannot hold.
std::int32_t TruncatedCount(double r, std::int32_t lowest) {
  if (!(r >= lowest)) return lowest;
  if (r >= kLargestCount) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

// Powers of whole-number areas (and of values that equal them), kept per exponent between
// calls: every value is std::pow's, so nothing needs resetting for a new run.
struct AdaptiveStepState {
  WholeNumberPowers powerM3, powerM1;
};
AdaptiveStepState g_adaptive;

}  // namespace

void AdaptiveTimeStep(double& dt, std::int32_t& Count, const ModelGrids& g, const Window& w, bool UseDomain,
                      const ParameterBlock& Sim_Parameters, AdaptiveStepMeasure* seen) {
  const double m3 = Sim_Parameters.r(pn::m3), b3 = Sim_Parameters.r(pn::b3), m1 = Sim_Parameters.r(pn::m1),
               n1 = Sim_Parameters.r(pn::n1), b1 = Sim_Parameters.r(pn::b1);
  long long elevations = 0, nodes = 0;
  double elevationSum = 0.0, transportSum = 0.0, changeSum = 0.0;
  WholeNumberPowers& powerM3 = g_adaptive.powerM3;
  WholeNumberPowers& powerM1 = g_adaptive.powerM1;
  powerM3.use(m3);
  powerM1.use(m1);
  ForEachActiveNode(w, UseDomain, g.Domain, [&](int i, int j) {
    const double z = g.Z(i, j);
    if (z != 0.0) {
      ++elevations;
      elevationSum += z;
      transportSum += b1 * powerM1(b3 * powerM3(g.Area(i, j))) * support::Power(g.s0(i, j), n1);
    }
    ++nodes;
    changeSum += std::fabs(g.Sed(i, j));
  });
  // Without a node of nonzero elevation (a flat start at 0, no active node) the means are
  // undefined: one step of a whole iteration, as for a surface that neither erodes nor
  // transports. The elevation floor would turn the first uplift into ~10^6 sub-steps.
  if (elevations == 0) {
    Count = 1;
    dt = 1.0;
    if (seen != nullptr) *seen = AdaptiveStepMeasure{};
    return;
  }
  const double meanElevation = elevationSum / static_cast<double>(elevations);
  const double meanTransport = transportSum / static_cast<double>(elevations);
  const double meanChange = changeSum / static_cast<double>(nodes);

  const double d = meanElevation > kMinimumElevation ? meanElevation : kMinimumElevation;
  const double a = (meanChange / std::fabs(dt) / d) / kChangeLimit;
  double b = (meanTransport / d) / kTransportLimit;
  if (b <= 1.0) b = 1.0;
  const double r = a > b ? a : b;
  Count = TruncatedCount(r, 1);
  dt = 1.0 / Count;
  if (seen != nullptr) *seen = AdaptiveStepMeasure{true, meanElevation, d, r};
}

std::int32_t FixedSubStepCount(double TimeStep) { return TruncatedCount(1.0 / TimeStep, 0); }

std::int32_t BlendedSubStepCount(std::int32_t previous, std::int32_t stable) {
  const std::int32_t count =
      TruncatedCount(previous * kBlendWeight + stable * (1.0 - kBlendWeight), 0);
  return count < 2 ? 1 : count;
}

}  // namespace landrix
