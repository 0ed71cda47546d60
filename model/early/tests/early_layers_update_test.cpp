#include "early_layers_fixture.h"

namespace landrix::testing {
namespace {

// (2, 2) erodes into (3, 2), whose two layers have a top layer 1.0 thick under 10.0.
class EarlyUpdateTest : public EarlyLayerTest {
 protected:
  EarlyUpdateTest() : domain(5, 4), direct(5, 4), b1Out(5, 4) {
    Build();
    SetStack(3, 2, {{9.0, 0.001}, {kNoBase, 0.0001}});
    LayerAt(Stack(2, 2), 1)[slot::b1] = 0.004;
    LayerAt(Stack(2, 2), 1)[slot::aux] = 7.0;
    change.allocate(2, 4, 2, 3);
    change.fill(0.0);
    slot9Out.allocate(2, 4, 2, 3);   // the window only
    slot9Out.fill(-5.0);
    domain.fill(-1);
    direct.fill(5);
    direct(2, 2) = 3;
    b1Out.fill(-5.0);
    change(2, 2) = -0.125;
  }
  // Znew from the old surface 10.0 and the change, then the stage update.
  void Update(double dz32) {
    change(3, 2) = dz32;
    for (int j = 2; j <= 3; ++j)
      for (int i = 2; i <= 4; ++i) Z(i, j) = 10.0 + change(i, j);
    LayerUpdateForElevationChange(0.0, Z, change, domain, direct, window, b1Out, &slot9Out);
  }

  support::DoubleHolder2D change, slot9Out;
  grid::Grid<std::int32_t> domain, direct;
  grid::Grid<double> b1Out;
};

TEST_F(EarlyUpdateTest, DepositWithinTheTopLayerChangesNothing) {
  Update(0.25);
  EXPECT_EQ(Bases(3, 2), (std::vector<double>{9.0, kNoBase}));
  EXPECT_EQ(Get(202, 3, 2, 1), 0.001);
  EXPECT_EQ(b1Out(3, 2), -5.0);   // a deposit reports nothing
}

TEST_F(EarlyUpdateTest, DepositFillsTheTopLayerAndStartsANewOneFromTheFlow) {
  Update(0.75);
  EXPECT_EQ(Bases(3, 2), (std::vector<double>{10.5, 9.0, kNoBase}));
  EXPECT_EQ(Get(202, 3, 2, 2), EarlyB1Mixing(0.001, 1.0, 0.004, 0.5, 3, 2));
  // The new layer: b1 arrived from (2, 2), slot 9 from flow value 2 (0.0, not the aux of
  // the eroded layer), detachment untracked.
  EXPECT_EQ(Get(202, 3, 2, 1), 0.004);
  EXPECT_EQ(Get(201, 3, 2, 1), 0.0);
  EXPECT_EQ(Get(210, 3, 2, 1), 1.0);
  // Erosion within the top layer, and a change of 0.0, report the top layer's values.
  EXPECT_EQ(b1Out(2, 2), 0.004);
  EXPECT_EQ(slot9Out(2, 2), 7.0);
  EXPECT_EQ(b1Out(4, 3), double(0.0002f));
  EXPECT_EQ(slot9Out(4, 3), 0.0);
  EXPECT_EQ(LayerCount(Stack(4, 3)), 1);
  EXPECT_EQ(b1Out(1, 1), -5.0);
  EXPECT_TRUE(console.empty()) << console;
}

TEST_F(EarlyUpdateTest, DepositOnASingleLayerStartsOnTheOldSurface) {
  change(4, 3) = 0.01;
  Update(0.0);
  EXPECT_EQ(Bases(4, 3), (std::vector<double>{10.0, kNoBase}));
}

TEST_F(EarlyUpdateTest, ErosionThroughLayersMixesWithTheEarlyModel) {
  SetStack(3, 2, {{9.0, 0.001}, {8.0, 0.002}, {7.0, 0.003}, {kNoBase, 0.0001}});
  Update(-2.5);
  const double upper = EarlyB1Mixing(0.002, 1.0, 0.001, 3.5, 3, 2);
  EXPECT_EQ(b1Out(3, 2), EarlyB1Mixing(0.003, 0.5, upper, 4.5, 3, 2));
  EXPECT_EQ(Bases(3, 2), (std::vector<double>{7.0, kNoBase}));
}

TEST_F(EarlyUpdateTest, NothingWithLayersOff) {
  int status = 0;
  LayerSetMode(2, false, status);
  Update(0.75);
  EXPECT_EQ(Bases(3, 2), (std::vector<double>{9.0, kNoBase}));
  EXPECT_EQ(b1Out(2, 2), -5.0);
}

}  // namespace
}  // namespace landrix::testing
