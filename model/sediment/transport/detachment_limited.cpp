// ModeSolver 8: the transport-limited change with the window's largest erodibility gives
// each node's potential detachment; the detached sediment is then routed downstream in
// drainage order, each node keeping what the flow can carry and depositing the rest.
#include <array>
#include <cfloat>
#include <cmath>
#include <string_view>

#include "erosion_exponents.h"
#include "node_update.h"
#include "power.h"
#include "row_routing.h"
#include "solvers.h"

namespace landrix {

namespace {

void EnsureWindowHolder(support::DoubleHolder2D& h, const Window& w, std::string_view name) {
  if (h.allocated() && h.lower(1) == w.i1 && h.upper(1) == w.i2 && h.lower(2) == w.j1 && h.upper(2) == w.j2) return;
  if (!h.allocate(w.i1, w.i2, w.j1, w.j2)) support::AllocationError(name, "LANDRIX_SEDANAL8");
}

bool InWindow(const Window& w, int i, int j) { return i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2; }

// Whether the drainage-order walk hands a node's flux on to another node of the window.
bool HandsOn(const Grid<std::int32_t>& Direct, const Window& w, int i, int j) {
  const std::int32_t d = Direct(i, j);
  return IsFlowCode(d) && InWindow(w, i + StepI(d), j + StepJ(d));
}

// Visits every window node after all its donors: the donor count of a node is the number
// of domain nodes whose code leads to it; walks start at the domain nodes without donors
// (j ascending, then i) and go on from a node once its last donor has handed on.
// handOn(ui, uj, ti, tj, complete): complete is true when (ui, uj) was the last donor.
template <class HandOn>
void WalkDrainageOrder(const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& Domain, const Window& w,
                       HandOn&& handOn) {
  SedimentModuleState& state = SedimentState();
  support::IntHolder2D& count = state.donorCount;
  if (!count.allocated() || count.bounds() != std::array<int, 4>{w.i1, w.i2, w.j1, w.j2}) {
    if (!count.allocate(w.i1, w.i2, w.j1, w.j2)) support::AllocationError("donor count", "LANDRIX_SEDANAL8");
  }
  count.fill(0);
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      const std::int32_t d = Direct(i, j);
      if (!Active(Domain(i, j)) || !IsFlowCode(d)) continue;
      const int ti = i + StepI(d), tj = j + StepJ(d);
      if (InWindow(w, ti, tj)) ++count(ti, tj);
    }
  }
  state.sourceI.clear();
  state.sourceJ.clear();
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      if (Active(Domain(i, j)) && count(i, j) == 0) {
        state.sourceI.push_back(i);
        state.sourceJ.push_back(j);
      }
    }
  }
  // A node is gone on from only when its count drops from 1 to 0, so every walk ends,
  // whatever the directions hold.
  for (std::size_t k = 0; k < state.sourceI.size(); ++k) {
    int i = state.sourceI[k], j = state.sourceJ[k];
    for (;;) {
      const std::int32_t d = Direct(i, j);
      if (!IsFlowCode(d)) break;
      const int ti = i + StepI(d), tj = j + StepJ(d);
      if (!InWindow(w, ti, tj)) break;
      const std::int32_t waiting = count(ti, tj);
      if (waiting != 1) {
        if (waiting > 1) --count(ti, tj);
        handOn(i, j, ti, tj, false);
        break;
      }
      count(ti, tj) = 0;
      handOn(i, j, ti, tj, true);
      i = ti;
      j = tj;
    }
  }
}

}  // namespace

void AccumulatePotentialFlux(support::DoubleHolder2D& PotentialQs, const support::DoubleHolder2D& PotentialDetachment,
                             const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& Domain, const Window& w) {
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) PotentialQs(i, j) = PotentialDetachment(i, j);
  WalkDrainageOrder(Direct, Domain, w,
                    [&](int ui, int uj, int ti, int tj, bool) { PotentialQs(ti, tj) += PotentialQs(ui, uj); });
}

