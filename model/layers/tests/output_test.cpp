/*
 * Tests the layer output routines: LayerOutputFile writes the stacks of a sub-window as a text
 * table to the run name with ".layers" added, and LayerDump writes elevations, flow records and
 * stacks to a dump file. The fixture builds the store, sets grid spacing and origin, gives (3, 2)
 * a two-layer stack and empties (2, 2), and Write() returns the file's text for window {2, 3, 2,
 * 2}. Each check compares exact characters, so any change to a number format or column order in
 * the writer must be matched here.
 */
#include <fstream>

#include "layer_fixture.h"
#include "message_state.h"

namespace landrix::testing {
namespace {

class LayerOutputTest : public LayerTest {
 protected:
  LayerOutputTest() {
    Build();
    params.r(pn::GridXY) = 10.0;
    params.r(pn::East) = 100.5;
    params.r(pn::North) = 200.25;
    // Each pair is a layer's base and b1 value; the bottom layer's kNoBase base is written as
    // -0.999999E+06 in the table.
    SetStack(3, 2, {{9.5, 0.0002}, {kNoBase, 0.0001}});
    Stack(2, 2).clear();   // erosion removed every layer
  }
  std::string Write() {
    // rio::fixed pads the name to 80 characters; LayerOutputFile rewrites it to the padded path it
    // wrote, which TableByteForByte checks.
    name = rio::fixed(dir.file("run-100"), 80);
    LayerOutputFile(name, Z, {2, 3, 2, 2}, params);
    return testkit::ReadFile(dir.file("run-100.layers"));
  }
  std::string name;
};

TEST_F(LayerOutputTest, TableByteForByte) {
  // Expected lines: a header, the window, spacing and origin, the column count and names, then for
  // each node a row of i, j, layer count and its Z value, followed by one line per layer with each
  // value in a 16-character field and a trailing space.
  EXPECT_EQ(Write(),
            "LANDRIX LAYERS 8.32\n"
            " 2 3 2 2\n"
            " 10.0000000000000 100.500000000000 200.250000000000\n"
            " 2\n"
            " z b1\n"
            " 2 2 0 10.0000000000000\n"
            " 3 2 2 10.0000000000000\n"
            "    0.950000E+01    0.200000E-03 \n"
            "   -0.999999E+06    0.100000E-03 \n");
  EXPECT_EQ(name, rio::fixed(dir.file("run-100.layers"), 80));
  EXPECT_TRUE(ConsoleHas(" LAYER data file " + dir.file("run-100.layers") + " output")) << console;
}

TEST_F(LayerOutputTest, DetachmentAndTracerColumns) {
  // With detachment on and one tracer, the column count goes from 2 to 4, and each layer line adds
  // detach and then tracer_1 after the two base columns.
  LayerState().DetachmentOn = true;
  LayerState().NumberTracers = 1;
  LayerAt(Stack(3, 2), 1)[slot::tracer1] = 0.25;
  LayerAt(Stack(3, 2), 1)[slot::detach] = 0.5;
  const auto lines = testkit::SplitLines(Write());
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[3], " 4");
  EXPECT_EQ(lines[4], " z b1 detach tracer_1");
  EXPECT_EQ(lines[7], "    0.950000E+01    0.200000E-03    0.500000E+00    0.250000E+00 ");

  // Six tracers exceed the five headers the writer can name, so it warns, names and counts only
  // eight columns, yet each layer line still carries nine values.
  LayerState().NumberTracers = 6;
  const auto wide = testkit::SplitLines(Write());
  EXPECT_TRUE(Warned("Can only output headers for 5 tracers"));
  EXPECT_EQ(wide[3], " 8");
  EXPECT_EQ(wide[4], " z b1 detach tracer_1 tracer_2 tracer_3 tracer_4 tracer_5");
  EXPECT_EQ(wide[7].size(), 1u + 9u * 16u);   // every tracer carried, the missing ones as zero
}

TEST_F(LayerOutputTest, NothingWithLayersOffAndAFailedOpenReported) {
  int status = 0;
  // Option 2 switches layer mode; with it off no file is made and the name keeps its value.
  LayerSetMode(2, false, status);
  name = rio::fixed(dir.file("run-100"), 80);
  LayerOutputFile(name, Z, window, params);
  EXPECT_EQ(name, rio::fixed(dir.file("run-100"), 80));
  EXPECT_FALSE(rio::file_exists(dir.file("run-100.layers")));

  // With the mode back on, a path in a missing folder reports the padded ".layers" name as an
  // error.
  LayerSetMode(2, true, status);
  name = dir.file("no/such/folder/run");
  LayerOutputFile(name, Z, window, params);
  EXPECT_TRUE(Errored(rio::fixed(dir.file("no/such/folder/run.layers"), 80) + " cannot be opened")) << console;
  // A run that could not write an output ends with status 1.
  EXPECT_TRUE(support::Messaging().logWriteFailed);
}

// The dump starts with the label, then Elevations lines of i, j and value, then Flow lines, then
// each stack as an "i j count" line followed by its layers; node (3, 2)'s block must appear
// exactly once.
TEST_F(LayerOutputTest, DumpListsElevationsFlowAndLayers) {
  LayerDumpFile() = dir.file("dump.txt");
  grid::Grid<double> z(2, 1);
  z.fill(1.5);
  LayerDump(2, 1, &z, "stage 1");
  const auto lines = testkit::ReadLines(dir.file("dump.txt"));
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], " LayerDump @stage 1");
  EXPECT_EQ(lines[1], " Elevations");
  EXPECT_EQ(lines[2], " 1 1 1.50000000000000");
  EXPECT_EQ(lines[4], " Flow");
  EXPECT_EQ(lines[5], " 2 2 2.000000E-04");
  EXPECT_EQ(testkit::Occurrences(testkit::ReadFile(dir.file("dump.txt")), " 3 2 2\n 9.500000 2.000000E-04\n -999999.0 1.000000E-04\n"), 1);
}

}  // namespace
}  // namespace landrix::testing
