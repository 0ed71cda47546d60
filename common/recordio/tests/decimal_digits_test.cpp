#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <cmath>
#include <string>
#include <vector>

#include "decimal_digits.h"
#include "recordio.h"

namespace {

// Values where a rounding is easily got wrong: short decimals (near ties in binary),
// exact binary ties, carries, powers of ten and their neighbours, tiny and huge values.
std::vector<double> awkward_values() {
  std::vector<double> v = {0.0, -0.0, 0.125,  0.375, 2.5,    9.9995, 9.99995, 0.99995, 99999.5, 0.135, 0.145,
                           1e-300, 1e300, 1e15,   1e16,   1e22,    1e23,    5e-324,  2.2250738585072014e-308,
                           0.1,    0.01,  0.001,  1e-5,   0.5e-4,  0.49999e-4, 123456789012345.6};
  std::mt19937_64 rng(14);
  for (int k = 0; k < 20000; ++k) {
    // A decimal of 1 to 17 digits at a random scale, as a modeller's values are.
    const int digits = 1 + static_cast<int>(rng() % 17);
    char t[48];
    char* end = std::to_chars(t, t + 20, rng() % 100000000000000000ULL).ptr;
    end = std::min(end, t + digits);
    *end++ = 'e';
    end = std::to_chars(end, t + sizeof t, static_cast<int>(rng() % 60) - 30).ptr;
    double x = 0;
    std::from_chars(t, end, x);
    v.push_back(x);
    v.push_back(std::nextafter(x, 0.0));
    v.push_back(std::nextafter(x, 1e308));
    // Any bit pattern of a finite double.
    double y = std::bit_cast<double>(rng() & 0x7fefffffffffffffULL);
    v.push_back(y);
    // Exact binary ties at the d-th decimal: m / 2^k.
    v.push_back(static_cast<double>(rng() % 100000) / static_cast<double>(1u << (1 + rng() % 12)));
  }
  return v;
}

// The routes by exact scaling and by the shortest digits must agree with the exact route everywhere.
TEST(DecimalDigits, FastRoutesMatchExactRoute) {
  rio::detail::Significant fast, exact;
  std::string f, e;
  for (const double x : awkward_values()) {
    for (int p = 1; p <= 17; ++p) {
      rio::detail::significant_digits(x, p, fast);
      rio::detail::significant_digits_by_precision(x, p, exact);
      ASSERT_EQ(fast.digits, exact.digits) << x << " p=" << p;
      ASSERT_EQ(fast.exponent, exact.exponent) << x << " p=" << p;
    }
    for (int d = 0; d <= 16; ++d) {
      if (x > 1e30) break;
      rio::detail::fixed_digits(x, d, f);
      rio::detail::fixed_digits_by_precision(x, d, e);
      ASSERT_EQ(f, e) << x << " d=" << d;
    }
  }
}

// The E and F fields lay out the integer route's digits themselves: in a field with room
// to spare they must show the exact route's digits, exponent and sign.
TEST(DecimalDigits, FieldsShowTheExactDigits) {
  rio::detail::Significant exact;
  std::string t;
  for (const double x : awkward_values()) {
    for (const double v : {x, -x}) {
      for (int d = 1; d <= 12; d += 3) {
        rio::detail::significant_digits_by_precision(v, d, exact);
        const bool neg = std::signbit(v) && exact.digits.find_first_not_of('0') != std::string::npos;
        const int ex = v == 0.0 ? 0 : exact.exponent;
        char tail[16];
        if (std::abs(ex) <= 99)
          std::snprintf(tail, sizeof tail, "E%c%02d", ex < 0 ? '-' : '+', std::abs(ex));
        else
          std::snprintf(tail, sizeof tail, "%c%03d", ex < 0 ? '-' : '+', std::abs(ex));
        const std::string body = std::string(neg ? "-" : "") + "0." + exact.digits + tail;
        ASSERT_EQ(rio::E(v, 30, d), std::string(30 - body.size(), ' ') + body) << v << " d=" << d;
      }
      for (int d = 0; d <= 8; d += 2) {
        if (std::fabs(v) > 1e20) break;
        rio::detail::fixed_digits_by_precision(v, d, t);
        const bool neg = std::signbit(v) && t.find_first_not_of("0.") != std::string::npos;
        const std::string body = (neg ? "-" : "") + t + (d == 0 ? "." : "");
        ASSERT_EQ(rio::F(v, 32, d), std::string(32 - body.size(), ' ') + body) << v << " d=" << d;
      }
    }
  }
}

}  // namespace
