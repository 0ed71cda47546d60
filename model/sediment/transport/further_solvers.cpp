// ModeSolver 1, 3 and 6: the explicit, the both-processes implicit and the local solver.
// All take n1 of the parameters and the runoff model's area terms.
#include <cmath>

#include "messages.h"
#include "node_update.h"
#include "power.h"
#include "row_routing.h"
#include "solvers.h"

namespace landrix {

namespace {

// M = DischargeM1 + ratio * AreaTerm2SedAnal with two fluvial processes, else DischargeM1.
struct CombinedAreaTerm {
  // Both grids are held by reference, so an instance is valid only while the ModelGrids and
  // SolverSettings it was built from live. Each solver builds one on its own stack for the length
  // of its call.
  const Grid<double>& DischargeM1;
  const Grid<double>& AreaTerm2SedAnal;
  bool two;
  double ratio;

  // SecondProcessRatio is evaluated once here rather than at every node.
  CombinedAreaTerm(const ModelGrids& g, const SolverSettings& s)
      : DischargeM1(g.DischargeM1), AreaTerm2SedAnal(s.AreaTerm2SedAnal), two(s.flags.TwoFluvialProcesses),
        ratio(SecondProcessRatio(s.params, s.flags.TwoFluvialProcesses)) {}

  // When two is false the second grid is never read. This matters because the driver allocates
  // AreaTerm2SedAnal only when TwoFluvialProcesses is set. Example: DischargeM1 = 4, ratio = 0.5
  // and AreaTerm2SedAnal = 2 give M = 5.
  double operator()(int i, int j) const {
    return two ? DischargeM1(i, j) + ratio * AreaTerm2SedAnal(i, j) : DischargeM1(i, j);
  }
};

}  // namespace

void SedSolver1(SedimentStage& stage, SedimentTotals& totals, const ModelGrids& g, const SolverSettings& s) {
  SedimentModuleState& state = SedimentState();
  // The warning is issued at most once per module state, because the pending flag is cleared as
  // soon as it is shown.
  if (s.flags.UseDomain && state.solver1WarningPending) {
    support::Message(4, " ModeSolver=1 untested for Irregular Boundaries");
    state.solver1WarningPending = false;
  }
  const Window& w = s.window;
  const double n1 = s.params.r(pn::n1);
  const CombinedAreaTerm M(g, s);
  Grid<double>& Sed = stage.Sed;
  // Sed must be cleared here because RouteRowByRow is called without clearWindow, so the routed
  // fluxes add onto whatever Sed already holds.
  ClearWindow(Sed, w);

  auto flux = [&](int i, int j) {
    // Jb stays 0 because the explicit solver routes no derivative, and Dsed is passed as null
    // below.
    NodeFlux f{stage.Erode_b1(i, j) * support::Power(g.s0(i, j), n1) * M(i, j) - s.QsTHoldDt, 0.0};
    if (f.Qp < 0.0) f.Qp = 0.0;
    return f;
  };
  // After routing, each node's Sed holds its inflow from donors minus its own Qp.
  RouteRowByRow(Sed, nullptr, g.Domain, s.flags.UseDomain, w, state.row, flux, PassD8{g.Direct});
  // The yield is taken before UpdateNodes, so each outlet's Sed is already 0 when its dz is
  // formed. Only the diffusion term can then make that dz nonzero.
  TakeOutletYield(Sed, g.dZdX2, s.fixed, stage.dt, totals.OutletYield);

  const double BulkDen = s.params.r(pn::BulkDen);
  const bool diffusion = s.params.r(pn::dZ) != 0.0;
  // Sim_Erosion keeps each node's change: the yield outputs, the soil and the layers read it.
  UpdateNodes(stage, totals, g.Domain, s.flags.UseDomain, w, &stage.Sim_Erosion, [&](int i, int j) {
    // Example: Sed = 2, dt = 0.5 and BulkDen = 1.25 give dz = 0.8.
    double dz = Sed(i, j) * stage.dt / BulkDen;
    if (diffusion) dz += g.dZdX2(i, j);
    return dz;
  });
  // This overwrites the dz + UpliftInc that UpdateNodes wrote at each outlet, and the outlet's
  // recorded change, with 0.
  ClearOutletChanges(Sed, stage.Sim_Erosion, s.fixed);
}

void SedSolver3(SedimentStage& stage, Grid<double>& Dsed, SedimentTotals& totals, const ModelGrids& g,
                const SolverSettings& s) {
  const Window& w = s.window;
  const double n1 = s.params.r(pn::n1);
  const CombinedAreaTerm M(g, s);
  Grid<double>& Sed = stage.Sed;
  ClearWindow(Sed, w);
  // Dsed is cleared as well, because the routing adds each node's Jb and its donors' Jb into it.
  ClearWindow(Dsed, w);

  auto flux = [&](int i, int j) {
    // WidthFactor of the node's own direction code scales only the derivative Jb, not the flux Qp.
    return TransportFlux(stage.Erode_b1(i, j), M(i, j), g.s0(i, j), n1, WidthFactor(g.Direct(i, j)), s.QsTHoldDt);
  };
  RouteRowByRow(Sed, &Dsed, g.Domain, s.flags.UseDomain, w, SedimentState().row, flux, PassD8{g.Direct});
  TakeOutletYield(Sed, g.dZdX2, s.fixed, stage.dt, totals.OutletYield);

  const double BulkDen = s.params.r(pn::BulkDen);
  const bool diffusion = s.params.r(pn::dZ) != 0.0;
  UpdateNodes(stage, totals, g.Domain, s.flags.UseDomain, w, &stage.Sim_Erosion, [&](int i, int j) {
    // When Area is exactly 1 the update falls back to the explicit Sed * dt. When the derivative
    // sum is 0 it gives 0. Otherwise it gives the linearised (1 - P) S / D. The result is divided
    // by BulkDen in every case.
    double dz = LocalImplicitUpdate(Sed(i, j), Dsed(i, j), n1, stage.dt, g.Area(i, j)) / BulkDen;
    if (diffusion) dz += g.dZdX2(i, j);
    return dz;
  });
  ClearOutletChanges(Sed, stage.Sim_Erosion, s.fixed);
}

void SedSolver6(SedimentStage& stage, const ModelGrids& g, const SolverSettings& s) {
  const Window& w = s.window;
  const double n1 = s.params.r(pn::n1);
  const double BulkDen = s.params.r(pn::BulkDen);
  const CombinedAreaTerm M(g, s);
  Grid<double>& Sed = stage.Sed;
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      // Nodes outside the node set keep their Sed and Sim_Erosion untouched.
      if (!InNodeSet(s.flags.UseDomain, g.Domain(i, j))) continue;
      const double E = stage.Erode_b1(i, j) * support::Power(g.s0(i, j), n1) * stage.dt / BulkDen * M(i, j);
      // Sed is not cleared in this solver, so the result builds on the value stage.Sed holds on
      // entry. Nothing is routed and no totals are kept.
      Sed(i, j) = Sed(i, j) - E + stage.UpliftInc(i, j);
      stage.Sim_Erosion(i, j) = -E;  // the yield outputs, the soil and the layers read it
    }
  }
  // No OutletYield is taken here, so what the outlets would have lost is not counted anywhere.
  ClearOutletChanges(Sed, stage.Sim_Erosion, s.fixed);
}

}  // namespace landrix
