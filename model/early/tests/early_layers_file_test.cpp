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
  // Reading the body ends the run with the one error about its line 5.
  void ExpectRefused(const std::string& line, const std::string& why) {
    LayerStartRun();
    console.clear();
    EXPECT_EQ(ExitStatus([&] { Read(line + "\n"); }), 1) << line;
    EXPECT_TRUE(ConsoleHas("  --- ERROR --- Line 5 of " + dir.file("layers.txt") + ", \"" + line +
                           "\", cannot be carried out: " + why))
        << console;
  }
};

TEST_F(EarlyLayerFileTest, FifteenCommandsEarlyTextsAndNoFlowCopy) {
  Read("ERODIBILITY REL 2 a.rgn\nLAYER EROSION RELATIVE 2 1 1\nLAYER DETACHMENT ABS 0.25\nLAYER DETACHMENT DEFAULT\n"
       "LAYER CAPPING 0.5\n");
  std::vector<std::string> expected = {" -- Reading Layer Data"};
  for (const char* l : {" found some erodibility commands", " 0.2500000", " 1.000000", " -- END of LAYER input"})
    expected.push_back(l);
  EXPECT_EQ(ConsoleLines(), expected);

  EXPECT_EQ(Bases(3, 2), (std::vector<double>{9.5, kNoBase}));
  EXPECT_EQ(Get(202, 3, 2, 1), 2.0 * double(0.0002f));
  // The flow array is not filled from the stacks at the end of the file.
  EXPECT_EQ(Flow(3, 2)[slot::b1], double(0.0002f));
}

// The commands past the fifteenth and a negative erodibility are lines this build cannot
// carry out: each ends the run.
TEST_F(EarlyLayerFileTest, LinesThisBuildCannotCarryOutEndTheRun) {
  const std::string commands =
      " (EROSION, ERODIBILITY, RUNOFF, ANGLE_OF_REPOSE, CREEP, REGION_MASK, REGION_ACTIVE, CAPPING, Z, BILINEAR, "
      "BILINEAR_CLAMPED, DEM, THICKNESS, DETACHMENT, REGION_CLIP)";
  ExpectRefused("LAYER TRACER_1 0.5", "TRACER_1 is no LAYER command" + commands);
  ExpectRefused("LAYER NUMBER_TRACERS 1", "NUMBER_TRACERS is no LAYER command" + commands);
  ExpectRefused("LAYER NUMBER 2", "NUMBER is no LAYER command" + commands);
  const std::string range = " command is missing, unreadable or out of range";
  ExpectRefused("LAYER ERODIBILITY ABSOLUTE -0.001", "a mode, value or name of its LAYER ERODIBILITY" + range);
  ExpectRefused("LAYER EROSION RELATIVE -1 2 2", "a mode, value or name of its LAYER EROSION" + range);
  // As in the current build: a clip that selects no node and a negative thickness.
  ExpectRefused("LAYER REGION_CLIP 4 2 2 3",
                "its window ends (i2 = 2) before it starts (i1 = 4), so it would select no node; the line reads i1 i2 "
                "j1 j2");
  ExpectRefused("LAYER CAPPING -0.3", "its thickness, -0.3, is negative: a layer is 0 or more thick");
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
