#include "run_start_warnings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "messages.h"
#include "recordio.h"
#include "runoff_model.h"
#include "uplift_pulses.h"

namespace landrix {

namespace {

// The uplift counter of the run's iterations: its start time + 1 to the start time +
// RunTime, or without an end of its own up to where the counter stops.
bool RunHasAnUpliftPulse(const ParameterBlock& p, long long startTime) {
  constexpr long long lowest = std::numeric_limits<std::int32_t>::min(), highest = std::numeric_limits<std::int32_t>::max();
  const std::int32_t runTime = p.i(pn::RunTime);
  const long long first = std::clamp(startTime + 1, lowest, highest);
  const long long last = runTime >= 1 ? std::clamp(startTime + runTime, lowest, highest) : highest;
  return UpliftPulsesBetween(first, last, p.r(pn::UpPeriod), p.r(pn::UpPhase));
}

void WarnPulsesThatNeverCome(const ParameterBlock& p, long long startTime, StartWarnings& warnings) {
  const double period = p.r(pn::UpPeriod);
  // UpPeriod 0 ends the run at the uplift's first call.
  if (p.i(pn::ModeUplift) != 6 || p.r(pn::UpAmp) == 0.0 || period == 0.0 || std::isnan(period)) return;
  if (RunHasAnUpliftPulse(p, startTime)) return;
  warnings.Once("ModeUplift = 6 with UpPhase = " + rio::free_real64_exact(p.r(pn::UpPhase)) + " and UpPeriod = " +
                rio::free_real64_exact(period) +
                ": no iteration of this run has a pulse, so it has no uplift of UpAmp (an iteration n, counted "
                "from the absolute start time, has one where n modulo UpPeriod + UpPhase = 0: UpPhase is in "
                "years, 0 or below and above -UpPeriod)");
}

// Carried in the block and the restart files, converted in physical coordinates, read by
// no part of the run.
void WarnUnusedDiffusionThreshold(const ParameterBlock& p, StartWarnings& warnings) {
  if (p.r(pn::dZTHold) == 0.0) return;
  warnings.Once("dZTHold is not 0, but no part of the run uses it (the parameter block and the restart files "
                "only carry it): this run is that of dZTHold = 0, and a Monte-Carlo series that draws DZTHOLD "
                "varies nothing by it");
}

// Deterministic channels cap the channel factor at FactMax, so a hillslope factor OTime
// above it (and above the channels' 1) is not what runs; the layers' erodibility takes none.
void WarnCappedHillslopeFactor(const ParameterBlock& p, StartWarnings& warnings) {
  const double oTime = p.r(pn::OTime), factMax = p.r(pn::FactMax);
  const std::int32_t modeErode = p.i(pn::ModeErode);
  if (!(oTime > 1.0 && oTime > factMax) || p.r(pn::b3SDl) != 0.0 || modeErode < 0 || modeErode % 20 == 4) return;
  warnings.Once("OTime = " + rio::free_real64_exact(oTime) + " is above FactMax = " + rio::free_real64_exact(factMax) +
                ": deterministic channels cap the channel factor at FactMax, so hillslope nodes run with FactMax "
                "in place of OTime (give FactMax at least OTime)");
}

// ModeDP -1 says at each step that no user model is there; other values are silent.
void WarnDependentModelNotBuiltIn(const ParameterBlock& p, StartWarnings& warnings) {
  const std::int32_t mode = p.i(pn::ModeDP);
  if (mode == 0 || mode == -1) return;
  warnings.Once("ModeDP = " + std::to_string(mode) +
                ": no dependent model is built in, so this run runs as ModeDP = 0 (the Others file is not read)");
}

}  // namespace

void StartWarnings::Once(const std::string& text) {
  if (said_.insert(text).second) support::Message(4, text);
}

void WarnWhatTheRunWillNotDo(const ParameterBlock& Sim_Parameters, long long startTime, StartWarnings& warnings) {
  WarnPulsesThatNeverCome(Sim_Parameters, startTime, warnings);
  WarnUnusedDiffusionThreshold(Sim_Parameters, warnings);
  WarnCappedHillslopeFactor(Sim_Parameters, warnings);
  WarnDependentModelNotBuiltIn(Sim_Parameters, warnings);
  if (const std::string runoff = HydrologyWithoutDischarge(Sim_Parameters); !runoff.empty()) warnings.Once(runoff);
}

}  // namespace landrix