void LimitActualFlux(support::DoubleHolder2D& ActualQs, const support::DoubleHolder2D& PotentialQs,
                     support::DoubleHolder2D& ActualDetachment, support::DoubleHolder2D& PotentialDetachment,
                     const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& Domain, double MaxB1,
                     const Grid<double>& Erode_b1, const Window& w) {
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      double D = PotentialDetachment(i, j);
      if (D > 0.0) {
        D = D * Erode_b1(i, j) / MaxB1;
        PotentialDetachment(i, j) = D;
      }
      ActualDetachment(i, j) = D;
      ActualQs(i, j) = D >= 0.0 ? D : 0.0;
    }
  }
  WalkDrainageOrder(Direct, Domain, w, [&](int ui, int uj, int ti, int tj, bool complete) {
    const double V = ActualQs(ti, tj) + ActualQs(ui, uj);
    if (!complete) {
      ActualQs(ti, tj) = V;
      return;
    }
    // V already holds the node's own detachment when it erodes; a depositing node's
    // transport-limited deposit is not added to what the capacity test deposits.
    const double own = PotentialDetachment(ti, tj) > 0.0 ? PotentialDetachment(ti, tj) : 0.0;
    if (V <= PotentialQs(ti, tj)) {
      ActualQs(ti, tj) = V;
      ActualDetachment(ti, tj) = own;
    } else {
      ActualDetachment(ti, tj) = PotentialQs(ti, tj) + (own - V);
      ActualQs(ti, tj) = PotentialQs(ti, tj);
    }
  });
}

void LANDRIX_SEDANAL8(SedimentStage& stage, Grid<double>& Dsed, const ModelGrids& g, const SolverSettings& s) {
  SedimentModuleState& state = SedimentState();
  const ParameterBlock& p = s.params;
  const Window& w = s.window;
  Grid<double>& Sed = stage.Sed;

  double MaxB1 = -DBL_MAX;
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (stage.Erode_b1(i, j) > MaxB1) MaxB1 = stage.Erode_b1(i, j);
  const bool two = s.flags.TwoFluvialProcesses;
  const double ratio = SecondProcessRatio(p, two);
  const double m1_2 = p.r(pn::m1_2);
  const ChannelClassifier channel(p, s.flags.DeterministicChannels);

  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      if (!Active(g.Domain(i, j))) continue;
      Sed(i, j) = Dsed(i, j) = 0.0;
      stage.Sim_Erosion(i, j) = 0.0;
    }
  }
  EnsureWindowHolder(state.PotentialDetachment, w, "PotentialDetachment");
  EnsureWindowHolder(state.ActualDetachment, w, "ActualDetachment");
  EnsureWindowHolder(state.PotentialQs, w, "PotentialQs");
  EnsureWindowHolder(state.ActualQs, w, "ActualQs");
  support::DoubleHolder2D& PD = state.PotentialDetachment;
  support::DoubleHolder2D& AD = state.ActualDetachment;
  PD.fill(0.0);
  AD.fill(0.0);

  WithExponents(ExponentsOf(g, p), [&](const auto& m1At, const auto& n1At) {
    // The default solver's fluxes with the window's largest erodibility everywhere.
    auto flux = [&](int i, int j) {
      const double S = g.s0(i, j);
      const double M = two && channel(g.Y(i, j), g.Area(i, j), S) ? ratio * support::Power(g.Discharge(i, j), m1_2)
                                                                   : support::Power(g.Discharge(i, j), m1At(i, j));
      return TransportFlux(MaxB1, M, S, n1At(i, j), WidthFactor(g.Direct(i, j)), s.QsTHoldDt);
    };
    RouteRowByRow(Sed, &Dsed, g.Domain, true, w, state.row, flux, PassD8{g.Direct});
    ClearOutlets(Sed, s.fixed);

    for (int j = w.j1; j <= w.j2; ++j) {
      for (int i = w.i1; i <= w.i2; ++i) {
        if (!Active(g.Domain(i, j))) continue;
        Sed(i, j) = LocalImplicitUpdate(Sed(i, j), Dsed(i, j), n1At(i, j), stage.dt, g.Area(i, j));
        PD(i, j) = -Sed(i, j);
      }
    }
  });
  AccumulatePotentialFlux(state.PotentialQs, PD, g.Direct, g.Domain, w);
  LimitActualFlux(state.ActualQs, state.PotentialQs, AD, PD, g.Direct, g.Domain, MaxB1, stage.Erode_b1, w);
  // The flux of a node that hands on to no node has nowhere to go: it stays there. Outlets
  // are cleared below, so only pits change.
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (Active(g.Domain(i, j)) && !HandsOn(g.Direct, w, i, j)) AD(i, j) -= state.ActualQs(i, j);

  const double BulkDen = p.r(pn::BulkDen);
  const bool diffusion = p.r(pn::dZ) != 0.0;
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      if (!Active(g.Domain(i, j))) continue;
      Sed(i, j) = -AD(i, j) / BulkDen;
      if (diffusion) Sed(i, j) += g.dZdX2(i, j);
      stage.Sim_Erosion(i, j) = Sed(i, j);
      Sed(i, j) += stage.UpliftInc(i, j);
    }
  }
  ClearOutletChanges(Sed, stage.Sim_Erosion, s.fixed);
}

}  // namespace landrix
