#include "uplift_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <new>
#include <string>

#include "holders.h"
#include "message_values.h"
#include "messages.h"
#include "module_grids.h"
#include "recordio.h"
#include "uplift_pulses.h"

namespace landrix {

namespace {

UpliftModuleState g_uplift;

constexpr char kRoutine[] = "LANDRIX_MyUplift";
// pi and 2 pi as the model holds them, in single precision.
constexpr double kPi = double(3.14159265358979f);
constexpr double kTwoPi = double(6.28318530717959f);

void Fill(Grid<double>& g, const Window& w, double v) {
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) g(i, j) = v;
}

// The initial uplift term dt * SInit / Notch while the counter is below TimeUplift.
bool InitialUpliftActs(std::int32_t UpliftState, const ParameterBlock& p) {
  return UpliftState < p.i(pn::TimeUplift);
}
double InitialUplift(double dt, const ParameterBlock& p) {
  const double notch = p.r(pn::Notch);
  if (notch == 0.0) support::MessageI(1, "Notch = 0 is not allowed with ModeUplift = ", p.i(pn::ModeUplift));
  return dt * p.r(pn::SInit) / notch;
}

double Period(const ParameterBlock& p) {
  const double period = p.r(pn::UpPeriod);
  if (period == 0.0) support::MessageI(1, "UpPeriod = 0 is not allowed with ModeUplift = ", p.i(pn::ModeUplift));
  return period;
}

// The square wave at time t: +1 rising, -1 falling (the remainder takes the sign of t).
double WaveSign(double t, double period, double upPhase) {
  return std::fmod(t, period) / period + upPhase > 0.5 ? -1.0 : 1.0;
}

// The wave's sign integrated over [a, b], which lies within one period cell starting at
// `start`: cut where the sign can change, each piece taking the sign at its middle.
// `changes` is set when the pieces differ in sign.
double CellIntegral(double a, double b, double start, double cell, double period, double upPhase, bool& changes,
                    double& first) {
  std::array<double, 6> cuts{};
  std::size_t n = 0;
  cuts[n++] = a;
  for (double x : {0.5 - upPhase, 1.5 - upPhase, upPhase - 0.5, upPhase + 0.5}) {
    const double t = start + x * cell;
    if (t > a && t < b) cuts[n++] = t;
  }
  cuts[n++] = b;
  for (std::size_t k = 1; k < n; ++k)   // a handful of cuts: insertion
    for (std::size_t m = k; m > 0 && cuts[m] < cuts[m - 1]; --m) std::swap(cuts[m], cuts[m - 1]);
  double sum = 0.0;
  for (std::size_t k = 0; k + 1 < n; ++k) {
    if (!(cuts[k + 1] > cuts[k])) continue;
    const double sign = WaveSign(0.5 * (cuts[k] + cuts[k + 1]), period, upPhase);
    if (first == 0.0) first = sign;
    changes = changes || sign != first;
    sum += (cuts[k + 1] - cuts[k]) * sign;
  }
  return sum;
}

// The square wave's share of the stage [Time, Time + dt]: UpAmp times the time it rises
// less the time it falls, so that a period nets the same whatever the steps that cover it.
// A stage within one half of the wave takes exactly +-UpAmp * dt.
double SquareWave(double Time, double dt, double period, double upAmp, double upPhase) {
  const double cell = std::fabs(period);
  const double a = Time, b = Time + dt;
  if (!(b > a) || !std::isfinite(a) || !std::isfinite(b)) return WaveSign(Time, period, upPhase) * upAmp * dt;
  const double ka = std::floor(a / cell), kb = std::floor(b / cell);
  bool changes = false;
  double first = 0.0;
  const auto part = [&](double k, double lo, double hi) {
    return hi > lo ? CellIntegral(lo, hi, k * cell, cell, period, upPhase, changes, first) : 0.0;
  };
  if (ka == kb) {
    const double sum = part(ka, a, b);
    return changes ? upAmp * sum : first * upAmp * dt;
  }
  double sum = part(ka, a, (ka + 1.0) * cell) + part(kb, kb * cell, b);
  // Whole cells between net the same on each side of 0: each side's is computed once.
  const double lowFirst = ka + 1.0, lowLast = std::min(kb - 1.0, -1.0);
  if (lowLast >= lowFirst) sum += (lowLast - lowFirst + 1.0) * part(lowFirst, lowFirst * cell, (lowFirst + 1.0) * cell);
  const double highFirst = std::max(ka + 1.0, 0.0), highLast = kb - 1.0;
  if (highLast >= highFirst)
    sum += (highLast - highFirst + 1.0) * part(highFirst, highFirst * cell, (highFirst + 1.0) * cell);
  return changes ? upAmp * sum : first * upAmp * dt;
}

// The periodic term of modes 4 (sinusoid), 5 (square wave) and 6 (pulses), as the stage's
// share of an iteration: an iteration's uplift does not depend on its sub-step count. A
// pulse of UpAmp spreads over the stages of its iteration; a stage outside the iterations
// (the run's initial stage) sees none.
double PeriodicUplift(std::int32_t mode, double Time, double dt, std::int32_t UpliftState, bool inIteration,
                      const ParameterBlock& p) {
  const double period = Period(p);
  const double upAmp = p.r(pn::UpAmp), upPhase = p.r(pn::UpPhase);
  // The sinusoid's rise over the stage [Time, Time + dt]: UpAmp (sin(b) - sin(a)), taken as
  // 2 cos((a + b) / 2) sin((b - a) / 2), which keeps its digits for short stages.
  if (mode == 4)
    return upAmp * 2.0 * std::cos(kTwoPi * (upPhase + (Time + 0.5 * dt) / period)) * std::sin(kPi * dt / period);
  if (mode == 5) return SquareWave(Time, dt, period, upAmp, upPhase);
  const bool pulse = inIteration && UpliftPulseAt(UpliftState, period, upPhase);
  return pulse ? upAmp * dt : 0.0;
}

void ApplyRegionUplift(UpliftModuleState& s, double dt, std::int32_t UpliftState, Grid<double>& UpliftInc,
                       const Window& w, const ParameterBlock& p) {
  bool on = false;
  switch (s.UpliftCommand) {
    case kUpliftDefault:
      on = UpliftState < p.i(pn::TimeUplift);
      break;
    case kUpliftDT:
    case kUpliftDXYT:
    case kUpliftDRegionT:
      on = s.UpliftT1 <= UpliftState && UpliftState <= s.UpliftT2;
      break;
    default:
      return;   // no command read: the grid is left alone
  }
  if (!on) return Fill(UpliftInc, w, 0.0);
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) UpliftInc(i, j) = dt * s.RegionUplift(i, j);
}

