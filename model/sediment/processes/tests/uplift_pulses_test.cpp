#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "uplift_pulses.h"

namespace landrix::testing {
namespace {

bool PulseByCounting(long long first, long long last, double period, double phase) {
  for (long long n = first; n <= last; ++n)
    if (UpliftPulseAt(static_cast<std::int32_t>(n), period, phase)) return true;
  return false;
}

// The closed form agrees with counting every counter, over ranges on both sides of 0 and
// periods whole, fractional and of many binary digits.
TEST(UpliftPulses, RangeAgreesWithEveryCounter) {
  const double periods[] = {8, -8, 1, 2.5, 0.75, 3.2, 0.1, 7.0 / 3.0, 40, 1e12};
  const double phases[] = {0, -0.0, -1, -3, -7, -8, 1, 0.5, -0.5, 3.14159, -1.5, -2.25, -0.1, -0.2, 0.25, -39, 7};
  const long long ranges[][2] = {{1, 30}, {0, 0}, {-12, -1}, {-5, 5}, {6, 6}, {9, 15}, {41, 90}, {31, 30}};
  for (double period : periods)
    for (double phase : phases)
      for (const auto& r : ranges)
        EXPECT_EQ(UpliftPulsesBetween(r[0], r[1], period, phase), PulseByCounting(r[0], r[1], period, phase))
            << "period " << period << " phase " << phase << " counters " << r[0] << " to " << r[1];
}

// A counter range of a run without an end of its own: decided at once.
TEST(UpliftPulses, OpenEndedRunIsDecidedWithoutCounting) {
  const long long top = std::numeric_limits<std::int32_t>::max();
  EXPECT_TRUE(UpliftPulsesBetween(1, top, 8.0, -3.0));
  EXPECT_FALSE(UpliftPulsesBetween(1, top, 8.0, -0.5));
  EXPECT_FALSE(UpliftPulsesBetween(1, top, 8.0, 3.14159));
  EXPECT_FALSE(UpliftPulsesBetween(1, top, 8.0, -8.0));
  EXPECT_TRUE(UpliftPulsesBetween(1, top, 0.1, -std::fmod(12345.0, 0.1)));   // as fmod makes it
  EXPECT_EQ(UpliftPulsesBetween(1, 12344, 0.1, -std::fmod(12345.0, 0.1)),
            PulseByCounting(1, 12344, 0.1, -std::fmod(12345.0, 0.1)));
  EXPECT_EQ(UpliftPulsesBetween(1000000, 1000000 + 3, 0.1, -0.05),
            PulseByCounting(1000000, 1000000 + 3, 0.1, -0.05));
  EXPECT_TRUE(UpliftPulsesBetween(top - 2, top, 1e12, -static_cast<double>(top)));
}

}  // namespace
}  // namespace landrix::testing
