// The mixing rules: B1 mixing for the erodibility, linear mixing for every other value.
#include <cmath>

#include "layer_state.h"
#include "message_values.h"

namespace landrix {

namespace {
// The exponents are single-precision constants.
constexpr double kB1Power = double(1.3333334f);
// The power and the root are near inverses, so CurrentB1Mixing takes a depth-weighted harmonic
// mean of b^(4/3) and brings it back with the 3/4 power. For example, b1 = 1 and b2 = 8 at z1 = z2
// = 1 give 2 / (1 + 1/16) = 1.882, and 1.882^0.75 is about 1.61.
constexpr double kB1Root = double(0.75f);
}  // namespace

// The cases are tried in order. A missing material yields the other one, equal erodibilities skip
// the power formula, and a zero depth yields the other layer's value, so z1 = z2 = 0 gives b2.
double CurrentB1Mixing(double b1, double z1, double b2, double z2, int i, int j) {
  double r;
  if (b1 < 0.0 && b2 < 0.0)
    r = -1.0;   // a negative erodibility marks a missing material
  else if (b1 < 0.0)
    r = b2;
  else if (b2 < 0.0)
    r = b1;
  else if (b1 == b2)
    r = b1;
  else if (z1 <= 0.0)
    r = b2;
  else if (z2 <= 0.0)
    r = b1;
  else
    r = std::pow((z1 + z2) / (z1 / std::pow(b1, kB1Power) + z2 / std::pow(b2, kB1Power)), kB1Root);

  // These checks only report. The value chosen above is still returned.
  if (z1 < 0.0 || z2 < 0.0)
    support::MessageD(4, "B1 Layer Mixing Model negative depth Internal Error #1 b1 ", b1, " z1 ", z1, " b2 ", b2,
                      " z2 ", z2);
  // This is reached only when both erodibilities are negative, because every other branch yields a
  // value of zero or more.
  if (r < 0.0) {
    support::MessageD(4, "B1 Layer Mixing Model negative B1 Internal Error #2 Layer_B1MixingModel ", r, " b1 ", b1,
                      " z1 ", z1, " b2 ", b2, " z2 ", z2);
    support::MessageI(4, "index i ", i, "j ", j);
  }
  return r;
}

// The rule used is the one the active layer profile holds, not necessarily CurrentB1Mixing.
double Layer_B1MixingModel(double b1, double z1, double b2, double z2, int i, int j) {
  return ActiveLayerProfile().b1Mixing(b1, z1, b2, z2, i, j);
}

// This is a weighted mean: a = 2 with wa = 1 and b = 5 with wb = 3 give (2 + 15) / 4 = 4.25. Equal
// values are returned unchanged, and a zero total weight falls back to the plain mean.
double LayerLinearMixing(double a, double wa, double b, double wb) {
  double r;
  if (a == b)
    r = a;
  else if (wa + wb == 0.0)
    r = (a + b) / 2.0;
  else
    r = (a * wa + b * wb) / (wa + wb);
  // A negative weight is only reported, and the mean is still returned.
  if (wa < 0.0 || wb < 0.0) support::MessageD(4, "Linear Layer Mixing Model Internal Error #1 ", a, " ", wa, " ", b, " ", wb);
  return r;
}

}  // namespace landrix
