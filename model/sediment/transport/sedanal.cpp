// The driver of one stage: process models in their order, then the solver dispatch.
#include "sedanal.h"

#include <algorithm>
#include <span>
#include <string>

#include "holders.h"
#include "message_values.h"
#include "messages.h"
#include "process_hooks.h"
#include "runoff_model.h"
#include "solvers.h"
#include "transport_state.h"
#include "uplift_model.h"

namespace landrix {

namespace {

// This is the routine name passed to AllocationError.
constexpr char kRoutine[] = "LANDRIX_SEDANAL";

void Refuse(int ModeSolver, const char* why) { support::MessageI(1, " ModeSolver = ", ModeSolver, why); }

// A non-negative ModeRunoff selects the built-in model, which also receives the stage's Time and
// dt. A negative ModeRunoff goes to the user hook, which receives neither.
void Runoff(Grid<double>& areaTerm, double b, double m, ModelGrids& grids, const RunFlags& flags, bool& DirChanged,
            const Window& w, InflowList& inflow, const ParameterBlock& p, const SedimentStage& stage) {
  if (p.i(pn::ModeRunoff) >= 0)
    LANDRIX_MyRunoff(areaTerm, b, m, grids, flags, DirChanged, w, inflow, p, stage.Time, stage.dt);
  else
    UserHookStub(areaTerm, b, m, grids, flags, DirChanged, w, p);
}

// The count is clamped to zero and to the shortest of the three arrays, so the spans never reach
// past any vector. For example, an AggradeCount of -3 gives empty spans.
AggradationPoints CurrentAggradation() {
  const AggradationList& list = Aggradation();
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(list.AggradeCount, 0)), list.Aggrade.size(),
                                  list.AggradeX.size(), list.AggradeY.size()});
  return {std::span<const double>(list.Aggrade.data(), n), std::span<const std::int32_t>(list.AggradeX.data(), n),
          std::span<const std::int32_t>(list.AggradeY.data(), n)};
}

using SolverRun = void (*)(SedimentStage&, SedimentTotals&, ModelGrids&, const SolverSettings&, const SedimentLayers&);

// What a stage runs for ModeSolver (0 counts as 4) under D8 or D-infinity directions: a
// solver, or why the pair is refused; and whether the aggradation points close the stage,
// which the dispatch then applies after the solver, so that this is the one place that
// says where they apply.
struct SolverChoice {
  // A null run marks the pair as refused, with refusal giving the reason.
  SolverRun run = nullptr;
  // This default reason is the one unknown codes get through the default case.
  const char* refusal = " not implemented";
  bool aggradation = false;
};

// For codes 1, 3 and 6 the D-infinity check comes first, so a run with both conditions reports the
// D-infinity reason. For code 7 the ModeErode=3 check comes first.
SolverChoice ChooseSolver(int ModeSolver, bool dinf, bool erode3) {
  static constexpr char kDinf[] = " not implemented for Dinfinity";
  static constexpr char kErode3[] = " not implemented for ModeErode=3";
  switch (ModeSolver) {
    case 1:
    case 3:
    case 6:
      if (dinf) return {nullptr, kDinf};
      if (erode3) return {nullptr, kErode3};
      if (ModeSolver == 1) return {[](auto& stage, auto& totals, auto& g, auto& s, auto&) { SedSolver1(stage, totals, g, s); }};
      if (ModeSolver == 3)
        return {[](auto& stage, auto& totals, auto& g, auto& s, auto&) { SedSolver3(stage, g.Dsed, totals, g, s); }};
      return {[](auto& stage, auto&, auto& g, auto& s, auto&) { SedSolver6(stage, g, s); }};
    // Codes 0 and 14 run exactly as 4 does. Only the D8 form reads the layers and closes with the
    // aggradation points; the D-infinity form does neither.
    case 0:
    case 4:
    case 14:
      if (dinf)
        return {[](auto& stage, auto& totals, auto& g, auto& s, auto&) { SedSolver4Dinf(stage, g.Dsed, totals, g, s); }};
      return {[](auto& stage, auto&, auto& g, auto& s, auto& layers) { SedSolver4(stage, g.Dsed, g, s, layers); },
              nullptr, true};
    case 7:
      if (erode3) return {nullptr, kErode3};
      if (dinf)
        return {[](auto& stage, auto& totals, auto& g, auto& s, auto&) { SedSolver7Dinf(stage, g.Dsed, totals, g, s); }};
      return {[](auto& stage, auto& totals, auto& g, auto& s, auto&) { SedSolver7(stage, g.Dsed, totals, g, s); }};
    case 8:
      // Solver 8 runs under either direction scheme and always takes the aggradation points.
      return {[](auto& stage, auto&, auto& g, auto& s, auto&) { LANDRIX_SEDANAL8(stage, g.Dsed, g, s); }, nullptr, true};
    default:
      return {};
  }
}

