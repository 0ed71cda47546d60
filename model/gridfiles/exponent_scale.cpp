/*
 * Decides physical units from ModeErode and derives the grid-spacing factors; with g = 10, m = 2
 * and n = 0, TransportScale gives 1/10.
 */
#include "exponent_scale.h"

#include <cmath>

namespace landrix {

bool PhysicalUnits(const ParameterBlock& p) {
  return p.i(pn::ModeErode) >= kPhysicalModes;
}

double PhysicalSpacing(const ParameterBlock& p) { return PhysicalUnits(p) ? p.r(pn::GridXY) : 1.0; }

double TransportScale(double g, double m, double n) { return 1.0 / std::pow(g, m - 1.0 - n); }

double DischargeScale(double g, double m3) { return 1.0 / std::pow(g, 2.0 * m3 - 2.0); }

}  // namespace landrix
