// A small model for the solver tests: a 7 x 5 grid whose window is 2..6 by 2..4, every
// window node active, every node draining nowhere (code 5) until a test says otherwise.
#pragma once

#include <cmath>
#include <vector>

#include "model_test.h"
#include "shared_terms.h"
#include "solvers.h"
#include "transport_state.h"

namespace landrix::testing {

// Layer store as the default solver sees it; counts the sediment-term calls.
struct FakeLayers : SedimentLayers {
  bool detachment = false;
  double factor = 1.0;
  mutable int sedimentTermCalls = 0;
  bool DetachmentOn() const override { return detachment; }
  double TopLayerDetachment(int, int) const override { return factor; }
  void SedimentTerm(Grid<double>&, support::DoubleHolder2D&, const Grid<std::int32_t>&, const Grid<std::int32_t>&,
                    const Window&) const override {
    ++sedimentTermCalls;
  }
};

struct SolverRig : testkit::SupportSession {
  ModelGrids g;
  Window w{2, 6, 2, 4};
  FixedPoints fixed;
  RegionList regions;
  RunFlags flags;
  ParameterBlock p = DefaultParameters();
  Grid<double> Sed, ZStart, Erode_b1, UpliftInc, AreaTerm2;
  support::DoubleHolder2D erosion, potErosion;
  SedimentTotals totals;
  SedimentStage stage{Sed, ZStart, Erode_b1, UpliftInc, erosion, potErosion, 0.0, 0.5, 0};
  std::vector<double> aggrade;
  std::vector<std::int32_t> aggradeX, aggradeY;
  FakeLayers layers;

  SolverRig() : SupportSession("") {
    SedimentState().ResetFirstCall();
    g.nx = 7;
    g.ny = 5;
    for (Grid<double>* a : {&g.Z, &g.Y, &g.s0, &g.Area, &g.RanField, &g.cDepth, &g.SoilDepth, &g.CIF, &g.Sed, &g.Dsed,
                            &g.dZdX2, &g.Discharge, &g.DischargeM1, &g.Erode_m1, &g.Erode_n1,
                            &g.Hill_Channel_Factor, &g.DirWeights, &Sed, &ZStart, &Erode_b1, &UpliftInc, &AreaTerm2})
      *a = Grid<double>(g.nx, g.ny);
    for (Grid<std::int32_t>* a : {&g.Direct, &g.Region, &g.Domain, &g.DirectDinf}) *a = Grid<std::int32_t>(g.nx, g.ny);
    g.Direct.fill(kDirNone);
    g.Region.fill(-1);
    g.Area.fill(4.0);
    erosion.allocate(w.i1, w.i2, w.j1, w.j2);
    potErosion.allocate(w.i1, w.i2, w.j1, w.j2);
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) g.Domain(i, j) = -1;
    p.r(pn::dZ) = 0.0;
    p.r(pn::QsTHold) = 0.0;
    p.r(pn::BulkDen) = 1.0;
    flags.DeterministicChannels = true;
  }

  // Row 3 as a chain draining east from (2,3) to the outlet (6,3); s0, b1, Discharge and
  // the area terms given per node, m1 = 1 and n1 = n everywhere.
  void Chain(double n, std::vector<double> s0, std::vector<double> b1, std::vector<double> discharge) {
    p.r(pn::n1) = n;
    for (int i = 2; i <= 6; ++i) {
      const std::size_t k = static_cast<std::size_t>(i - 2);
      g.Direct(i, 3) = i < 6 ? kDirEast : kDirNone;
      g.s0(i, 3) = s0[k];
      Erode_b1(i, 3) = b1[k];
      g.Discharge(i, 3) = discharge[k];
      g.DischargeM1(i, 3) = discharge[k];
      g.Erode_m1(i, 3) = 1.0;
      g.Erode_n1(i, 3) = n;
    }
  }
  void Fix(int i, int j) {
    fixed.FixedI[static_cast<std::size_t>(fixed.NFixed)] = i;
    fixed.FixedJ[static_cast<std::size_t>(fixed.NFixed)] = j;
    ++fixed.NFixed;
  }
  SolverSettings Settings(double QsTHoldDt = 0.0) const {
    return {p, flags, w, fixed, QsTHoldDt, AreaTerm2,
            {std::span<const double>(aggrade), std::span<const std::int32_t>(aggradeX),
             std::span<const std::int32_t>(aggradeY)}};
  }
};

}  // namespace landrix::testing