// A run whose solver leaves out the aggradation points it lists is told once, at its start.
void NoteAggradationLeftOut(const ParameterBlock& p) {
  const int ModeSolver = p.i(pn::ModeSolver);
  const bool dinf = DinfinityDirections(p.i(pn::ModeDir));
  // The note is given only when uplift mode 2 lists at least one aggradation point and the chosen
  // solver does not apply them.
  if (SolverAppliesAggradation(ModeSolver, dinf) || p.i(pn::ModeUplift) != 2 || Aggradation().AggradeCount <= 0)
    return;
  support::Message(4, "ModeSolver " + std::to_string(ModeSolver) + (dinf ? " with D-infinity directions" : "") +
                          " applies no aggradation: this run leaves out the AGGRADATION regions of the uplift model file");
}

}  // namespace

void SedSolverDispatch(SedimentStage& stage, SedimentTotals& totals, ModelGrids& grids, RegionList& regions,
                       const SolverSettings& settings, const SedimentLayers& layers) {
  const ParameterBlock& p = settings.params;
  const int ModeSolver = p.i(pn::ModeSolver);
  const SolverChoice solver = ChooseSolver(ModeSolver, DinfinityDirections(p.i(pn::ModeDir)), p.i(pn::ModeErode) == 3);
  // A refused pair is reported and returns before any aggradation or region accounting.
  if (!solver.run) return Refuse(ModeSolver, solver.refusal);
  solver.run(stage, totals, grids, settings, layers);
  if (solver.aggradation) ApplyAggradation(stage, settings.aggradation, grids.Domain, settings.flags.UseDomain);
  // Accounting runs last, so it sees the stage's change after the aggradation points have been
  // applied.
  if (SolverAccountsRegions(ModeSolver)) AccountRegions(stage, regions, grids.Region, settings.window);
}

// Code 5 is absent because the driver's first call rewrites it to 4 before any dispatch.
bool SolverAccountsRegions(int ModeSolver) {
  return ModeSolver == 0 || ModeSolver == 3 || ModeSolver == 4 || ModeSolver == 7 || ModeSolver == 14;
}

bool SolverAppliesAggradation(int ModeSolver, bool dinfinity) {
  // ModeErode 3 is passed as false, so only the direction scheme decides. Examples: (4, D8) gives
  // true, (4, D-infinity) gives false and (8, either) gives true. Refused pairs give false.
  return ChooseSolver(ModeSolver, dinfinity, false).aggradation;
}

void LANDRIX_SEDANAL(SedimentStage& stage, SedimentTotals& totals, ModelGrids& grids, bool& DirChanged,
                     const FixedPoints& fixed, RegionList& regions, InflowList& inflow, const RunFlags& flags,
                     const Window& window, ParameterBlock& Sim_Parameters) {
  LANDRIX_SEDANAL(stage, totals, grids, DirChanged, fixed, regions, inflow, flags, window, Sim_Parameters,
                  LayerStoreAccess());
}

