/*
 * Checks the b1 mixing model against a power mean taken with single-precision exponents, its cases
 * that return one input silently, its warnings for negative b1 or depth, and the linear mixing
 * average, including weights that sum to zero.
 */
#include <cmath>

#include "layer_fixture.h"

namespace landrix::testing {
namespace {

TEST_F(LayerTest, B1MixingRules) {
  const double p = 1.3333333730697632;   // 4/3 and 3/4 held in single precision
  // With both depths 1, the result is 2/(b1^-p + b2^-p) raised to 0.75, and the check below shows
  // it differs from the result with exact 4/3.
  const double expected = std::pow(2.0 / (1.0 / std::pow(0.0002, p) + 1.0 / std::pow(0.0008, p)), 0.75);
  EXPECT_EQ(Layer_B1MixingModel(0.0002, 1.0, 0.0008, 1.0, 3, 4), expected);
  EXPECT_NE(expected, std::pow(2.0 / (1.0 / std::pow(0.0002, 4.0 / 3.0) + 1.0 / std::pow(0.0008, 4.0 / 3.0)), 0.75));
  struct Case {
    double b1, z1, b2, z2, r;
  };
  // A side with zero depth or negative b1 yields the other side's b1, with no message.
  const Case quiet[] = {{-1.0, 1.0, 0.0005, 0.0, 0.0005}, {0.0003, 0.0, 0.0005, 2.0, 0.0005},
                        {0.0003, 2.0, -0.5, 1.0, 0.0003}, {0.0003, 2.0, 0.0005, 0.0, 0.0003},
                        {0.0004, 0.0, 0.0004, 0.0, 0.0004}};
  for (const Case& c : quiet) EXPECT_EQ(Layer_B1MixingModel(c.b1, c.z1, c.b2, c.z2, 1, 1), c.r) << c.b1 << " " << c.z1;
  EXPECT_TRUE(console.empty()) << console;

  // Both b1 negative: the first is returned, and the warning names the node passed last.
  EXPECT_EQ(Layer_B1MixingModel(-1.0, 1.0, -2.0, 1.0, 3, 4), -1.0);
  EXPECT_EQ(testkit::Occurrences(console, "B1 Layer Mixing Model negative B1 Internal Error #2 Layer_B1MixingModel "), 1);
  EXPECT_TRUE(Warned("index i 3j 4")) << console;
  console.clear();
  EXPECT_EQ(Layer_B1MixingModel(0.001, -0.5, 0.002, 1.0, 1, 1), 0.002);
  EXPECT_EQ(testkit::Occurrences(console, "B1 Layer Mixing Model negative depth Internal Error #1 b1 "), 1);
  EXPECT_EQ(testkit::Occurrences(console, "WARNING"), 1);
}

TEST_F(LayerTest, LinearMixing) {
  EXPECT_EQ(LayerLinearMixing(2.0, 0.0, 3.0, 0.0), 2.5);
  // (1·1 + 4·2)/3 = 3.
  EXPECT_EQ(LayerLinearMixing(1.0, 1.0, 4.0, 2.0), 3.0);
  // Zero total weight falls back to the plain mean (1+3)/2 and writes a message.
  EXPECT_EQ(LayerLinearMixing(1.0, 1.0, 3.0, -1.0), 2.0);   // weights summing to 0
  EXPECT_TRUE(console.empty() == false);
  console.clear();
  EXPECT_EQ(LayerLinearMixing(2.0, 1.0, 2.0, -1.0), 2.0);
  EXPECT_EQ(testkit::Occurrences(console, "Linear Layer Mixing Model Internal Error #1 "), 1);
}

}  // namespace
}  // namespace landrix::testing
