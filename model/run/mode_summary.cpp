#include "mode_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "messages.h"
#include "recordio.h"

namespace landrix {

namespace {

// |StatsTime| at most RunTime, its sign kept; 64 bits so that no magnitude overflows.
std::int32_t LimitedStatsTime(std::int32_t stats, std::int32_t run) {
  const std::int64_t magnitude = std::min<std::int64_t>(std::llabs(stats), run);
  return static_cast<std::int32_t>(stats < 0 ? -magnitude : magnitude);
}

}  // namespace

// 1/m with m the nearest whole number of steps per iteration, for a fixed (positive) step,
// typed or drawn. A step above 2 would give m = 0: it keeps its value here and is refused
// when the run starts; m is held within the 32-bit range the driver counts in.
double WholeStepFraction(double step) {
  const double m = std::floor(1.0 / step + 0.5);
  if (m < 1.0) return step;
  return 1.0 / std::min(m, double(std::numeric_limits<std::int32_t>::max()));
}

namespace {

// The flags of `p` and its two adjustments, saying nothing.
void DeriveModes(ParameterBlock& p, RunFlags& flags) {
  // A positive s0max is the critical slope of the threshold form of the diffusion.
  flags.SlopeThresholdMode = p.r(pn::s0max) > 0.0;
  flags.DeterministicChannels = p.r(pn::b3SDl) == 0.0;
  flags.TwoFluvialProcesses = p.r(pn::b1_2) != 0.0;
  if (p.i(pn::RunTime) >= 1) p.i(pn::StatsTime) = LimitedStatsTime(p.i(pn::StatsTime), p.i(pn::RunTime));
  if (p.r(pn::TimeStep) > 0.0) p.r(pn::TimeStep) = WholeStepFraction(p.r(pn::TimeStep));
  flags.SedimentTracking = p.i(pn::ModeErode) % 20 == 4;
}

void SayModes(const RunFlags& flags) {
  support::Message(0, flags.SlopeThresholdMode ? " -- Slope Threshold mode ON" : " -- Slope Threshold mode OFF");
  support::Message(0, flags.DeterministicChannels ? " -- Deterministic channels ON" : " -- Stochastic channels ON");
  support::Message(0, flags.TwoFluvialProcesses ? " -- Two Fluvial Processes ON" : " -- Single Fluvial Process ON");
  support::Message(0, flags.SedimentTracking ? " -- Sediment Tracking and Layers ON"
                                             : " -- Sediment Tracking and Layers OFF");
}

bool SameModes(const RunFlags& a, const RunFlags& b) {
  return a.SlopeThresholdMode == b.SlopeThresholdMode && a.DeterministicChannels == b.DeterministicChannels &&
         a.TwoFluvialProcesses == b.TwoFluvialProcesses && a.SedimentTracking == b.SedimentTracking;
}

}  // namespace

void ModeSummary(ParameterBlock& p, RunFlags& flags) {
  DeriveModes(p, flags);
  SayModes(flags);
}

RunFlags SimulationModeSummary(ParameterBlock& p, const RunFlags& said) {
  RunFlags flags = said;
  DeriveModes(p, flags);
  if (!SameModes(flags, said)) SayModes(flags);
  return flags;
}

void RequireWholeSubSteps(const ParameterBlock& p) {
  const double step = p.r(pn::TimeStep);
  if (!(step > kLargestFixedStep)) return;
  support::Message(1, "TimeStep = " + rio::free_real64_exact(step) +
                          " makes no sub-step: a fixed TimeStep takes whole sub-steps of a year, so it is at most 1 "
                          "(one sub-step a year; a value up to 2 rounds to 1). Give a TimeStep of 1 or less, or 0 "
                          "or below for the adaptive step");
}

}  // namespace landrix
