/*
 * Mixes two erodibilities by depth: equal values, or a zero depth on one side, return a side's
 * value directly; otherwise the depth-weighted mean of b1^(-4/3) is raised to -3/4.
 */
#include <cmath>

#include "early_layers.h"
#include "message_values.h"

namespace landrix {

namespace {
// The exponents are single-precision constants.
constexpr double kPower = double(4.0f / 3.0f);
constexpr double kRoot = double(0.75f);
}  // namespace

double EarlyB1Mixing(double b1a, double za, double b1b, double zb, int /*i*/, int /*j*/) {
  double r;
  if (b1a == b1b)
    r = b1a;
  else if (za == 0.0)
    r = b1b;
  else if (zb == 0.0)
    r = b1a;
  else if (za + zb == 0.0)
    r = (b1a + b1b) * 0.5;
  else
    r = std::pow((za + zb) / (za / std::pow(b1a, kPower) + zb / std::pow(b1b, kPower)), kRoot);
  // The warning comes after the mixing, and r is returned either way.
  if (za < 0.0 || zb < 0.0)
    support::MessageD(4, "B1 Layer Mixing Model Internal Error #1 ", b1a, " ", za, " ", b1b, " ", zb);
  return r;
}

}  // namespace landrix
