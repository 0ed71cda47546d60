// The default solver: transport-limited fluxes routed row by row and a local implicit
// update of every node, for D8 and for D-infinity directions.
#include <array>
#include <cmath>

#include "erosion_exponents.h"
#include "node_update.h"
#include "power.h"
#include "row_routing.h"
#include "solvers.h"

namespace landrix {

void SedSolver4(SedimentStage& stage, Grid<double>& Dsed, const ModelGrids& g, const SolverSettings& s,
                const SedimentLayers& layers) {
  const ParameterBlock& p = s.params;
  const Window& w = s.window;
  const bool UseDomain = s.flags.UseDomain;
  const bool two = s.flags.TwoFluvialProcesses;
  const bool detachment = layers.DetachmentOn();
  const double ratio = SecondProcessRatio(p, two);
  const double m1_2 = p.r(pn::m1_2);
  const ChannelClassifier channel(p, s.flags.DeterministicChannels);

  Grid<double>& Sed = stage.Sed;
  // Without a domain the node update below writes every window node of Sim_Erosion.
  const support::DoubleHolder2D& erosion = stage.Sim_Erosion;
  if (UseDomain || erosion.bounds() != std::array<int, 4>{w.i1, w.i2, w.j1, w.j2}) stage.Sim_Erosion.fill(0.0);

  // Most nodes take m1 of the parameters and a whole-number discharge. The classification
  // only chooses the area factor of the second process: inChannel() is asked only then.
  const double m1 = p.r(pn::m1);
  WholeNumberPowers& powers = SedimentState().dischargePowers;
  powers.use(m1);
  const auto areaFactor = [&](double q, double e, auto inChannel) {
    return two && inChannel() ? ratio * support::Power(q, m1_2) : e == m1 ? powers(q) : support::Power(q, e);
  };
  SedimentModuleState::RowLists& row = SedimentState().row;
  WithExponents(ExponentsOf(g, p), [&](const auto& m1At, const auto& n1At) {
    // The model's grids share one layout: a node's offset then serves them all.
    const auto& layout = g.s0.bounds();
    if (g.Discharge.bounds() == layout && m1At.sameLayout(layout) && n1At.sameLayout(layout) &&
        g.Direct.bounds() == layout && g.Y.bounds() == layout && g.Area.bounds() == layout &&
        stage.Erode_b1.bounds() == layout) {
      const double *s0 = g.s0.data(), *q = g.Discharge.data();
      const auto m = m1At.data();
      const auto n = n1At.data();
      const double *b = stage.Erode_b1.data(), *y = g.Y.data(), *area = g.Area.data();
      const std::int32_t* code = g.Direct.data();
      std::size_t rowStart = 0;  // offset of the row's first node
      // The row's slope powers first, back to back: the calls then overlap.
      const auto slopePowers = [&](int j) {
        rowStart = g.s0.offset(w.i1, j);
        const std::int32_t* domainRow = &g.Domain(w.i1, j);
        for (std::size_t k = 0; k <= static_cast<std::size_t>(w.i2 - w.i1); ++k)
          if (InNodeSet(UseDomain, domainRow[k])) row.power[k] = support::Power(s0[rowStart + k], n[rowStart + k]);
      };
      const auto flux = [&](int i, int) {
        const std::size_t k = static_cast<std::size_t>(i - w.i1), o = rowStart + k;
        const double M = areaFactor(q[o], m[o], [&] { return channel(y[o], area[o], s0[o]); });
        return TransportFluxOfPower(b[o], M, s0[o], row.power[k], n[o], WidthFactor(code[o]),
                                    s.QsTHoldDt);
      };
      RouteRowByRow(Sed, &Dsed, g.Domain, UseDomain, w, row, flux, PassD8{g.Direct}, true, slopePowers);
    } else {
      const auto flux = [&](int i, int j) {
        const double S = g.s0(i, j);
        const double M = areaFactor(g.Discharge(i, j), m1At(i, j), [&] { return channel(g.Y(i, j), g.Area(i, j), S); });
        return TransportFlux(stage.Erode_b1(i, j), M, S, n1At(i, j), WidthFactor(g.Direct(i, j)), s.QsTHoldDt);
      };
      RouteRowByRow(Sed, &Dsed, g.Domain, UseDomain, w, row, flux, PassD8{g.Direct}, true);
    }
    ClearOutlets(Sed, s.fixed);

    const double BulkDen = p.r(pn::BulkDen);
    const bool unitDensity = BulkDen == 1.0;  // x / 1 is x
    const bool diffusion = p.r(pn::dZ) != 0.0;
    InverseExcess inverse;
    const int rowLength = w.i2 - w.i1 + 1;
    for (int j = w.j1; j <= w.j2 && rowLength > 0; ++j) {
      // Row pointers: the grids and the holder each keep their own layout.
      const std::int32_t* domainRow = &g.Domain(w.i1, j);
      const auto n1Row = n1At.row(w.i1, j);
      const double *dsedRow = &Dsed(w.i1, j), *areaRow = &g.Area(w.i1, j);
      const double* diffusionRow = diffusion || detachment ? &g.dZdX2(w.i1, j) : nullptr;
      const double* upliftRow = detachment ? nullptr : &stage.UpliftInc(w.i1, j);
      double *sedRow = &Sed(w.i1, j), *erosionRow = &stage.Sim_Erosion(w.i1, j);
      // The row's powers of the implicit update first, back to back.
      double* retention = row.power.data();
      for (int k = 0; k < rowLength; ++k) {
        if (!InNodeSet(UseDomain, domainRow[k]) || !NeedsRetention(dsedRow[k], areaRow[k])) continue;
        const double n = n1Row[k];
        retention[k] = ImplicitRetention(dsedRow[k], n, stage.dt, [&] { return inverse(n); });
      }
      for (int k = 0; k < rowLength; ++k) {
        const std::int32_t domain = domainRow[k];
        if (!InNodeSet(UseDomain, domain)) continue;
        double dz = ImplicitChange(sedRow[k], dsedRow[k], stage.dt, areaRow[k], retention[k]);
        if (!unitDensity) dz /= BulkDen;
        const int i = w.i1 + k;
        if (detachment) {
          stage.Sim_PotErosion(i, j) = dz;
          dz *= layers.TopLayerDetachment(i, j);
        }
        if (diffusion) dz += diffusionRow[k];
        erosionRow[k] = dz;
        if (detachment) {
          sedRow[k] = dz;
          stage.Sim_PotErosion(i, j) += diffusionRow[k];
        } else {
          // The uplift of the domain's nodes, added here rather than in a pass of its own.
          sedRow[k] = Active(domain) ? dz + upliftRow[k] : dz;
        }
      }
    }
  });
  if (detachment) {
    layers.SedimentTerm(Sed, stage.Sim_Erosion, g.Direct, g.Domain, w);
    AddUpliftAtDomainNodes(Sed, stage.UpliftInc, g.Domain, w);
  }
  ClearOutletChanges(Sed, stage.Sim_Erosion, s.fixed);
}

void SedSolver4Dinf(SedimentStage& stage, Grid<double>& Dsed, SedimentTotals& totals, const ModelGrids& g,
                    const SolverSettings& s) {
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
  TakeOutletYield(Sed, g.dZdX2, s.fixed, stage.dt, totals.OutletYield);

  const double BulkDen = p.r(pn::BulkDen);
  const bool diffusion = p.r(pn::dZ) != 0.0;
  UpdateNodes(stage, totals, g.Domain, s.flags.UseDomain, w, &stage.Sim_Erosion, [&](int i, int j) {
    double dz = LocalImplicitUpdate(Sed(i, j), Dsed(i, j), n1, stage.dt, g.Area(i, j)) / BulkDen;
    if (diffusion) dz += g.dZdX2(i, j);
    return dz;
  });
  ClearOutletChanges(Sed, stage.Sim_Erosion, s.fixed);
}

}  // namespace landrix
