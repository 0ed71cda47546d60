// The default solver: transport-limited fluxes routed row by row and a local implicit
// update of every node, for D8 and for D-infinity directions.
#include <cmath>

#include "node_update.h"
#include "row_routing.h"
#include "solvers.h"

namespace landrix {

void SedSolver4(SedimentStage& stage, Grid<double>& Dsed, RegionList& regions, const ModelGrids& g,
                const SolverSettings& s, const SedimentLayers& layers) {
  const ParameterBlock& p = s.params;
  const Window& w = s.window;
  const bool UseDomain = s.flags.UseDomain;
  const bool two = s.flags.TwoFluvialProcesses;
  const bool detachment = layers.DetachmentOn();
  const double ratio = SecondProcessRatio(p, two);
  const double m1_2 = p.r(pn::m1_2);
  const ChannelClassifier channel(p, s.flags.DeterministicChannels);

  Grid<double>& Sed = stage.Sed;
  ClearWindow(Sed, w);
  ClearWindow(Dsed, w);
  stage.Sim_Erosion.fill(0.0);

  // The classification only chooses the area factor of the second process.
  auto flux = [&](int i, int j) {
    const double S = g.s0(i, j);
    const double M = two && channel(g.Y(i, j), g.Area(i, j), S) ? ratio * std::pow(g.Discharge(i, j), m1_2)
                                                                 : std::pow(g.Discharge(i, j), g.Erode_m1(i, j));
    return TransportFlux(stage.Erode_b1(i, j), M, S, g.Erode_n1(i, j), WidthFactor(g.Direct(i, j)), s.QsTHoldDt);
  };
  RouteRowByRow(Sed, &Dsed, g.Domain, UseDomain, w, SedimentState().row, flux, PassD8{g.Direct});
  ClearOutlets(Sed, s.fixed);

  const double BulkDen = p.r(pn::BulkDen);
  const bool diffusion = p.r(pn::dZ) != 0.0;
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      if (!InNodeSet(UseDomain, g.Domain(i, j))) continue;
      double dz = LocalImplicitUpdate(Sed(i, j), Dsed(i, j), g.Erode_n1(i, j), stage.dt, g.Area(i, j)) / BulkDen;
      if (detachment) {
        stage.Sim_PotErosion(i, j) = dz;
        dz *= layers.TopLayerDetachment(i, j);
      }
      if (diffusion) dz += g.dZdX2(i, j);
      Sed(i, j) = dz;
      stage.Sim_Erosion(i, j) = dz;
      if (detachment) stage.Sim_PotErosion(i, j) += g.dZdX2(i, j);
    }
  }
  if (detachment) layers.SedimentTerm(Sed, stage.Sim_Erosion, g.Direct, g.Domain, w);

  AddUpliftAtDomainNodes(Sed, stage.UpliftInc, g.Domain, w);
  ClearOutlets(Sed, s.fixed);
  ApplyAggradation(Sed, s.aggradation);
  AccountRegions(Sed, regions, g.Region, w);
}

void SedSolver4Dinf(SedimentStage& stage, Grid<double>& Dsed, SedimentTotals& totals, RegionList& regions,
                    const ModelGrids& g, const SolverSettings& s) {
  const ParameterBlock& p = s.params;
  const Window& w = s.window;
  const bool two = s.flags.TwoFluvialProcesses;
  const double ratio = SecondProcessRatio(p, two);
  const double n1 = p.r(pn::n1);
  const ChannelClassifier channel(p, s.flags.DeterministicChannels);

  Grid<double>& Sed = stage.Sed;
  for (int j = 1; j <= g.ny; ++j)
    for (int i = 1; i <= g.nx; ++i)
      if (Active(g.Domain(i, j))) Sed(i, j) = Dsed(i, j) = 0.0;
  stage.Sim_Erosion.fill(0.0);

  auto flux = [&](int i, int j) {
    const double S = g.s0(i, j);
    const double M =
        two && channel(g.Y(i, j), g.Area(i, j), S) ? ratio * s.AreaTerm2SedAnal(i, j) : g.DischargeM1(i, j);
    return TransportFlux(stage.Erode_b1(i, j), M, S, n1, WidthFactor(g.Direct(i, j)), s.QsTHoldDt);
  };
  RouteRowByRow(Sed, &Dsed, g.Domain, s.flags.UseDomain, w, SedimentState().row, flux,
                PassDinf{g.Direct, g.DirectDinf, g.DirWeights});
  TakeOutletYield(Sed, g.dZdX2, s.fixed, stage.dt, false, totals.OutletYield);

  const double BulkDen = p.r(pn::BulkDen);
  const bool diffusion = p.r(pn::dZ) != 0.0;
  UpdateNodes(stage, totals, g.Domain, s.flags.UseDomain, w, &stage.Sim_Erosion, [&](int i, int j) {
    double dz = LocalImplicitUpdate(Sed(i, j), Dsed(i, j), n1, stage.dt, g.Area(i, j)) / BulkDen;
    if (diffusion) dz += g.dZdX2(i, j);
    return dz;
  });

  ClearOutlets(Sed, s.fixed);
  AccountRegions(Sed, regions, g.Region, w);
}

}  // namespace landrix
