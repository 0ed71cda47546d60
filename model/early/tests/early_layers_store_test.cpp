/*
 * Checks the layer store under the early profile after Build: each window node holds one layer
 * whose ten readable values start fixed, and a flow array spans the window widened by one node.
 * Tracer options for layer reads, node reads and settings fail with status 1, and the tracer count
 * stays 0. Flow options read flow values instead of the top layer. A default detachment set
 * through option 210 is echoed and given to layers added later.
 */
#include "early_layers_fixture.h"

namespace landrix::testing {
namespace {

TEST_F(EarlyLayerTest, TenValueRecordsAndAFlowArrayOverTheWidenedWindow) {
  Build();
  const std::pair<int, double> slots[] = {{202, double(0.0002f)}, {203, 0.5}, {204, 1.0}, {205, 1.5},
                                          {206, 0.25}, {208, double(0.01f)}, {209, double(0.7f)},
                                          {200, kNoBase}, {201, 0.0}, {210, 1.0}};
  for (int j = window.j1; j <= window.j2; ++j)
    for (int i = window.i1; i <= window.i2; ++i) {
      ASSERT_EQ(LayerCount(Stack(i, j)), 1);
      for (const auto& [option, value] : slots) EXPECT_EQ(Get(option, i, j, 1), value) << option;
    }
  const auto& flow = LayerState().Flow;
  // The window runs i 2 to 4 and j 2 to 3, so one extra node on each side gives bounds 1 to 5 and
  // 1 to 4.
  EXPECT_EQ(flow.bounds(), (std::array<int, 4>{1, 5, 1, 4}));
  // Flow value 2 (the slot-9 value of deposits) is defined from the start, frame included.
  for (const LayerRecord& r : flow) EXPECT_EQ(r[slot::aux], 0.0);
  EXPECT_TRUE(console.empty()) << console;
}

TEST_F(EarlyLayerTest, TracerOptionsAreRefused) {
  Build();
  int status = 0;
  double v = 5.0;
  for (const int option : {207, 211, 212, 213, 215}) {
    // Reset on each pass so the check below shows that this refused read wrote 0.0, not an earlier
    // one.
    v = 5.0;
    LayerGetLayerDataR8(option, 3, 2, 1, v, status);
    EXPECT_EQ(status, 1) << option;
    EXPECT_EQ(v, 0.0) << option;
    EXPECT_TRUE(Errored("Invalid option in LAYERGET = " + std::to_string(option))) << console;
  }
  for (const int option : {304, 305, 306, 308}) {
    LayerGetAtNode(option, 3, 2, v, status);
    EXPECT_EQ(status, 1) << option;
  }
  for (const int option : {101, 105, 2}) {
    LayerSetParameter(option, 0.5, status);
    EXPECT_EQ(status, 1) << option;
    EXPECT_TRUE(Errored("Invalid option in LAYERSET = " + std::to_string(option))) << console;
  }
  std::int32_t n = 7;
  LayerSetNumberTracers(4, 2, status);
  EXPECT_EQ(status, 1);
  LayerGetNumberTracers(4, n, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(LayerState().NumberTracers, 0);
}

TEST_F(EarlyLayerTest, FlowOptionsReadFlowValuesOneAndThree) {
  Build();
  Flow(3, 2)[slot::b1] = 0.004;
  Flow(3, 2)[slot::detach] = 0.25;
  double v = 0.0;
  int status = -1;
  LayerGetAtNode(303, 3, 2, v, status);
  EXPECT_EQ(v, 0.25);   // not the top layer's 1.0
  LayerGetLayerDataR8(302, 3, 2, 1, v, status);
  EXPECT_EQ(v, 0.004);
  LayerGetAtNode(210, 3, 2, v, status);
  EXPECT_EQ(v, 1.0);
  EXPECT_EQ(status, 0);
}

TEST_F(EarlyLayerTest, DefaultDetachmentIsEchoedAndGivenToNewLayers) {
  Build();
  int status = -1;
  LayerSetParameter(210, 0.5, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{" 0.5000000"}));
  console.clear();
  // Option 1 is set without any echo, unlike option 210.
  LayerSetParameter(1, 0.7, status);
  EXPECT_TRUE(console.empty()) << console;

  LayerState().DetachmentOn = true;
  LayerAddLayerPt(10.0, 3, 2, 0.003);
  EXPECT_EQ(Get(210, 3, 2, 1), 0.5);
  // A layer added later reads -1.0 here, not the 0.0 that Build gives.
  EXPECT_EQ(Get(201, 3, 2, 1), -1.0);
  EXPECT_EQ(Get(202, 3, 2, 1), 0.003);
}

}  // namespace
}  // namespace landrix::testing
