#include "runoff_model.h"

#include <cmath>

#include "areas.h"
#include "build_profile.h"
#include "exponent_scale.h"
#include "hydrology.h"
#include "inflow_file.h"
#include "message_values.h"
#include "messages.h"
#include "recordio.h"
#include "module_grids.h"
#include "positive_discharge.h"
#include "io_errors.h"
#include "region_model_file.h"
#include "region_model_readers.h"

namespace landrix {

namespace {

RunoffModuleState g_runoff;

template <class F>
void EachTakingPart(const Window& w, bool UseDomain, const Grid<std::int32_t>& Domain, F f) {
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (!UseDomain || Active(Domain(i, j))) f(i, j);
}

// The model file name is needed; the first ten characters blank mean none was given.
void RequireFileName(const std::string& name, std::int32_t mode) {
  if (rio::trim_right(name.substr(0, std::min<std::size_t>(10, name.size()))).empty())
    support::MessageI(1, "No FileName specified for ModeRunoff =", mode);
}

// Uniform runoff b3 per node: discharge b3 * Area^m3.
void UniformDischarge(RunoffModuleState& s, Grid<double>& areaTerm, double m1, ModelGrids& g, const RunFlags& flags,
                      const Window& w, const ParameterBlock& p) {
  const double m3 = p.r(pn::m3), b3 = p.r(pn::b3);
  const double b3m1 = std::pow(b3, m1);
  WholeNumberPowers& term = s.termPowers;
  WholeNumberPowers& discharge = s.dischargePowers;
  term.use(m1 * m3);
  discharge.use(m3);
  const int n = w.i2 - w.i1 + 1;
  for (int j = w.j1; j <= w.j2 && n > 0; ++j) {
    // Row pointers: each grid keeps its own layout.
    const std::int32_t* domain = &g.Domain(w.i1, j);
    const double* area = &g.Area(w.i1, j);
    double *termRow = &areaTerm(w.i1, j), *dischargeRow = &g.Discharge(w.i1, j);
    for (int k = 0; k < n; ++k) {
      if (flags.UseDomain && !Active(domain[k])) continue;
      const double a = area[k];
      termRow[k] = a == 1.0 ? b3m1 : term(a) * b3m1;
      dischargeRow[k] = discharge(a) * b3;
    }
  }
}

// Discharge from the accumulated runoff Q (held in areaTerm) with the area exponent e.
template <class Exponent>
void AccumulatedDischarge(Grid<double>& areaTerm, double m1, ModelGrids& g, const RunFlags& flags,
                          const Window& w, Exponent exponentAt, bool unitShortcut) {
  EachTakingPart(w, flags.UseDomain, g.Domain, [&](int i, int j) {
    const double e = exponentAt(i, j);
    const double q = areaTerm(i, j);
    if (unitShortcut && e == 0.0) {
      g.Discharge(i, j) = q;
      areaTerm(i, j) = std::pow(q, m1);
      return;
    }
    const double a = g.Area(i, j);
    g.Discharge(i, j) = std::pow(a, e) * q;
    areaTerm(i, j) = std::pow(a, e * m1) * std::pow(q, m1);
  });
}

// The runoff grid's rates take the place of b3: in physical coordinates each is converted
// as PHYSICALPARAMETERS1 converts b3, by b3's factor with the run's m3, so that a grid of r
// runs as b3 = r given as a parameter. In node units the factor is 1 and nothing changes.
void RunoffRatesInRunUnits(Grid<double>& Runoff, const Window& w, const ParameterBlock& p) {
  const double g = PhysicalSpacing(p);
  if (g == 1.0) return;
  const double factor = DischargeScale(g, p.r(pn::m3));
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) Runoff(i, j) /= factor;
}

}  // namespace

void RunoffModuleState::ResetFirstCall() { firstCall = true; }

RunoffModuleState& RunoffModule() { return g_runoff; }
void ResetRunoffFirstCallFlags() { g_runoff.ResetFirstCall(); }

