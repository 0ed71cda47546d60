// Correctly rounded decimal digits of a double, ties away from zero. Internal to the
// record I/O library: the edit descriptors and the free-form writer share it.
#pragma once

#include <string>

namespace rio::detail {

// Digits of |a| rounded to p >= 1 significant digits: |a| ~ 0.D1..Dp * 10^exponent.
// Zero gives p zeros and exponent 0. `a` must be finite.
struct Significant {
  std::string digits;
  int exponent = 0;
};
void significant_digits(double a, int p, Significant& out);

// |a| rounded to d >= 0 decimals as "ddd.ddd" (no point when d == 0, at least one
// digit before the point). `a` must be finite.
void fixed_digits(double a, int d, std::string& out);

// Text for a value that has no digits (NaN, infinities).
const char* non_finite_text(double v);

}  // namespace rio::detail
