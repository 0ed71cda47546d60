/*
 * Tests how layer values follow the flow network: LayerFlowMixing walks the direction grid and
 * mixes each node's b1 into the flow record downstream, and LayerSedimentTerm cuts deposits to
 * what arrives from upstream. The fixture fills the domain with -1, sets direction code 5
 * everywhere except the chain along row 2, and gives the top layers along that chain b1 values
 * that can be traced through each mix.
 */
#include "layer_fixture.h"

namespace landrix::testing {
namespace {

// Row j = 2 drains east from (2, 2) to (4, 2); row 3 has no outflow.
class LayerRoutingTest : public LayerTest {
 protected:
  LayerRoutingTest() : domain(5, 4), direct(5, 4), sed(5, 4) {
    Build();
    change.allocate(1, 5, 1, 4);
    change.fill(0.0);
    domain.fill(-1);
    direct.fill(5);
    direct(2, 2) = direct(3, 2) = 3;
    sed.fill(0.0);
    // Top-layer b1 is i - 1, giving 1.0, 2.0 and 3.0 at i = 2, 3 and 4.
    for (int i = 2; i <= 4; ++i) Stack(i, 2).back()[slot::b1] = i - 1.0;
  }
  static double FlowB1(int i, int j) { return LayerState().Flow(i, j)[slot::b1]; }

  support::DoubleHolder2D change;
  grid::Grid<std::int32_t> domain, direct;
  grid::Grid<double> sed;
};

// The head node keeps its own b1. Each later node mixes its own value at weight 0.1 with what
// arrives, and the arriving weight grows by 0.1 per node, so (4, 2) mixes 3.0 at 0.1 with the
// first mix at 0.2.
TEST_F(LayerRoutingTest, ErodingChainMixesDownstream) {
  for (int i = 2; i <= 4; ++i) change(i, 2) = -0.1;
  LayerFlowMixing(change, direct, domain, window);
  EXPECT_EQ(FlowB1(2, 2), 1.0);
  const double first = Layer_B1MixingModel(2.0, 0.1, 1.0, 0.1, 3, 2);
  EXPECT_EQ(FlowB1(3, 2), first);
  EXPECT_EQ(FlowB1(4, 2), Layer_B1MixingModel(3.0, 0.1, first, 0.2, 4, 2));
}

// (3, 2) takes the 1.0 arriving from upstream, and (4, 2) keeps only its own 3.0 because no moving
// weight is left: moving[1] ends at zero.
TEST_F(LayerRoutingTest, DepositTakesWhatArrivesAndPassesTheRest) {
  change(2, 2) = -0.1;
  change(3, 2) = 0.5;   // more than arrives: nothing moves on
  change(4, 2) = -0.1;
  LayerFlowMixing(change, direct, domain, window);
  EXPECT_EQ(FlowB1(3, 2), 1.0);
  EXPECT_EQ(FlowB1(4, 2), 3.0);
  EXPECT_EQ(LayerState().moving[1], 0.0);

  // A depositing node that nothing reaches keeps the "no material" mark.
  change(2, 3) = 0.2;
  domain(2, 3) = 0;
  LayerFlowMixing(change, direct, domain, window);
  EXPECT_EQ(FlowB1(2, 3), -1.0);
}

// (3, 2) is mixed only after both donors are in: first (2, 2)'s value at weight 0.1, then (3, 3)'s
// 8.0 at 0.3. (4, 2) then receives weight 0.2 + 0.3 = 0.5.
TEST_F(LayerRoutingTest, ConfluenceWaitsForItsLastDonor) {
  direct(3, 3) = 2;   // (3, 3) drains south into (3, 2)
  Stack(3, 3).back()[slot::b1] = 8.0;
  for (int i = 2; i <= 4; ++i) change(i, 2) = -0.1;
  change(3, 3) = -0.3;
  LayerFlowMixing(change, direct, domain, window);
  const double a = Layer_B1MixingModel(2.0, 0.1, 1.0, 0.1, 3, 2);
  const double b = Layer_B1MixingModel(a, 0.2, 8.0, 0.3, 3, 2);
  EXPECT_EQ(FlowB1(3, 2), b);
  EXPECT_EQ(FlowB1(4, 2), Layer_B1MixingModel(3.0, 0.1, b, 0.5, 4, 2));
}

// A two-node loop, an unknown code and a step out of the window must each end the walk. The looped
// nodes keep their own values: 6.0, and the float 0.0002 that (3, 3)'s top layer was built with.
TEST_F(LayerRoutingTest, LoopsAndStrayCodesEndTheWalks) {
  direct(2, 3) = 3;
  direct(3, 3) = 1;    // (2, 3) and (3, 3) drain into each other
  direct(4, 3) = 99;   // not a direction
  direct(4, 2) = 3;    // leaves the window
  change(2, 3) = -0.1;
  change(3, 3) = -0.1;
  Stack(2, 3).back()[slot::b1] = 6.0;
  LayerFlowMixing(change, direct, domain, window);
  EXPECT_EQ(FlowB1(2, 3), 6.0);   // step-1 values: never reached
  EXPECT_EQ(FlowB1(3, 3), double(0.0002f));
  EXPECT_EQ(FlowB1(2, 2), 1.0);

  // The sediment term must also stop on the loop, so the erosion at (2, 3) is left unchanged.
  LayerSedimentTerm(sed, change, direct, domain, window);
  EXPECT_EQ(change(2, 3), -0.1);
}

// (3, 2)'s deposit of 0.5 is cut to the 0.2 that (2, 2) erodes, leaving nothing for (4, 2). (2, 3)
// has nothing upstream and drops to zero. Both the change grid and sed are written.
TEST_F(LayerRoutingTest, SedimentTermLimitsDeposits) {
  change(2, 2) = -0.2;
  change(3, 2) = 0.5;
  change(4, 2) = 0.1;
  change(2, 3) = 0.3;   // a source without outflow cannot deposit
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 5; ++i) sed(i, j) = change(i, j);
  LayerSedimentTerm(sed, change, direct, domain, window);
  EXPECT_EQ(change(3, 2), 0.2);
  EXPECT_EQ(sed(3, 2), 0.2);
  EXPECT_EQ(change(4, 2), 0.0);   // nothing left to arrive
  EXPECT_EQ(sed(4, 2), 0.0);
  EXPECT_EQ(change(2, 3), 0.0);
  EXPECT_EQ(sed(2, 3), 0.0);
  EXPECT_EQ(change(2, 2), -0.2);
}

}  // namespace
}  // namespace landrix::testing
