#include <cmath>
#include <cstdint>
#include <vector>

#include "random.h"
#include "support_fixture.h"

namespace support_test {
namespace {

using support::NormalTable;
using support::NormalTail;
using support::NormalTailInverse;
using support::Ran2;

class RandomTest : public SupportTest {};

TEST_F(RandomTest, Ran2SeedMinusOne) {
  std::int32_t seed = -1;
  const float a = Ran2(seed), b = Ran2(seed), c = Ran2(seed);
  EXPECT_NEAR(a, 0.2209825, 1e-6);
  EXPECT_NEAR(b, 0.1670922, 1e-6);
  EXPECT_NEAR(c, 0.5601877, 1e-6);
  EXPECT_EQ(a, 0.220982462f);   // 157787 x RM
  EXPECT_EQ(b, 0.167092189f);
  EXPECT_EQ(c, 0.560187697f);
  EXPECT_GE(seed, 0);
}

TEST_F(RandomTest, NegativeSeedRestartsTheSequence) {
  std::int32_t seed = -12345;
  const float first = Ran2(seed);
  EXPECT_NEAR(first, 0.9612829, 1e-6);
  EXPECT_EQ(first, 0.961282909f);
  const float second = Ran2(seed);
  seed = -12345;
  EXPECT_EQ(Ran2(seed), first);
  EXPECT_EQ(Ran2(seed), second);
}

TEST_F(RandomTest, FirstCallInitialisesWhateverTheSeed) {
  std::int32_t seed = 1;
  const float first = Ran2(seed);
  EXPECT_NEAR(first, 0.5481321, 1e-6);
  EXPECT_EQ(first, 0.548132062f);
  // A later positive seed does not start again.
  std::int32_t again = 1;
  EXPECT_NE(Ran2(again), first);
}

TEST_F(RandomTest, ValuesStayInTheUnitIntervalOverALongRun) {
  std::int32_t seed = -987;
  for (int k = 0; k < 100000; ++k) {
    const float r = Ran2(seed);
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
  }
}

// The first n draws of a fresh generator from `first`, each with the seed passed back.
std::vector<float> FreshDraws(std::int32_t first, int n) {
  support::ResetRan2();
  std::vector<float> r;
  for (int k = 0; k < n; ++k) r.push_back(Ran2(first));
  return r;
}

// A first seed above 150889 once gave a negative state, which mostly ended on the table index
// (the few that ran drew other values than they draw now); it is now taken modulo 714025 as
// every other seed is. Seeds up to 150889 and negative seeds draw as before.
TEST_F(RandomTest, EveryFirstSeedDrawsInTheUnitInterval) {
  for (std::int32_t seed : {150890, 200000, 20261216, 2147483647}) {
    SCOPED_TRACE(seed);
    for (float r : FreshDraws(seed, 5000)) {
      ASSERT_GE(r, 0.0f);
      ASSERT_LT(r, 1.0f);
    }
  }
  EXPECT_TRUE(console.empty());
  // 200000 and -514025 start the same state (150889 + 514025 = 664914 = 150889 - 200000 + 714025).
  EXPECT_EQ(FreshDraws(200000, 50), FreshDraws(-514025, 50));
  // 150889 + 714025 started the state 0 before as 150889 does, and still does.
  EXPECT_EQ(FreshDraws(864914, 50), FreshDraws(150889, 50));
  EXPECT_EQ(FreshDraws(1, 1).front(), 0.548132062f);
}

TEST_F(RandomTest, NormalTableHoldsTheStoredRowsExactly) {
  struct Row {
    int k;
    double t;
  };
  const Row rows[] = {{1, 0.5053190588951111},  {2, 0.5079783201217651},  {3, 0.5132955312728882},
                      {50, 0.6914624571800232}, {99, 0.839723527431488},  {100, 0.8413447141647339},
                      {101, 0.8445467948913574}, {150, 0.933192789554596}, {299, 0.9986051321029663},
                      {300, 0.998650074005127}};
  for (const Row& r : rows) EXPECT_EQ(NormalTable(r.k), r.t) << "k=" << r.k;
}

TEST_F(RandomTest, NormalTableRisesAndKeepsItsBounds) {
  auto phi = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
  for (int k = 1; k <= 300; ++k) {
    const double t = NormalTable(k);
    EXPECT_EQ(t, static_cast<double>(static_cast<float>(t))) << "k=" << k;
    if (k > 1) {
      EXPECT_GT(t, NormalTable(k - 1)) << "k=" << k;
    }
    if (k % 2 == 0) {
      EXPECT_NEAR(t, phi(k / 100.0), 1.0e-7) << "k=" << k;
    } else {
      EXPECT_NEAR(t, phi(k / 100.0 + 1.0 / 300.0), 0.000016) << "k=" << k;
    }
  }
}

TEST_F(RandomTest, NormalTailLookups) {
  EXPECT_EQ(NormalTail(1.0), 1.0 - NormalTable(100));
  EXPECT_NEAR(NormalTail(1.0), 0.1586553, 1e-7);
  EXPECT_EQ(NormalTail(-1.0), NormalTable(100));
  EXPECT_EQ(NormalTail(3.5), 0.0);
  EXPECT_EQ(NormalTail(-3.5), 1.0);
  EXPECT_EQ(NormalTail(3.0), 1.0 - NormalTable(300));
  EXPECT_EQ(NormalTail(0.0), NormalTable(1));
  EXPECT_EQ(NormalTail(0.019), 1.0 - NormalTable(1));
  EXPECT_EQ(NormalTail(-0.505), NormalTable(50));
}

TEST_F(RandomTest, NormalTailInverseLookups) {
  EXPECT_EQ(NormalTailInverse(0.8413447), 1.00);
  EXPECT_EQ(NormalTailInverse(0.1586553), -1.00);
  EXPECT_EQ(NormalTailInverse(0.9999), 3.00);
  EXPECT_EQ(NormalTailInverse(0.5), -0.01);
  EXPECT_EQ(NormalTailInverse(0.51), 0.03);
}

}  // namespace
}  // namespace support_test
