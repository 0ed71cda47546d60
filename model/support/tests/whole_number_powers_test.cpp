#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "whole_number_powers.h"

namespace landrix::testing {
namespace {

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// The model's exponents (single-precision values), their products and reciprocals, and
// the unit, zero and negative ones.
const double kExponents[] = {double(1.8f), double(2.1f), double(0.4f), double(0.3f), double(1.8f) * double(0.4f),
                             1.0 / (double(2.1f) - 1.0), 1.0, 0.0, -0.5, 2.0};

TEST(WholeNumberPowers, EveryValueIsStdPowBitForBit) {
  WholeNumberPowers power;
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> spread(0.0, 3.0 * WholeNumberPowers::kCount);
  for (double e : kExponents) {
    power.use(e);
    // Twice: the first pass keeps the whole numbers' powers, the second reads them back.
    for (int pass = 0; pass < 2; ++pass) {
      for (int k = -2; k <= WholeNumberPowers::kCount + 2; ++k) {
        const double x = k;
        ASSERT_EQ(Bits(power(x)), Bits(std::pow(x, e))) << "x " << x << " e " << e;
        ASSERT_EQ(Bits(power(x + 0.5)), Bits(std::pow(x + 0.5, e))) << "x " << x + 0.5 << " e " << e;
      }
      for (int n = 0; n < 2000; ++n) {
        const double x = spread(random);
        ASSERT_EQ(Bits(power(x)), Bits(std::pow(x, e))) << "x " << x << " e " << e;
      }
    }
  }
  for (double x : {-0.0, 0.5, 1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    power.use(double(1.8f));
    EXPECT_EQ(Bits(power(x)), Bits(std::pow(x, double(1.8f)))) << x;
  }
}

// A new exponent drops what was kept for the old one; the same one keeps it.
TEST(WholeNumberPowers, KeptPowersFollowTheExponent) {
  WholeNumberPowers power;
  power.use(2.5);
  EXPECT_EQ(power(9.0), std::pow(9.0, 2.5));
  power.use(0.5);
  EXPECT_EQ(power(9.0), 3.0);
  power.use(0.5);
  EXPECT_EQ(power(9.0), 3.0);
}

// The shortcut x^1 = x, checked against std::pow over random finite doubles of every
// magnitude and sign, subnormals included.
TEST(WholeNumberPowers, PowerOneIsTheValueItself) {
  std::mt19937_64 random(11);
  WholeNumberPowers power;
  power.use(1.0);
  int checked = 0;
  for (int n = 0; n < 2'000'000; ++n) {
    const double x = std::bit_cast<double>(random());
    if (!std::isfinite(x)) continue;
    ASSERT_EQ(Bits(std::pow(x, 1.0)), Bits(x)) << x;
    ASSERT_EQ(Bits(power(x)), Bits(x)) << x;
    ++checked;
  }
  EXPECT_GT(checked, 1'990'000);
}

}  // namespace
}  // namespace landrix::testing
