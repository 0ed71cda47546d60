// Soil production of one stage: depth change = stage erosion + production, where
// production declines exponentially with depth and is scaled by the moisture index.
#include <cmath>

#include "soilanal.h"

namespace landrix {

void ProduceSoil(Grid<double>& SoilDepth, const grid::BoundedArray<double, 2>& A,
                 const grid::BoundedArray<double, 2>& S, const Grid<std::int32_t>& Domain, bool UseDomain, double dt,
                 const Window& w, const ParameterBlock& p, const support::DoubleHolder2D& stageErosion,
                 support::DoubleHolder2D& Sim_SM) {
  const double SoilRate = p.r(pn::SoilRate);
  const double SoilExp1 = p.r(pn::SoilExp1);
  const double SoilExp2 = p.r(pn::SoilExp2);
  const double SMTHold = p.r(pn::SMTHold);
  const double SoilSMWgt = p.r(pn::SoilSMWgt);
  const bool linear = SoilExp1 == 1.0;
  Sim_SM.fill(0.0);
  // A node's increment reads only its own depth, so each depth is updated as soon as its
  // increment is known: the same as adding every increment afterwards.
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      double increment = 0.0;
      const double h = SoilDepth(i, j);
      if (!UseDomain || Active(Domain(i, j))) {
        const double slope = S(i, j);
        double M = 1.0;
        if (slope != 0.0 && h != 0.0) {
          M = A(i, j) * SMTHold / (slope * h);
          if (M > 1.0) M = 1.0;
        }
        Sim_SM(i, j) = M;
        const double moisture = linear ? M : std::pow(M, SoilExp1);
        increment = stageErosion(i, j) +
                    dt * std::exp(-SoilExp2 * h) * SoilRate * (SoilSMWgt * moisture + (1.0 - SoilSMWgt));
      }
      const double depth = h + increment;
      SoilDepth(i, j) = depth > 0.0 ? depth : 0.0;
    }
  }
}

}  // namespace landrix
