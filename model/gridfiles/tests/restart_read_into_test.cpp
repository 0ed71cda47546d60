/*
 * Checks ReadRestartInto, which loads a restart body into node grids the caller supplies. The
 * model's parameter block is left unchanged. The fixed points and window are set unless the
 * boundary-file flag is on. Version 6 text gets zero depths.
 */
#include <gtest/gtest.h>

#include "restart_into.h"
#include "restart_read_support.h"

namespace landrix {
namespace {

using testing::NumberedNodes;
using testing::Rst2Text;
using testing::TestGrids;

class ReadInto : public testing::RestartTest {
 protected:
  void SetUp() override {
    RestartTest::SetUp();
    // A 2 x 2 file whose reals differ from the defaults, so a test can tell the file's block from
    // the model's; its one fixed point (2, 2) is what replaces the four seeded below.
    rst.params = Rst2Text::Sized(DefaultParameters(), 2, 2);
    rst.params.r(pn::b1) = 9.0;
    rst.params.r(pn::GridXY) = 10.0;
    rst.params.name(-1) = rio::fixed("file.erosion", 80);
    rst.points = {{2, 2}};
    rst.nodes = NumberedNodes(4);
    rst.nodes[0] = " 0.5 0.1 0 12 300 3 -1 -2";
    fixed.NFixed = 4;
    fixed.FixedI[0] = 9;
  }
  Rst2Text rst;
  FixedPoints fixed;
  std::string path = Path("start.rst2");
};

TEST_F(ReadInto, LeavesTheParameterBlockAsTheHeaderReaderLeftIt) {
  rst.header = " LANDRIX 8.10";
  rst.Write(path);
  ModelParameters().i(pn::Domain_X) = 7;
  const ParameterBlock before = ModelParameters();
  TestGrids grids(4, 3);
  Window w{3, 4, 5, 6};
  ReadRestartInto(grids.nodes(), path, fixed, false, false, w, false);
  EXPECT_EQ(ModelParameters(), before);
  // The window comes from the model's block, not from the file.
  EXPECT_EQ(w, (Window{1, 7, 1, 40}));
  EXPECT_EQ(fixed.NFixed, 1);
  EXPECT_EQ(fixed.FixedI[0], 2);
  // The file's own GridXY unscales the nodes.
  EXPECT_EQ(grids.g.s0(1, 1), 5.0);
  EXPECT_EQ(grids.g.Area(1, 1), 3.0);
  EXPECT_EQ(grids.g.Z(2, 2), 104.0);
  EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{"  -- Opening Input RST file body = " + path, "  -- Input V8 RST2 file",
                                              "  -- LANDRIX Input File Version      8.10"}));
}

TEST_F(ReadInto, WithABoundaryFileThePointsAndWindowAreLeftAlone) {
  rst.Write(path);
  TestGrids grids(3, 3);
  Window w{3, 4, 5, 6};
  ReadRestartInto(grids.nodes(), path, fixed, false, false, w, true);
  EXPECT_EQ(w, (Window{3, 4, 5, 6}));
  EXPECT_EQ(fixed.NFixed, 4);
  EXPECT_EQ(fixed.FixedI[0], 9);
  EXPECT_EQ(grids.g.Z(1, 2), 103.0);

  // A bad header with IOStop off returns before the body, window untouched.
  SetIOStop(1, 0);
  testing::WriteFile(path, " VORNIC 8.33\n");
  ReadRestartInto(grids.nodes(), path, fixed, false, false, w, true);
  EXPECT_EQ(w, (Window{3, 4, 5, 6}));
  // Without the boundary flag the same refused header still sets the window, here to {1, 1, 1, 1}.
  ReadRestartInto(grids.nodes(), path, fixed, false, false, w, false);
  EXPECT_EQ(w, (Window{1, 1, 1, 1}));
}

TEST_F(ReadInto, Version6TextZeroesTheDepthGridsAndReversalApplies) {
  rst.header = " LANDRIX 6.20";
  rst.layout = Rst2Text::Layout::V6;
  rst.nameLines = 0;
  rst.nodes = NumberedNodes(4, 6);
  rst.Write(path);
  TestGrids grids(3, 3);
  Window w;
  // With the fourth argument true the columns of each row are mirrored: node 1 lands at (2, 1) and
  // node 4 at (1, 2).
  ReadRestartInto(grids.nodes(), path, fixed, true, false, w, false);
  // Every cell is zeroed, even those outside the 2 x 2 file where TestGrids left -99.
  for (double v : grids.g.cDepth) EXPECT_EQ(v, 0.0);
  for (double v : grids.g.SoilDepth) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(grids.g.Z(2, 1), 101.0);
  EXPECT_EQ(grids.g.Z(1, 2), 104.0);
  EXPECT_EQ(ModelParameters(), DefaultParameters());
  EXPECT_TRUE(ConsoleHas("  -- Input V6 RST2 file"));
}

}  // namespace
}  // namespace landrix
