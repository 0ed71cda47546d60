/*
 * Tests the routines that change stacks: deposition into the top layer or a new one, erosion
 * through layers returning the mixed value, the per-stage update over the window, and adding,
 * deleting, inserting and shifting layers. The fixture gives (3, 2) a top layer with base 9.0 and
 * b1 0.001 over a kNoBase bottom, and sets its flow record to b1 0.004 and aux 7.0, so values
 * taken from the flow can be told apart from the layer's own.
 */
#include "layer_fixture.h"

namespace landrix::testing {
namespace {

class LayerUpdateTest : public LayerTest {
 protected:
  LayerUpdateTest() {
    Build();
    SetStack(3, 2, {{9.0, 0.001}, {kNoBase, 0.0001}});   // top layer 1.0 thick under 10.0
    LayerState().Flow(3, 2)[slot::b1] = 0.004;
    LayerState().Flow(3, 2)[slot::aux] = 7.0;
  }
};

TEST_F(LayerUpdateTest, DepositFillsTheTopLayerThenStartsANewOne) {
  // A deposit of 0.3 leaves the bases as they are, and the top layer's value still reads 0.001.
  LayerDeposit(10.0, 0.3, 3, 2);
  EXPECT_EQ(Bases(3, 2), (std::vector<double>{9.0, kNoBase}));
  EXPECT_EQ(Get(202, 3, 2, 1), 0.001);

  // A deposit of 0.8 fills the old top up to 10.5, 1.5 above its base, and the remaining 0.3
  // starts a new layer carrying the flow values.
  LayerDeposit(10.0, 0.8, 3, 2);
  EXPECT_EQ(Bases(3, 2), (std::vector<double>{10.5, 9.0, kNoBase}));
  EXPECT_EQ(Get(202, 3, 2, 1), 0.004);
  EXPECT_EQ(Get(201, 3, 2, 1), 7.0);
  EXPECT_EQ(Get(210, 3, 2, 1), 1.0);   // detachment is not tracked
  // The old top mixes its own 1.0 of thickness at 0.001 with the 0.5 of deposit at the flow's
  // 0.004.
  EXPECT_EQ(Get(202, 3, 2, 2), Layer_B1MixingModel(0.001, 1.0, 0.004, 0.5, 3, 2));
  EXPECT_EQ(Get(201, 3, 2, 2), 0.0);   // aux mixes only when given

  // A top layer thicker than the limit is closed: the deposit starts on the old surface.
  SetStack(3, 2, {{8.0, 0.001}, {kNoBase, 0.0001}});
  LayerDeposit(10.0, 0.1, 3, 2);
  EXPECT_EQ(Bases(3, 2), (std::vector<double>{10.0, 8.0, kNoBase}));
  EXPECT_EQ(Get(202, 3, 2, 2), 0.001);

  // The single bottom layer never takes up deposit.
  LayerDeposit(10.0, 1e-6, 2, 2);
  EXPECT_EQ(Bases(2, 2), (std::vector<double>{10.0, kNoBase}));
}

// With material given, the new top takes the given values, and the filled old top mixes each one
// by thickness: 1.0 of its own with 0.5 deposited, e.g. aux is (0 × 1.0 + 2.0 × 0.5) / 1.5.
TEST_F(LayerUpdateTest, DepositWithGivenMaterialMixesEveryValue) {
  LayerState().NumberTracers = 1;
  LayerState().DetachmentOn = true;
  const double tracer[] = {0.6};
  LayerDeposit(10.0, 0.8, 3, 2, {.b1 = 0.003, .aux = 2.0, .tracers = tracer, .detach = 0.5});
  EXPECT_EQ(Get(202, 3, 2, 1), 0.003);
  EXPECT_EQ(Get(201, 3, 2, 1), 2.0);
  EXPECT_EQ(Get(210, 3, 2, 1), 0.5);
  EXPECT_EQ(Get(211, 3, 2, 1), 0.6);
  EXPECT_EQ(Get(201, 3, 2, 2), (1.0 * 0.0 + 0.5 * 2.0) / 1.5);
  EXPECT_EQ(Get(210, 3, 2, 2), (1.0 * 1.0 + 0.5 * 0.5) / 1.5);
  EXPECT_EQ(Get(211, 3, 2, 2), (1.0 * 0.0 + 0.5 * 0.6) / 1.5);
}

TEST_F(LayerUpdateTest, ErosionRemovesAndMixesLayers) {
  SetStack(3, 2, {{9.0, 0.001}, {8.0, 0.002}, {7.0, 0.003}, {kNoBase, 0.0001}});
  double b1 = 0.0, aux = 5.0;
  // A 0.2 cut stays inside the 1.0 top layer: b1 gets that layer's value, aux is overwritten with
  // 0.0, and all four layers remain.
  LayerErode(10.0, -0.2, 3, 2, b1, &aux);
  EXPECT_EQ(b1, 0.001);
  EXPECT_EQ(aux, 0.0);
  EXPECT_EQ(LayerCount(Stack(3, 2)), 4);

  // A 2.5 cut from 10.0 reaches 7.5, removing the layers based at 9.0 and 8.0. The weights are 1.0
  // + 2.5 = 3.5, then 3.5 + 1.0 = 4.5, with 0.5 left of the layer based at 7.0.
  LayerErode(10.0, -2.5, 3, 2, b1);
  // Weights: the top layer's thickness plus the eroded depth, then the layers cut through,
  // then the part of the deepest one that stays.
  const double mix12 = Layer_B1MixingModel(0.002, 1.0, 0.001, 3.5, 3, 2);
  EXPECT_EQ(b1, Layer_B1MixingModel(0.003, 0.5, mix12, 4.5, 3, 2));
  EXPECT_EQ(Bases(3, 2), (std::vector<double>{7.0, kNoBase}));
  EXPECT_TRUE(console.empty()) << console;
}

TEST_F(LayerUpdateTest, ErosionThroughASingleLayerReadsNothingBelowIt) {
  SetStack(3, 2, {{9.0, 0.001}});
  double b1 = 0.0;
  // A 1.5 cut through the only layer returns its value and empties the stack, so a later erosion
  // there stops the run.
  LayerErode(10.0, -1.5, 3, 2, b1);
  EXPECT_EQ(b1, 0.001);
  EXPECT_EQ(LayerCount(Stack(3, 2)), 0);
  EXPECT_EQ(ExitStatus([&] { LayerErode(8.5, -0.1, 3, 2, b1); }), 1);
  EXPECT_TRUE(Errored("Layer data not initialised"));
}

TEST_F(LayerUpdateTest, StageUpdate) {
  support::DoubleHolder2D change;
  change.allocate(1, 5, 1, 4);
  change.fill(0.0);
  change(3, 2) = -0.2;
  change(4, 3) = 0.4;
  grid::Grid<std::int32_t> domain(5, 4), direct(5, 4);
  domain.fill(-1);
  direct.fill(5);
  grid::Grid<double> erosionB1(5, 4), erosionAux(5, 4);
  erosionB1.fill(-5.0);
  erosionAux.fill(-5.0);
  // Z holds the surface after the change, so the deposit's new layer is based at 10.4 - 0.4 =
  // 10.0.
  Z(4, 3) = 10.4;
  LayerUpdateForElevationChange(0.0, Z, change, domain, direct, window, erosionB1, &erosionAux);
  EXPECT_EQ(erosionB1(3, 2), 0.001);
  EXPECT_EQ(erosionB1(2, 2), double(0.0002f));   // no change counts as erosion
  EXPECT_EQ(erosionAux(2, 2), 0.0);
  EXPECT_EQ(erosionB1(4, 3), -5.0);              // deposition leaves it alone
  // (1, 1) lies outside the window and keeps its -5.0.
  EXPECT_EQ(erosionB1(1, 1), -5.0);
  EXPECT_EQ(Bases(4, 3), (std::vector<double>{10.0, kNoBase}));

  int status = 0;
  LayerSetMode(2, false, status);
  change(3, 2) = -5.0;
  // With the mode off, even a 5.0 erosion removes no layer.
  LayerUpdateForElevationChange(0.0, Z, change, domain, direct, window, erosionB1, nullptr);
  EXPECT_EQ(LayerCount(Stack(3, 2)), 2);
}

TEST_F(LayerUpdateTest, AddDeleteInsertAndShift) {
  LayerState().DetachmentOn = true;
  int status = 0;
  LayerSetParameter(210, 0.5, status);
  // LayerAddLayerPt adds only at or above the top base. The new layer's aux reads -1.0 and its
  // detach reads the 0.5 given to parameter 210.
  LayerAddLayerPt(8.5, 3, 2, 0.01);               // below the top base: not added
  EXPECT_EQ(LayerCount(Stack(3, 2)), 2);
  LayerAddLayerPt(9.0, 3, 2, 0.01);               // at the top base: added
  EXPECT_EQ(Bases(3, 2), (std::vector<double>{9.0, 9.0, kNoBase}));
  EXPECT_EQ(Get(201, 3, 2, 1), -1.0);
  EXPECT_EQ(Get(210, 3, 2, 1), 0.5);
  // With the trailing arguments given, the top layer's option 210 reads 0.25.
  LayerAddLayerPt(8.0, 3, 2, 0.01, 1.0, 0.25, std::nullopt, true);
  EXPECT_EQ(Get(210, 3, 2, 1), 0.25);

  grid::Grid<double> zGrid(5, 4);
  zGrid.fill(8.0);
  zGrid(4, 3) = -5.0;
  // Nodes (3, 3) and (4, 3) had only their kNoBase layer, so both zGrid values become new top
  // bases, even -5.0.
  LayerAddLayerArray(zGrid, {3, 4, 3, 3}, 0.02);
  EXPECT_EQ(Bases(3, 3), (std::vector<double>{8.0, kNoBase}));
  EXPECT_EQ(Bases(4, 3), (std::vector<double>{-5.0, kNoBase}));
  LayerAddLayerArray(zGrid, {3, 3, 3, 3}, 0.02);   // equal to the top base: not added
  EXPECT_EQ(LayerCount(Stack(3, 3)), 2);
  EXPECT_TRUE(ConsoleHas(" -- Adding Layer")) << console;
  // A window starting at i = 1 lies outside the store, whose i range starts at 2, so the run
  // stops.
  EXPECT_EQ(ExitStatus([&] { LayerAddLayerArray(zGrid, {1, 4, 2, 3}, 0.02); }), 1);
  EXPECT_TRUE(Errored("Layer data array bounds (2,4)x(2,3) too small for requested data (1,4)x(2,3)")) << console;

  // Deleting at 8.0 leaves only the kNoBase layer of (3, 2).
  LayerDeleteLayerPt(8.0, 3, 2);
  EXPECT_EQ(Bases(3, 2), (std::vector<double>{kNoBase}));

  SetStack(2, 3, {{9.0, 0.1}, {8.0, 0.2}, {kNoBase, 0.3}});
  // A base between 9.0 and 8.0 adds a layer there, and its option 210 reads the 0.5 set earlier.
  Layer_InsertLayer(8.5, 8.8, Stack(2, 3), false);
  EXPECT_EQ(Bases(2, 3), (std::vector<double>{9.0, 8.5, 8.0, kNoBase}));
  EXPECT_EQ(Get(210, 2, 3, 2), 0.5);
  Layer_InsertLayer(9.5, 9.5, Stack(2, 3), true);   // not below the top
  EXPECT_EQ(LayerCount(Stack(2, 3)), 4);
  // Below the bases under the surface: those layers lie above the new base and go, or
  // (dropAbove false) stay above it.
  Layer_InsertLayer(7.0, 8.6, Stack(2, 3), true);
  EXPECT_EQ(Bases(2, 3), (std::vector<double>{7.0, kNoBase}));
  SetStack(2, 3, {{9.0, 0.1}, {8.0, 0.2}, {kNoBase, 0.3}});
  // With dropAbove false, a base below 8.0 goes in under the existing layers, and layer 2 keeps
  // its 0.2.
  Layer_InsertLayer(7.5, 9.5, Stack(2, 3), false);
  EXPECT_EQ(Bases(2, 3), (std::vector<double>{9.0, 8.0, 7.5, kNoBase}));
  EXPECT_EQ(Get(202, 2, 3, 2), 0.2);
  LayerStack none;
  // A stack with no layers cannot take one, and the run stops.
  EXPECT_EQ(ExitStatus([&] { Layer_InsertLayer(1.0, 2.0, none, true); }), 1);
  EXPECT_TRUE(Errored("Cannot find layer data to insert layer in Layer_InsertLayer"));

  grid::Grid<double> shift(5, 4);
  shift.fill(0.0);
  shift(2, 3) = 0.25;
  // Each base other than kNoBase moves by the node's shift. LayerShiftUniform then moves the
  // window {2, 2, 3, 3} by one amount, undoing the shift.
  LayerShiftElevations(shift, window);
  EXPECT_EQ(Bases(2, 3), (std::vector<double>{9.25, 8.25, 7.75, kNoBase}));
  LayerShiftUniform(-0.25, {2, 2, 3, 3});
  EXPECT_EQ(Bases(2, 3), (std::vector<double>{9.0, 8.0, 7.5, kNoBase}));
}

TEST_F(LayerTest, OperationsNeedTheStore) {
  int status = 0;
  LAYER_INIT(status);
  double b1 = 0.0;
  // LAYER_INIT alone builds no store, so erosion stops the run.
  EXPECT_EQ(ExitStatus([&] { LayerErode(1.0, -0.1, 2, 2, b1); }), 1);
  EXPECT_TRUE(Errored("Layer data array must be  initialised before LAYER_ADDLAYER"));
}

}  // namespace
}  // namespace landrix::testing
