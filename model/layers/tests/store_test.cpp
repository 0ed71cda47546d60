/*
 * Tests the layer store through its option-code interface: initial values, invalid options, the
 * LAYERGET/LAYERSET overloads, mode switches, the init, size and run lifecycle, coordinate and
 * layer-number checks, and the 30-character status texts. Errors that end a run show as ExitStatus
 * returning 1, alongside a status code and console text. Values held in single precision are
 * compared with double(float) conversions such as double(0.0002f) rather than the decimal literal.
 */
#include "layer_fixture.h"

namespace landrix::testing {
namespace {

TEST_F(LayerTest, InitialStacksAndOptionValues) {
  int status = 0;
  // Parameters 101 and 102, set before Build, show up as the initial values of options 211 and
  // 212, rounded to float.
  LayerSetParameter(101, 0.1, status);
  LayerSetParameter(102, 0.3, status);
  Build();
  struct Case {
    int option;
    double value;
  };
  // One case per option with the value every node's single layer must start with; option 200 reads
  // kNoBase.
  const Case cases[] = {{202, double(0.0002f)}, {203, 0.5},    {204, 1.0},        {205, 1.5},
                        {206, 0.25},            {208, double(0.01f)}, {209, double(0.7f)}, {200, kNoBase},
                        {201, 0.0},             {210, 1.0},    {211, double(0.1f)}, {212, double(0.3f)},
                        {213, 0.0},             {215, 0.0}};
  for (int j = window.j1; j <= window.j2; ++j)
    for (int i = window.i1; i <= window.i2; ++i) {
      std::int32_t count = -1;
      // Every node in the window must start with exactly one layer.
      LayerGetLayerCount(100, i, j, count, status);
      ASSERT_EQ(count, 1);
      for (const Case& c : cases) EXPECT_EQ(Get(c.option, i, j, 1), c.value) << c.option;
    }
  // The flow records start as copies of the top layer.
  double v = 0.0;
  // Options 302 and 304 read the same values as options 202 and 211 of the top layer.
  LayerGetAtNode(302, 3, 2, v, status);
  EXPECT_EQ(v, double(0.0002f));
  LayerGetAtNode(304, 3, 2, v, status);
  EXPECT_EQ(v, double(0.1f));
  LayerGetAtNode(307, 3, 2, v, status);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(status, 0);
  // A successful setup writes nothing to the console.
  EXPECT_TRUE(console.empty()) << console;
}

TEST_F(LayerTest, InvalidOptionsWarnAndGoOn) {
  Build();
  double v = 5.0;
  int status = 0;
  // A bad option sets status 1 and logs an error without stopping. The real read gives 0.0, the
  // text read gives as many blanks as the string held, and the integer read gives 0; the
  // layer-count read leaves count at 9. The eight calls give eight errors.
  LayerGetLayerDataR8(207, 2, 2, 1, v, status);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(Errored("Invalid option in LAYERGET = 207")) << console;
  LayerSetLayerDataR8(216, 2, 2, 1, 3.0, status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(Errored("Invalid option in LAYERSET = 216"));
  LayerGetAtNode(301, 2, 2, v, status);
  EXPECT_EQ(status, 1);
  std::int32_t count = 9;
  LayerGetLayerCount(101, 2, 2, count, status);
  EXPECT_EQ(count, 9);
  EXPECT_EQ(status, 1);
  LayerSetParameter(2, 1.0, status);
  EXPECT_EQ(status, 1);
  std::string text = "abc";
  LayerGetText(1, text, status);
  EXPECT_EQ(text, "   ");
  std::int32_t n = 4;
  LayerGetLayerDataInt(202, 2, 2, 1, n, status);
  EXPECT_EQ(n, 0);
  LAYERSET(2, "text", status);
  EXPECT_EQ(status, 1);
  // The status of the last call is also kept in LayerState().lastStatus.
  EXPECT_EQ(LayerState().lastStatus, 1);
  EXPECT_EQ(testkit::Occurrences(console, "Invalid option"), 8);
}

TEST_F(LayerTest, GenericInterfaceChoosesByArguments) {
  Build();
  int status = -1;
  bool mode = false;
  // The overload is chosen by argument types: bool for mode, int32 for counts, double or float for
  // values, and extra node and layer arguments for per-node options.
  LAYERGET(2, mode, status);
  EXPECT_TRUE(mode);
  LAYERSET(4, std::int32_t{2}, status);
  std::int32_t nt = 0;
  LAYERGET(4, nt, status);
  EXPECT_EQ(nt, 2);
  LAYERSET(1, 0.1, status);
  double thick = 0.0;
  LAYERGET(1, thick, status);
  EXPECT_EQ(thick, double(0.1f));   // kept in single precision
  float thickR4 = 0.0f;
  LAYERGET(1, thickR4, status);
  EXPECT_EQ(thickR4, 0.1f);
  // Layer values are also stored as float: 0.004 reads back as 0.004f.
  LAYERSET(202, 3, 2, 1, 0.004, status);
  float b1 = 0.0f;
  LAYERGET(202, 3, 2, 1, b1, status);
  EXPECT_EQ(b1, 0.004f);
  LAYERSET(303, 3, 2, 7, 0.25f, status);   // flow options ignore the layer number
  double detach = 0.0;
  LAYERGET(303, 3, 2, detach, status);
  EXPECT_EQ(detach, 0.25);
  std::int32_t count = 0;
  LAYERGET(100, 3, 2, count, status);
  EXPECT_EQ(count, 1);
  // status started at -1, so 0 here shows the calls reset it.
  EXPECT_EQ(status, 0);
}

TEST_F(LayerTest, ModeAndDetachment) {
  int status = 0;
  bool v = true;
  // Before Build, mode option 2 reads false. After it, detachment option 3 follows DetachmentOn,
  // but only while the mode is on.
  LayerGetMode(2, v, status);
  EXPECT_FALSE(v);
  Build();
  LayerState().DetachmentOn = true;
  LayerGetMode(3, v, status);
  EXPECT_TRUE(v);
  LayerSetMode(2, false, status);
  EXPECT_FALSE(LayerModeOn());
  LayerGetMode(3, v, status);
  EXPECT_FALSE(v);
}

TEST_F(LayerTest, LifecycleStatuses) {
  int status = 0;
  // Calling LAYER_INITSIZE or Layer_InitFlowLayer before LAYER_INIT stops with 1002. A second
  // LAYER_INIT stops with 1000, and a second LAYER_INITSIZE with 1001.
  EXPECT_EQ(ExitStatus([&] { LAYER_INITSIZE(2, 4, 2, 3, params, 0.0, status); }), 1);
  EXPECT_EQ(status, 1002);
  EXPECT_TRUE(Errored("Subroutine LAYER_INIT must be called before LAYER_INITSIZE"));
  EXPECT_EQ(ExitStatus([&] { Layer_InitFlowLayer(2, 4, 2, 3, status); }), 1);
  EXPECT_EQ(status, 1002);

  LAYER_INIT(status);
  EXPECT_EQ(ExitStatus([&] { LAYER_INIT(status); }), 1);
  EXPECT_EQ(status, 1000);
  EXPECT_TRUE(Errored("Subroutine LAYER_INIT has been called twice"));

  // With the mode off nothing is built and the last status stays.
  LayerState().lastStatus = 77;
  LayerSetMode(2, false, status);
  // lastStatus is set again after LayerSetMode so that only LAYER_INITSIZE could change it.
  LayerState().lastStatus = 77;
  LAYER_INITSIZE(2, 4, 2, 3, params, 0.0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(LayerState().lastStatus, 77);
  std::int32_t count = -1;
  LayerGetLayerCount(100, 3, 3, count, status);
  EXPECT_EQ(count, 0);

  LayerSetMode(2, true, status);
  LAYER_INITSIZE(2, 4, 2, 3, params, 0.0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ExitStatus([&] { LAYER_INITSIZE(2, 4, 2, 3, params, 0.0, status); }), 1);
  EXPECT_EQ(status, 1001);
  EXPECT_TRUE(Errored("Subroutine LAYER_INITSIZE has been called twice"));

  // The next run of a series builds its stacks afresh, over its own window.
  Stack(3, 3).clear();
  // LayerStartRun allows another LAYER_INITSIZE. The new window holds (2, 1) with one layer, while
  // (3, 3) now lies outside it and gives status 20.
  LayerStartRun();
  LAYER_INITSIZE(1, 2, 1, 1, params, 0.0, status);
  EXPECT_EQ(status, 0);
  LayerGetLayerCount(100, 2, 1, count, status);
  EXPECT_EQ(count, 1);
  LayerGetLayerCount(100, 3, 3, count, status);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(status, 20);
}

TEST_F(LayerTest, EmptyWindowGivesEmptyStore) {
  Build();
  LayerStartRun();
  int status = 0;
  // A window whose first i is above its last (3 > 2) builds an empty store. A later deposit stops
  // the run with a bounds message showing the empty range (1,0).
  LAYER_INITSIZE(3, 2, 2, 3, params, 0.0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(LayerState().Layers.size(), 0u);
  EXPECT_EQ(ExitStatus([&] { LayerDeposit(10.0, 0.5, 3, 2); }), 1);
  EXPECT_TRUE(Errored("Layer data array bounds (1,0)x(2,3) too small for requested data (3,2)")) << console;
}

TEST_F(LayerTest, CoordinatesOutsideTheStoreGiveAStatus) {
  int status = 0;
  double v = 9.0;
  // Before Build, a flow read gives 0.0 with status 0.
  LayerGetAtNode(302, 3, 2, v, status);   // before the store is built
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(status, 0);
  Build();
  std::int32_t count = 5;
  // Outside the store, including a far-negative i, count, flow reads and flow writes return status
  // 20 and print nothing. Per-layer reads and writes, and the flow read of option 210, stop the
  // run instead.
  for (auto [i, j] : {std::pair{1, 1}, {5, 2}, {3, 4}, {-1000000, 3}}) {
    LayerGetLayerCount(100, i, j, count, status);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(status, 20);
    v = 9.0;
    LayerGetAtNode(303, i, j, v, status);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(status, 20);
    LayerSetLayerDataR8(302, i, j, 1, 4.0, status);
    EXPECT_EQ(status, 20);
  }
  EXPECT_TRUE(console.empty()) << console;

  EXPECT_EQ(ExitStatus([&] { LayerGetLayerDataR8(202, 1, 2, 3, v, status); }), 1);
  EXPECT_EQ(status, 20);
  EXPECT_TRUE(Errored("Invalid Coordinates in LAYERGET: Layer=3 (x,y)=(1,2)")) << console;
  EXPECT_EQ(ExitStatus([&] { LayerGetAtNode(210, 9, 9, v, status); }), 1);
  EXPECT_EQ(status, 20);
  EXPECT_EQ(ExitStatus([&] { LayerSetLayerDataR8(202, 1, 2, 1, 0.0, status); }), 1);
  EXPECT_TRUE(Errored("Invalid Coordinates in LAYERSET: Layer=1 (x,y)=(1,2)"));
}

TEST_F(LayerTest, LayerNumberAndMissingStore) {
  int status = 0;
  double v = 2.5;
  // Reading or writing a layer value before any store exists stops the run with status 1100.
  EXPECT_EQ(ExitStatus([&] { LayerGetLayerDataR8(202, 3, 2, 1, v, status); }), 1);
  EXPECT_EQ(status, 1100);
  EXPECT_TRUE(Errored("Layers not initialised before LAYERGET & LayerGetLayerDataR8 #2: variable =202")) << console;
  EXPECT_EQ(ExitStatus([&] { LayerSetLayerDataR8(205, 3, 2, 1, v, status); }), 1);
  EXPECT_TRUE(Errored("Layers not initialised before LAYERSET & LayerSetLayerDataR8 #2: variable =205"));

  Build();
  console.clear();
  v = 2.5;
  // The incoming status 3 appears in the echoed arguments, so the echo shows what the caller
  // passed.
  status = 3;
  // Layer 0, or a layer above the node's count, stops the run with 1101 and zeroes v first.
  EXPECT_EQ(ExitStatus([&] { LayerGetLayerDataR8(202, 3, 2, 0, v, status); }), 1);
  EXPECT_EQ(status, 1101);
  EXPECT_EQ(v, 0.0);
  const auto lines = ConsoleLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], " 202 3 2 0 2.50000000000000 3");
  EXPECT_EQ(lines[1], " 1");
  EXPECT_EQ(lines[2], "  --- ERROR --- Invalid Layer No in LAYERGET: Layer= 0");
  EXPECT_EQ(ExitStatus([&] { LayerSetLayerDataR4(202, 3, 2, 2, 1.5f, status); }), 1);
  EXPECT_TRUE(ConsoleHas(" 202 3 2 2 1.500000 1101"));
  EXPECT_TRUE(Errored("Invalid Layer No in LAYERSET: Layer= 2"));
}

// Texts are exactly 30 characters: short ones are padded, long ones cut, and unknown codes,
// negative or positive, map to the generic text.
TEST(LayerStatusTextTest, ThirtyCharacterTexts) {
  EXPECT_EQ(LayerStatusText(0), rio::fixed("No error", 30));
  EXPECT_EQ(LayerStatusText(1002), "INIT must be called before INI");
  EXPECT_EQ(LayerStatusText(1101), rio::fixed("Invalid Layer No", 30));
  EXPECT_EQ(LayerStatusText(-1), rio::fixed("Generic unidentified error", 30));
  EXPECT_EQ(LayerStatusText(55), rio::fixed("Generic unidentified error", 30));
}

}  // namespace
}  // namespace landrix::testing
