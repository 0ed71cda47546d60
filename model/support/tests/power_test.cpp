/*
 * Checks that support::Power returns std::pow's result bit for bit. The exponents include the
 * model's single-precision values, their derived forms, infinities and NaN. The bases are seeded
 * random slopes, areas and tiny values, plus special bases such as signed zeros, infinities and
 * subnormals.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "power.h"

namespace {

// Comparing bit patterns tells -0.0 from 0.0, which == would treat as equal.
std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// The slopes, areas and implicit-update bases of a run, with the model's exponents, and
// the special values: every result is std::pow's, NaN payloads aside.
TEST(Power, GivesStdPowBitForBit) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const double exponents[] = {double(2.1f), double(0.3f), 1.0 / (double(2.1f) - 1.0), double(0.4f), 1.0, 0.0,
                              -0.5, 2.0, 3.0, -1.0 / double(0.3f), inf, -inf, nan};
  // A fixed seed makes every run draw the same bases, so a failure can be repeated.
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> slope(0.0, 2.0), area(1.0, 1e7);
  for (double e : exponents) {
    for (int n = 0; n < 20000; ++n)
      for (double x : {slope(random), area(random), std::ldexp(slope(random), -1000)})
        ASSERT_EQ(Bits(support::Power(x, e)), Bits(std::pow(x, e))) << "x " << x << " e " << e;
    for (double x : {0.0, -0.0, 1.0, -1.0, -2.0, -0.5, 1e300, 1e-310, inf, -inf}) {
      const double want = std::pow(x, e);
      const double got = support::Power(x, e);
      // Where std::pow gives NaN, only NaN-ness is required, since payload bits may differ.
      if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got)) << "x " << x << " e " << e;
      else
        EXPECT_EQ(Bits(got), Bits(want)) << "x " << x << " e " << e;
    }
  }
}

}  // namespace
