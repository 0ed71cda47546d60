/*
 * Writes a restart file with WriteRST2 from known grids, parameters and fixed points, resets
 * ModelParameters, and reads the file back with ReadRestart into separate grids. It then checks
 * what survives the trip. SetUp builds a 3 by 2 grid with values exact in the written digits.
 * Tests cover the narrow layout with a parameter scale, three-digit exponents, the wide layout
 * with physical scales, masked and fallback nodes, and the time in output names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "grid_output.h"
#include "output_test_fixture.h"
#include "restart_read.h"
#include "restart_write.h"

namespace landrix::testing {
namespace {

// Restart files written by the model must read back through the model's own reader.
class RoundTripTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    p = DefaultParameters();
    p.i(pn::Domain_X) = 3;
    p.i(pn::Domain_Y) = 2;
    p.i(pn::RunTime) = 2500;
    p.i(18) = -4;
    // Steps of 0.125 are exact in binary and in eight digits. For example, k = 21 gives -2.375.
    for (int k = 21; k <= 70; ++k) p.r(k) = 0.125 * (k - 40);   // exact in eight digits
    p.r(pn::GridXY) = 1.0;
    p.name(pn::Erosion) = rio::fixed("erosion model.txt", 80);
    p.name(pn::Others) = rio::fixed("others", 80);
    g = MakeGrids(3, 2);
    out = MakeGrids(3, 2);
    for (int j = 1; j <= 2; ++j) {
      for (int i = 1; i <= 3; ++i) {
        // cDepth -0.5 at i = 2 and SoilDepth -1 at j = 2 test the reader's clamping at 0.
        g.s0(i, j) = (i == 1 ? 0.0125 : i == 2 ? 0.025 : 0.0375);
        g.RanField(i, j) = 0.25 * j;
        g.Y(i, j) = i == j ? 1.0 : 0.0;
        g.Z(i, j) = 100.5 + i - 2.25 * j;
        g.Area(i, j) = 10.75 * i * j;
        g.Direct(i, j) = i + j;
        g.cDepth(i, j) = i == 2 ? -0.5 : 0.375;
        g.SoilDepth(i, j) = j == 2 ? -1.0 : 1.5;
      }
    }
    fixed.NFixed = 2;
    fixed.FixedI[0] = 3;
    fixed.FixedJ[0] = 1;
    fixed.FixedI[1] = 1;
    fixed.FixedJ[1] = 2;
  }
  void WriteAndRead(RestartWriteOptions options = {}) {
    const std::string name = Path("run-0000100.rst2");
    WriteRST2(g, name, fixed, p, options);
    // Resetting ModelParameters makes every checked parameter come from the file.
    ModelParameters() = DefaultParameters();
    Window window;
    ReadRestart(RestartGridsOf(out), name, back, false, false, window);
    EXPECT_EQ(window, (Window{1, 3, 1, 2}));
  }

  ParameterBlock p;
  ModelGrids g, out;
  FixedPoints fixed, back;
};

TEST_F(RoundTripTest, NarrowFileReadsBack) {
  // Real k comes back multiplied by scale[k - 21], so setting dZ's entry to 2.0 doubles dZ on the
  // trip.
  Program().scale[pn::dZ - 21] = 2.0;
  WriteAndRead();
  const ParameterBlock& r = ModelParameters();
  EXPECT_EQ(r.ints, p.ints);
  for (int k = 21; k <= 70; ++k) EXPECT_EQ(r.r(k), p.r(k) * Program().scale[static_cast<std::size_t>(k - 21)]) << k;
  EXPECT_EQ(r.names, p.names);
  EXPECT_EQ(back.NFixed, 2);
  EXPECT_EQ(back.FixedI[0], 3);
  EXPECT_EQ(back.FixedJ[1], 2);
  for (int j = 1; j <= 2; ++j) {
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(out.s0(i, j), g.s0(i, j));
      EXPECT_EQ(out.RanField(i, j), g.RanField(i, j));
      EXPECT_EQ(out.Y(i, j), g.Y(i, j));
      EXPECT_EQ(out.Z(i, j), g.Z(i, j));
      // Area is written as an integer, so 10.75 returns as 10.
      EXPECT_EQ(out.Area(i, j), std::trunc(g.Area(i, j)));   // the fraction is lost
      EXPECT_EQ(out.Direct(i, j), g.Direct(i, j));
      EXPECT_EQ(out.cDepth(i, j), std::max(g.cDepth(i, j), 0.0));
      EXPECT_EQ(out.SoilDepth(i, j), std::max(g.SoilDepth(i, j), 0.0));
    }
  }
}

// Exponents beyond two digits, such as e-103, must still read back exactly.
TEST_F(RoundTripTest, ThreeDigitExponentsReadBack) {
  g.s0(1, 1) = 2.625e-103;
  g.Z(2, 1) = -1.0e-150;
  g.cDepth(3, 1) = 3.5e-110;
  g.SoilDepth(1, 2) = 1.25e+120;
  p.r(70) = 2.5e-120;
  WriteAndRead();
  EXPECT_EQ(out.s0(1, 1), 2.625e-103);
  EXPECT_EQ(out.Z(2, 1), -1.0e-150);
  EXPECT_EQ(out.cDepth(3, 1), 3.5e-110);
  EXPECT_EQ(out.SoilDepth(1, 2), 1.25e+120);
  EXPECT_EQ(ModelParameters().r(70), 2.5e-120);
}

// With ModeErode 20, GridXY 10 and both program scales set, s0 and Area must come back within a
// few ULPs, as EXPECT_DOUBLE_EQ allows.
TEST_F(RoundTripTest, WideFileWithPhysicalScalesReadsBack) {
  p.i(pn::ModeErode) = 20;
  p.r(pn::GridXY) = 10.0;
  Program().areaScale = 100.0;
  Program().lengthScale = 0.1;
  WriteAndRead();
  for (int j = 1; j <= 2; ++j) {
    for (int i = 1; i <= 3; ++i) {
      EXPECT_DOUBLE_EQ(out.s0(i, j), g.s0(i, j)) << i << "," << j;
      EXPECT_DOUBLE_EQ(out.Area(i, j), g.Area(i, j)) << i << "," << j;
    }
  }
}

// A Domain of 0 at (2,1) is written as a masked node, so it reads back with Direct 5 and Z and
// Area 0. Values too large or negative for their narrow formats must still read back, apart from
// the slope clamp.
TEST_F(RoundTripTest, MaskedAndFallbackNodesReadBack) {
  g.Domain.fill(-1);
  g.Domain(2, 1) = 0;
  g.s0(3, 1) = -0.5;         // negative slope: no room in E9.4
  g.Y(1, 2) = 12.0;          // beyond F6.4
  g.Area(2, 2) = 2.5e11;     // beyond I10
  WriteAndRead({true, true, 8.33f});

  EXPECT_EQ(out.Direct(2, 1), 5);
  EXPECT_EQ(out.Z(2, 1), 0.0);
  EXPECT_EQ(out.Area(2, 1), 0.0);
  EXPECT_EQ(out.s0(3, 1), 0.0);   // the reader clamps slopes at 0
  EXPECT_EQ(out.Z(3, 1), g.Z(3, 1));
  EXPECT_EQ(out.Y(1, 2), 12.0);
  EXPECT_EQ(out.Area(2, 2), 2.5e11);
  EXPECT_EQ(out.Direct(3, 2), 5);
  EXPECT_EQ(out.Z(3, 2), g.Z(3, 2));
}

TEST_F(RoundTripTest, OutputNamesReadTheirTimeBack) {
  std::string name;
  // Time 1250 goes into the name as seven digits, "0001250", which ExtractTime parses back.
  MakeOutputName(name, "results/run", 11, 1250, ".rst2");
  int time = 0, length = 0;
  std::string text;
  ExtractTime(name, time, text, length);
  EXPECT_EQ(time, 1250);
  EXPECT_EQ(text, "0001250");
}

}  // namespace
}  // namespace landrix::testing
