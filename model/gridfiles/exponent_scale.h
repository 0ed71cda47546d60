// The physical-coordinate factors of the coefficients whose units depend on exponents: a
// transport law's coefficient (b1, b1(2), b5) on its discharge and slope exponents, a runoff
// coefficient (b3, b3SDs, b3SDl) on its area exponent. A value v in the file's units is held
// as v / factor.
#pragma once

#include "model_parameters.h"

namespace landrix {

// ModeErode from which a run's values are in physical coordinates.
inline constexpr int kPhysicalModes = 20;
// Whether the run's values are in physical coordinates (ModeErode 20 or more).
bool PhysicalUnits(const ParameterBlock& p);
// The grid spacing the factors take: GridXY in physical coordinates (ModeErode 20 or more),
// else 1, which makes every factor 1.
double PhysicalSpacing(const ParameterBlock& p);

// 1 / g^(m - 1 - n).
double TransportScale(double g, double m, double n);
// 1 / g^(2 m3 - 2).
double DischargeScale(double g, double m3);

}  // namespace landrix