void LANDRIX_MyRunoff(Grid<double>& areaTerm, double, double m1, ModelGrids& grids, const RunFlags& flags,
                      bool& DirChanged, const Window& w, InflowList& inflow, const ParameterBlock& p, double Time,
                      double dt) {
  RunoffModuleState& s = g_runoff;
  const std::int32_t mode = p.i(pn::ModeRunoff);
  if (mode < 0) support::Message(1, "Internal error in MyRunoff");
  if (s.firstCall) DirChanged = true;
  const int nx = areaTerm.upper(1), ny = areaTerm.upper(2);
  const std::string& file = p.name(pn::Runoff);

  switch (mode % 20) {
    case 0:
      if (DirChanged) UniformDischarge(s, areaTerm, m1, grids, flags, w, p);
      break;
    case 1:
      if (s.firstCall) {
        EnsureGrid(s.Runoff, nx, ny, "Runoff", "LANDRIX_MYRUNOFF");
        support::Message(0, " -- Input of spatially variable runoff");
        RequireFileName(file, mode);
        RequireFile(file, "Error opening file Rainfall File =", AskedByMode(p, pn::ModeRunoff, pn::Runoff));
        RainfallSeriesReader(file, s.Runoff, p.i(pn::Domain_X), p.i(pn::Domain_Y), w);
        RunoffRatesInRunUnits(s.Runoff, w, p);
      }
      if (DirChanged) {
        RunoffAreaTerm(areaTerm, s.Runoff, grids.Direct, flags.UseDomain, grids.Domain, w);
        const double e = p.r(pn::m3) - 1.0;
        AccumulatedDischarge(areaTerm, m1, grids, flags, w, [e](int, int) { return e; }, false);
      }
      break;
    case 2:
      if (s.firstCall) {
        support::Message(0, " -- Input of upstream inflows");
        RequireFileName(file, mode);
        RequireFile(file, "Error opening file for ModeRunoff = " + std::to_string(mode) + " in ",
                    AskedByMode(p, pn::ModeRunoff, pn::Runoff));
        ReadInflowFile(file, mode, nx, ny, inflow);
        DirChanged = true;
        std::int32_t scratch = 0;
        AreaAnalysis(grids, scratch, flags.UseDomain, w, inflow, p);
      }
      // New directions can carry a negative inflow to a node of smaller area: no step
      // could follow, so the run ends there too rather than at the advice.
      if (DirChanged) {
        RequirePositiveInflowAreas(grids, flags.UseDomain, w, inflow, file);
        UniformDischarge(s, areaTerm, m1, grids, flags, w, p);
      }
      break;
    case 3:
      if (s.firstCall) {
        EnsureGrid(s.Region_b3, nx, ny, "Region_b3", "LANDRIX_MyRunoff");
        EnsureGrid(s.Region_m3, nx, ny, "Region_m3", "LANDRIX_MyRunoff");
        const double b3 = p.r(pn::b3), m3 = p.r(pn::m3);
        EachTakingPart(w, flags.UseDomain, grids.Domain, [&](int i, int j) {
          s.Region_b3(i, j) = b3;
          s.Region_m3(i, j) = m3;
        });
        bool absolute = false;
        RegionReaders().InputRegionRunoff(s.Region_b3, s.Region_m3, absolute, w, p);
      }
      if (DirChanged) {
        RunoffAreaTerm(areaTerm, s.Region_b3, grids.Direct, flags.UseDomain, grids.Domain, w);
        AccumulatedDischarge(areaTerm, m1, grids, flags, w,
                             [&](int i, int j) { return s.Region_m3(i, j) - 1.0; }, true);
      }
      break;
    case 4:
      support::MessageI(1, "ModeRunoff = ", mode, " is not yet implmented");
      break;
    case 5:
      // The early build has no hydrology stores: there mode 5 is undefined.
      if (support::ActiveBuildProfile().hydrologyRunoff) {
        std::int32_t status = 0;
        HydrologyStep("hydrology.dat.txt", Time, dt, grids, w, status);
        break;
      }
      [[fallthrough]];
    default:
      support::MessageI(1, "ModeRunoff = ", mode, " is not defined");
  }
  s.firstCall = false;
}

}  // namespace landrix
