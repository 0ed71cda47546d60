// ModeSolver 7: fluvial change in channels only (channels from the initiation function),
// diffusion everywhere; D8 and D-infinity forms.
#include "messages.h"
#include "node_update.h"
#include "row_routing.h"
#include "solvers.h"

namespace landrix {

namespace {

template <class Pass>
void ChannelOnlySolver(SedimentStage& stage, Grid<double>& Dsed, SedimentTotals& totals, const ModelGrids& g,
                       const SolverSettings& s, const Pass& pass) {
  if (s.flags.DeterministicChannels) {
    support::Message(1, " Error in SedAnal: Deterministic channels are not compatible with ModeSolver=7");
    return;
  }
  const Window& w = s.window;
  const double n1 = s.params.r(pn::n1);
  Grid<double>& Sed = stage.Sed;
  ClearWindow(Sed, w);
  ClearWindow(Dsed, w);

  // Every node passes its flux on, channel or not.
  auto flux = [&](int i, int j) {
    return TransportFlux(stage.Erode_b1(i, j), g.DischargeM1(i, j), g.s0(i, j), n1, WidthFactor(g.Direct(i, j)),
                         s.QsTHoldDt);
  };
  RouteRowByRow(Sed, &Dsed, g.Domain, s.flags.UseDomain, w, SedimentState().row, flux, pass);
  TakeOutletYield(Sed, g.dZdX2, s.fixed, stage.dt, totals.OutletYield);

  // The diffusion term is added whatever dZ is, and divided by BulkDen too.
  const ChannelInitiation W(s.params);
  const double BulkDen = s.params.r(pn::BulkDen);
  UpdateNodes(stage, totals, g.Domain, s.flags.UseDomain, w, &stage.Sim_Erosion, [&](int i, int j) {
    double dz = g.dZdX2(i, j);
    if (W.channel(g.Area(i, j), g.s0(i, j)))
      dz = LocalImplicitUpdate(Sed(i, j), Dsed(i, j), n1, stage.dt, g.Area(i, j)) + g.dZdX2(i, j);
    return dz / BulkDen;
  });
  ClearOutletChanges(Sed, stage.Sim_Erosion, s.fixed);
}

}  // namespace

void SedSolver7(SedimentStage& stage, Grid<double>& Dsed, SedimentTotals& totals, const ModelGrids& g,
                const SolverSettings& s) {
  ChannelOnlySolver(stage, Dsed, totals, g, s, PassD8{g.Direct});
}

void SedSolver7Dinf(SedimentStage& stage, Grid<double>& Dsed, SedimentTotals& totals, const ModelGrids& g,
                    const SolverSettings& s) {
  ChannelOnlySolver(stage, Dsed, totals, g, s, PassDinf{g.Direct, g.DirectDinf, g.DirWeights});
}

}  // namespace landrix
