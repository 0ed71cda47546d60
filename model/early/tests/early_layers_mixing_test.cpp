#include <cmath>

#include "early_layers_fixture.h"

namespace landrix::testing {
namespace {

TEST_F(EarlyLayerTest, B1MixingModel) {
  const double p = double(4.0f / 3.0f), q = double(0.75f);
  const double mixed = std::pow(2.0 / (1.0 / std::pow(1.0, p) + 1.0 / std::pow(8.0, p)), q);
  EXPECT_NEAR(mixed, 1.61, 0.005);
  struct Case {
    double b1a, za, b1b, zb, r;
  };
  const Case quiet[] = {{2.0, 1.0, 2.0, 1.0, 2.0},    {1.0, 1.0, 8.0, 1.0, mixed},
                        {0.3, 0.0, 0.5, 1.0, 0.5},    {0.3, 1.0, 0.5, 0.0, 0.3},
                        {0.0, 1.0, 0.5, 1.0, 0.0}};   // no erodibility at all in one part: none in the mixture
  for (const Case& c : quiet) {
    EXPECT_EQ(EarlyB1Mixing(c.b1a, c.za, c.b1b, c.zb, 1, 1), c.r) << c.b1a << " " << c.za;
    EXPECT_EQ(Layer_B1MixingModel(c.b1a, c.za, c.b1b, c.zb, 1, 1), c.r) << "through the profile";
  }
  EXPECT_TRUE(console.empty()) << console;

  // Depths summing to 0 give the mean, and a negative one is reported.
  EXPECT_EQ(EarlyB1Mixing(1.0, -1.0, 3.0, 1.0, 3, 4), 2.0);
  EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{
                                "  --- WARNING --- B1 Layer Mixing Model Internal Error #1 1.00000000000000"
                                " -1.00000000000000 3.00000000000000 1.00000000000000"}));
}

// Row 2 drains east from (2, 2) through (4, 2) into the frame node (5, 2); the other
// window nodes do not move unless a test says so.
class EarlyRoutingTest : public EarlyLayerTest {
 protected:
  EarlyRoutingTest() : domain(5, 4), direct(5, 4) {
    Build();
    change.allocate(2, 4, 2, 3);   // the stage holder covers the window only
    change.fill(0.0);
    domain.fill(-1);
    direct.fill(5);
    direct(2, 2) = direct(3, 2) = direct(4, 2) = 3;
    for (int i = 2; i <= 4; ++i) SetB1(i, 2, i - 1.0);
  }
  static void SetB1(int i, int j, double b1) { LayerAt(Stack(i, j), 1)[slot::b1] = b1; }
  static double B1(int i, int j) { return LayerState().Flow(i, j)[slot::b1]; }
  void Route() { LayerFlowMixing(change, direct, domain, window); }

  support::DoubleHolder2D change;
  grid::Grid<std::int32_t> domain, direct;
};

TEST_F(EarlyRoutingTest, ChainWithAConfluenceEndsInTheFrame) {
  for (int i = 2; i <= 4; ++i) change(i, 2) = -0.125;
  direct(3, 3) = 2;    // into (3, 2), which waits for its last donor
  SetB1(3, 3, 5.0);
  change(3, 3) = -0.375;
  direct(4, 3) = 13;   // into the frame node (5, 2) as well
  SetB1(4, 3, 8.0);
  change(4, 3) = -0.25;
  Flow(5, 2)[slot::detach] = 0.5;
  Route();
  EXPECT_EQ(B1(2, 2), 1.0);
  const double first = EarlyB1Mixing(2.0, 0.125, 1.0, 0.125, 3, 2);
  const double both = EarlyB1Mixing(first, 0.25, 5.0, 0.375, 3, 2);
  const double at4 = EarlyB1Mixing(3.0, 0.125, both, 0.625, 4, 2);
  EXPECT_EQ(B1(3, 2), both);
  EXPECT_EQ(B1(4, 2), at4);
  // The frame node takes what leaves through it: first the row's material (it carried
  // nothing before), then that of (4, 3) by depth.
  EXPECT_EQ(B1(5, 2), EarlyB1Mixing(at4, 0.75, 8.0, 0.25, 5, 2));
  EXPECT_EQ(Flow(5, 2)[slot::detach], 1.0);
  EXPECT_EQ(B1(4, 3), 8.0);
  EXPECT_EQ(B1(2, 3), double(0.0002f));
  EXPECT_EQ(B1(1, 2), double(0.0002f));   // frame nodes no walk reaches keep their values
}

TEST_F(EarlyRoutingTest, DepositingNodes) {
  // A depositing source sends nothing and, since nothing arrives there, deposits its own
  // top layer's material; a depositing node downstream takes what arrives and keeps its
  // deposit's share of it.
  change(2, 2) = 0.2;
  change(3, 2) = -0.1;
  change(4, 2) = -0.1;
  Route();
  EXPECT_EQ(B1(2, 2), 1.0);
  EXPECT_EQ(Flow(2, 2)[slot::detach], 1.0);
  EXPECT_EQ(B1(3, 2), 2.0);
  EXPECT_EQ(B1(4, 2), EarlyB1Mixing(3.0, 0.1, 2.0, 0.1, 4, 2));

  change(2, 2) = -0.1;
  change(3, 2) = 0.05;
  Route();
  EXPECT_EQ(B1(3, 2), 1.0);
  EXPECT_EQ(B1(4, 2), EarlyB1Mixing(3.0, 0.1, 1.0, 0.05, 4, 2));

  // The mark enters the mixing as 0.0: a node without change that only the depositing
  // source reaches ends with b1 0.0 and detachment 0.5.
  change(2, 2) = 0.25;
  change(3, 2) = 0.0;
  Route();
  EXPECT_EQ(B1(3, 2), 0.0);
  EXPECT_EQ(Flow(3, 2)[slot::detach], 0.5);

  // A depositing node without outflow is its own source: its top layer's material.
  change(3, 3) = 0.4;
  SetB1(3, 3, 6.0);
  Route();
  EXPECT_EQ(B1(3, 3), 6.0);
}

TEST_F(EarlyRoutingTest, CyclesEndTheWalks) {
  // (2, 3) drains into the cycle (3, 3) -> (4, 3) -> (3, 3), and (4, 3) lies outside the
  // domain: every node on the way has one counted donor, so the walk from (2, 3) enters the
  // cycle, goes round once, mixes into (3, 3) a second time and stops there.
  direct(2, 3) = 3;
  direct(3, 3) = 3;
  direct(4, 3) = 1;
  domain(4, 3) = 0;
  SetB1(2, 3, 6.0);
  SetB1(3, 3, 4.0);
  SetB1(4, 3, 2.0);
  change(2, 3) = -0.25;
  change(3, 3) = -0.5;
  change(4, 3) = -0.125;
  Route();
  const double first = EarlyB1Mixing(4.0, 0.5, 6.0, 0.25, 3, 3);
  const double round = EarlyB1Mixing(2.0, 0.125, first, 0.75, 4, 3);
  EXPECT_EQ(B1(4, 3), round);
  EXPECT_EQ(B1(3, 3), EarlyB1Mixing(first, 0.75, round, 0.875, 3, 3));

  // A cycle inside the domain has no source and is never reached.
  domain(4, 3) = -1;
  direct(2, 3) = 5;
  Route();
  EXPECT_EQ(B1(3, 3), 4.0);
  EXPECT_EQ(B1(4, 3), 2.0);
}

}  // namespace
}  // namespace landrix::testing