// The uplift counter counts from the absolute start time, so a run that starts late finds
// the uplift of its parameters already over; it says so at its start. The counter of a
// run's first iteration is one above its start time (the stage before it is at the start).
void ReportUpliftBeforeStart(const UpliftModuleState& s, std::int32_t UpliftState, bool inIteration,
                             const ParameterBlock& p) {
  const std::int32_t mode = p.i(pn::ModeUplift);
  const long long start = inIteration ? static_cast<long long>(UpliftState) - 1 : UpliftState;
  const std::string since = " ended at or before this run's start time: ";
  const std::string at = "start time = " + std::to_string(start);
  if (mode == 3 && s.UpliftCommand >= kUpliftDT && s.UpliftCommand <= kUpliftDRegionT) {
    if (start + 1 <= s.UpliftT2) return;
    support::Message(4, "Uplift window " + rio::free_real64_exact(s.UpliftT1) + " to " + rio::free_real64_exact(s.UpliftT2) +
                            " of the uplift model file" + since + at + "; this run has no uplift");
    return;
  }
  const bool initialTerm = (mode == 0 || (mode >= 4 && mode <= 6)) && p.r(pn::SInit) != 0.0;
  if (!(initialTerm || (mode == 3 && s.UpliftCommand == kUpliftDefault))) return;
  // TimeUplift 0 turns the uplift off, and a run from time 0 sees all of it: nothing to say.
  if (start <= 0 || p.i(pn::TimeUplift) <= 0 || start + 1 < p.i(pn::TimeUplift)) return;
  support::Message(4, "Uplift" + since + "TimeUplift = " + std::to_string(p.i(pn::TimeUplift)) + ", " + at +
                          (mode >= 4 ? "; this run has no initial uplift (SInit)" : "; this run has no uplift"));
}

}  // namespace

