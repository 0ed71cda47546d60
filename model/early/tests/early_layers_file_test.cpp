#include "early_layers_fixture.h"

namespace landrix::testing {
namespace {

class EarlyLayerFileTest : public EarlyLayerTest {
 protected:
  EarlyLayerFileTest() {
    int status = 0;
    LAYER_INIT(status);
  }
  // Writes a LAYER file (header and three ignored lines, then the body) and reads it.
  void Read(const std::string& body) {
    const std::string path = dir.write("layers.txt", "LANDRIX layer model\n\n\n\n" + body);
    params.name(pn::Layers) = rio::fixed(path, 80);
    LayerModelFileReader(params, Z, window);
  }
  std::vector<std::string> Unknown(const std::string& line) const {
    return {"  --- WARNING --- Unknown option #1 in file " + dir.file("layers.txt"), "  --- WARNING --- " + line,
            "  --- WARNING --- Attempting recovery"};
  }
};

TEST_F(EarlyLayerFileTest, FifteenCommandsEarlyTextsAndNoFlowCopy) {
  Read("LAYER TRACER_1 0.5\nLAYER NUMBER_TRACERS 1\nLAYER NUMBER 2\nERODIBILITY REL 2 a.rgn\n"
       "LAYER EROSION RELATIVE 2 1 1\nLAYER DETACHMENT ABS 0.25\nLAYER DETACHMENT DEFAULT\nLAYER CAPPING 0.5\n");
  std::vector<std::string> expected = {" -- Reading Layer Data"};
  for (const char* line : {"LAYER TRACER_1 0.5", "LAYER NUMBER_TRACERS 1", "LAYER NUMBER 2"})
    for (const std::string& l : Unknown(line)) expected.push_back(l);
  for (const char* l : {" found some erodibility commands", " 0.2500000", " 1.000000", " -- END of LAYER input"})
    expected.push_back(l);
  EXPECT_EQ(ConsoleLines(), expected);

  EXPECT_EQ(Bases(3, 2), (std::vector<double>{9.5, kNoBase}));
  EXPECT_EQ(Get(202, 3, 2, 1), 2.0 * double(0.0002f));
  // The flow array is not filled from the stacks at the end of the file.
  EXPECT_EQ(Flow(3, 2)[slot::b1], double(0.0002f));
}

TEST_F(EarlyLayerFileTest, NegativeErodibilityIsRefused) {
  Read("LAYER ERODIBILITY ABSOLUTE -0.001\nLAYER EROSION RELATIVE -1 2 2\nLAYER CAPPING 0.5\n");
  EXPECT_EQ(testkit::Occurrences(console, "Unknown option #1 in file "), 2) << console;
  EXPECT_EQ(Get(202, 3, 2, 1), double(0.0002f));
  EXPECT_EQ(Get(203, 3, 2, 1), 0.5);   // the refused line changes none of its values
  EXPECT_TRUE(ConsoleHas("  --- WARNING --- LAYER EROSION RELATIVE -1 2 2")) << console;
}

class EarlyLayerOutputTest : public EarlyLayerTest {
 protected:
  EarlyLayerOutputTest() {
    Build();
    params.r(pn::GridXY) = 10.0;
    params.r(pn::East) = 100.5;
    params.r(pn::North) = 200.25;
    SetStack(3, 2, {{9.5, 0.0002}, {kNoBase, 0.0001}});
    LayerAt(Stack(3, 2), 1)[slot::detach] = 0.5;
  }
  std::string Write() {
    std::string name = rio::fixed(dir.file("run-100"), 80);
    LayerOutputFile(name, Z, {3, 3, 2, 2}, params);
    return testkit::ReadFile(dir.file("run-100.layers"));
  }
};

TEST_F(EarlyLayerOutputTest, TableByteForByte) {
  EXPECT_EQ(Write(),
            "LANDRIX LAYERS 8.30\n"
            " 3 3 2 2\n"
            " 10.0000000000000 100.500000000000 200.250000000000\n"
            " 2\n"
            " z b1\n"
            " 3 2 2 10.0000000000000\n"
            "   0.950000E+01    0.200000E-03 \n"
            "  -0.999999E+06    0.100000E-03 \n");

  LayerState().DetachmentOn = true;
  const auto lines = testkit::SplitLines(Write());
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[3], " 3");
  EXPECT_EQ(lines[4], " z b1 detach");
  EXPECT_EQ(lines[6], "   0.950000E+01    0.200000E-03    0.500000E+00 ");
}

}  // namespace
}  // namespace landrix::testing
