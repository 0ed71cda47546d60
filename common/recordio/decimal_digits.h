// Correctly rounded decimal digits of a double, ties away from zero. Internal to the
// record I/O library: the edit descriptors and the free-form writer share it.
#pragma once

#include <cstdint>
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

// The integer forms of the two above, for writers that lay the digits out themselves:
// |a| ~ n * 10^(x-p) with 10^(p-1) <= n < 10^p, for a normal a > 0 and p <= 18; and
// n = |a| * 10^d rounded. Both false where their exact 128-bit route cannot serve (then
// the string forms above still can).
bool significant_integer(double a, int p, std::uint64_t& n, int& x);
bool fixed_integer(double a, int d, std::uint64_t& n);
int decimal_length(std::uint64_t n);

// The same by to_chars at the wanted precision alone: the slow exact route that the
// string forms take where neither the integer route nor the shortest digits settle it.
void significant_digits_by_precision(double a, int p, Significant& out);
void fixed_digits_by_precision(double a, int d, std::string& out);

// Text for a value that has no digits (NaN, infinities).
const char* non_finite_text(double v);

}  // namespace rio::detail