void LANDRIX_SEDANAL(SedimentStage& stage, SedimentTotals& totals, ModelGrids& grids, bool& DirChanged,
                     const FixedPoints& fixed, RegionList& regions, InflowList& inflow, const RunFlags& flags,
                     const Window& w, ParameterBlock& p, const SedimentLayerAccess& layers) {
  SedimentModuleState& state = SedimentState();
  // Everything in this block runs on a run's first call only; firstCall is cleared at the end of
  // the driver.
  if (state.firstCall) {
    if (p.i(pn::ModeSolver) == 5) {
      support::Message(4, "ModeSolver=5 no longer supported ... setting ModeSolver=4");
      p.i(pn::ModeSolver) = 4;
    }
    // The recorded window lets SEDANALGET tell a node inside it (status 0) from one outside it
    // (status 11) when the flux grids were never allocated.
    state.fluxWindow = {true, w.i1, w.i2, w.j1, w.j2};
    if (p.i(pn::ModeSolver) == 8) {
      if (!state.PotentialQs.allocate(w.i1, w.i2, w.j1, w.j2)) support::AllocationError("PotentialQs", kRoutine);
      if (!state.ActualQs.allocate(w.i1, w.i2, w.j1, w.j2)) support::AllocationError("ActualQs", kRoutine);
    } else {
      // For every other solver the flux grids are released, so the getter finds them unallocated
      // and returns zeros.
      state.PotentialQs.release();
      state.ActualQs.release();
    }
  }
  // The flux grids are zeroed at every stage, not only on the first call.
  if (state.PotentialQs.allocated()) state.PotentialQs.fill(0.0);
  if (state.ActualQs.allocated()) state.ActualQs.fill(0.0);

  // Uplift runs first because the solvers' node updates add stage.UpliftInc.
  if (p.i(pn::ModeUplift) < 0)
    UserUplift(stage.UpliftTime, stage.dt, stage.UpliftState, grids, stage.UpliftInc, totals.UpliftTotal, w, p);
  else
    LANDRIX_MyUplift(stage.UpliftTime, stage.dt, stage.UpliftState, stage.InIteration, grids, stage.UpliftInc,
                     totals.UpliftTotal, w, p);

  Runoff(grids.DischargeM1, p.r(pn::b1), p.r(pn::m1), grids, flags, DirChanged, w, inflow, p, stage);
  if (flags.TwoFluvialProcesses) {
    // Kept from an earlier run of the program while the grid's extents are the same.
    Grid<double>& term2 = state.AreaTerm2SedAnal;
    // The grid is reallocated only when it is missing or when its extents differ from nx and ny.
    if (!term2.allocated() || term2.extent(1) != grids.nx || term2.extent(2) != grids.ny) {
      if (!term2.allocate(1, grids.nx, 1, grids.ny)) support::AllocationError("AreaTerm2SedAnal", kRoutine);
    }
    Runoff(term2, p.r(pn::b1_2), p.r(pn::m1_2), grids, flags, DirChanged, w, inflow, p, stage);
  }

  // The threshold is scaled by dt once; each solver's flux subtracts this scaled value.
  const double QsTHoldDt = p.r(pn::QsTHold) * stage.dt;
  // Both totals restart every stage. TakeOutletYield and UpdateNodes accumulate into them.
  totals.OutletYield = 0.0;
  totals.NetChange = 0.0;

  if (p.i(pn::ModeErode) >= 0)
    LANDRIX_MYEROSION(stage.Erode_b1, grids.Erode_m1, grids.Erode_n1, grids, stage.ZStart, flags, DirChanged, w,
                      stage.Time, p, &layers);
  else
    UserHookStub(stage.Erode_b1, grids.Erode_m1, grids.Erode_n1, grids, stage.ZStart, flags, DirChanged, w,
                 stage.Time, p);

  // dZdX2 is filled before the solvers, which add it to dz when dZ is nonzero and to the outlet
  // yield.
  SedCapacityTerm(grids.dZdX2, grids, stage.dt, w, flags, p);

  if (state.firstCall) NoteAggradationLeftOut(p);
  // settings refers to the state's AreaTerm2SedAnal, which stays unallocated unless two fluvial
  // processes are on.
  const SolverSettings settings{p, flags, w, fixed, QsTHoldDt, state.AreaTerm2SedAnal, CurrentAggradation()};
  SedSolverDispatch(stage, totals, grids, regions, settings, layers);
  // This is reached even when the dispatch refuses ModeSolver, because Refuse returns normally.
  state.firstCall = false;
}

}  // namespace landrix