void AggradationList::Clear() {
  allocated = false;
  AggradeCount = 0;
  AggradeCapacity = 0;
  Aggrade.clear();
  AggradeX.clear();
  AggradeY.clear();
}

void AggradationList::Allocate(int capacity) {
  Clear();
  try {
    Aggrade.reserve(static_cast<std::size_t>(capacity));
    AggradeX.reserve(static_cast<std::size_t>(capacity));
    AggradeY.reserve(static_cast<std::size_t>(capacity));
  } catch (const std::bad_alloc&) {
    support::AllocationError("Aggrade", kRoutine);
  }
  allocated = true;
  AggradeCapacity = capacity;
}

void AggradationList::Append(double rate, std::int32_t i, std::int32_t j) {
  ++AggradeCount;
  if (AggradeCount > AggradeCapacity) AggradeCapacity += 100;
  try {
    Aggrade.push_back(rate);
    AggradeX.push_back(i);
    AggradeY.push_back(j);
  } catch (const std::bad_alloc&) {
    support::AllocationError("Aggrade", "InputRegionAggradation");
  }
}

void UpliftModuleState::ResetFirstCall() {
  firstCall = true;
  aggradation.Clear();
}

UpliftModuleState& UpliftModule() { return g_uplift; }
void ResetUpliftFirstCallFlags() { g_uplift.ResetFirstCall(); }
const AggradationList& Aggradation() { return g_uplift.aggradation; }

void LANDRIX_MyUplift(double Time, double dt, std::int32_t UpliftState, bool inIteration, const ModelGrids&,
                      Grid<double>& UpliftInc, double& UpliftTotal, const Window& w, const ParameterBlock& p) {
  UpliftModuleState& s = g_uplift;
  const std::int32_t mode = p.i(pn::ModeUplift);
  const int nx = UpliftInc.upper(1), ny = UpliftInc.upper(2);

  switch (mode) {
    case 0:
      Fill(UpliftInc, w, InitialUpliftActs(UpliftState, p) ? InitialUplift(dt, p) : 0.0);
      break;
    case 2:
      if (s.firstCall) {
        if (!s.aggradation.allocated) s.aggradation.Allocate(nx);
        InputRegionAggradation(p.name(pn::Uplift), nx, ny, w, p, s.aggradation);
      }
      break;
    case 3:
      if (s.firstCall) {
        EnsureGrid(s.RegionUplift, nx, ny, "RegionUplift", kRoutine);
        const double notch = p.r(pn::Notch);
        Fill(s.RegionUplift, w, notch != 0.0 && p.i(pn::TimeUplift) > 0 ? p.r(pn::SInit) / notch : 0.0);
        LANDRIX_InputRegionUplift(p.name(pn::Uplift), s.RegionUplift, nx, ny, w, p, s.UpliftT1, s.UpliftT2,
                                  s.UpliftCommand);
      }
      ApplyRegionUplift(s, dt, UpliftState, UpliftInc, w, p);
      break;
    case 4:
    case 5:
    case 6: {
      const double v = PeriodicUplift(mode, Time, dt, UpliftState, inIteration, p);
      UpliftTotal = UpliftTotal + 0.5 * v;
      Fill(UpliftInc, w, InitialUpliftActs(UpliftState, p) ? v + InitialUplift(dt, p) : v);
      break;
    }
    default:
      support::MessageI(1, "Nonimplemented uplift mode in MYUSER =", mode);
  }
  if (s.firstCall) ReportUpliftBeforeStart(s, UpliftState, inIteration, p);
  s.firstCall = false;
}

}  // namespace landrix
