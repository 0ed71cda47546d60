/*
 * Checks how LANDRIX_MYEROSION sets the erodibility b1 and the exponent grids, and how
 * LANDRIX_MyCIFactor applies a channel region. The cases cover the channel-indicator ramp and its
 * cap, the random field with cover, stochastic channels, the eroded-depth mode, regional values
 * read once per run, the layer mode and undefined modes. The fixture sets b1 0.01, m1 1.5, n1 2.5
 * and full cover. Each Run passes a cleared DirChanged and expects the call to set it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "process_fixture.h"
#include "random.h"

namespace landrix::testing {
namespace {

class ErosionModelTest : public ProcessTest {
 protected:
  ErosionModelTest() {
    p.r(pn::b1) = 0.01;
    p.r(pn::m1) = 1.5;
    p.r(pn::n1) = 2.5;
    p.r(pn::Cover) = 1.0;
  }
  void Run(const LayerErodibility* layers = nullptr) {
    bool dirChanged = false;
    LANDRIX_MYEROSION(b1, g.Erode_m1, g.Erode_n1, g, zStart, flags, dirChanged, w, 0.0, p, layers);
    EXPECT_TRUE(dirChanged);
  }
  // Deterministic channels with the ramp of the edge cases.
  void Ramp(double factMax) {
    p.r(pn::OTime) = 0.2;
    p.r(pn::YHold) = 0.5;
    p.r(pn::FactMax) = factMax;
    g.Y(2, 2) = 0.4;
    g.Y(3, 2) = 0.55;
    g.Y(4, 2) = 0.7;
  }

  Grid<double> zStart{6, 5};
};

TEST_F(ErosionModelTest, DeterministicRampAndItsCap) {
  Ramp(10.0);
  Run();
  const double b = 0.01;
  EXPECT_EQ(b1(2, 2), b * 0.2);
  EXPECT_EQ(b1(3, 2), b * (0.2 + (1.0 - 0.2) * 10.0 * (0.55 - 0.5)));
  EXPECT_NEAR(b1(3, 2), b * 0.6, 1e-12);
  // The expectation takes Y = 0.7 as held at YHold + 0.1 (in float), giving 0.2 + 0.8·10·0.1 = 1
  // times b1.
  EXPECT_EQ(b1(4, 2), b * (0.2 + (1.0 - 0.2) * 10.0 * ((0.5 + double(0.1f)) - 0.5)));
  EXPECT_EQ(g.Erode_m1(3, 3), 1.5);
  EXPECT_EQ(g.Erode_n1(3, 3), 2.5);

  Ramp(0.5);
  Run();
  // With FactMax 0.5, the node well above the threshold gets 0.5 of b1, while the node below still
  // gets OTime.
  EXPECT_EQ(b1(4, 2), b * 0.5);
  EXPECT_EQ(b1(2, 2), b * 0.2);
}

TEST_F(ErosionModelTest, RandomFieldCoverAndInactiveNodes) {
  Ramp(10.0);
  p.i(pn::ModeRandom) = 1;
  p.r(pn::Cover) = 0.5;
  g.RanField.fill(3.0);
  g.Domain(5, 4) = 0;
  Run();
  // The ramp, the random field and the cover multiply: 0.01·0.2·3·0.5.
  EXPECT_EQ(b1(2, 2), 0.01 * 0.2 * 3.0 * 0.5);
  EXPECT_EQ(b1(5, 4), 0.01);   // the first call's uniform value, no factors
}

TEST_F(ErosionModelTest, StochasticChannelsTermAndFlatNodes) {
  flags.DeterministicChannels = false;
  p.r(pn::m5) = 2.0;
  p.r(pn::b5) = 0.5;
  p.r(pn::OneOverAt) = 8.0;
  p.r(pn::m3) = 0.5;
  p.r(pn::b3) = 2.0;
  p.r(pn::b3SDl) = 1.0;
  p.r(pn::OTime) = 0.25;
  p.r(pn::FactMax) = 7.0;
  g.s0.fill(0.04);
  g.Area.fill(4.0);
  g.s0(3, 2) = 0.0;
  g.Domain(4, 2) = 0;
  Run();
  // c = (0.5·8)^(−1/2) = 0.5.
  const double c = std::pow(0.5 * 8.0, -1.0 / 2.0);
  EXPECT_EQ(ErosionModule().tempA(2, 2), c * std::pow(4.0, -0.5) * 400.0);
  const double v = std::pow(0.04, -1.0 / 2.0) * ErosionModule().tempA(2, 2);
  // The factor runs from OTime toward 1 as the normal tail of (v − b3)/b3SDl grows.
  EXPECT_EQ(b1(2, 2), (0.25 + support::NormalTail((v - 2.0) / 1.0) * (1.0 - 0.25)) * 0.01);
  // Flat and inactive nodes both take FactMax·b1 = 7·0.01.
  EXPECT_EQ(b1(3, 2), 7.0 * 0.01);   // flat
  EXPECT_EQ(b1(4, 2), 7.0 * 0.01);   // inactive

  flags.UseDomain = false;
  Run();
  EXPECT_EQ(ErosionModule().tempA(2, 2) * 400.0, c * std::pow(4.0, -0.5) * 400.0);
}

TEST_F(ErosionModelTest, ModeOneReducesWithTheDepthEroded) {
  p.i(pn::ModeErode) = 1;
  p.r(pn::OTime) = 1.0;
  g.Y.fill(1.0);
  Name(pn::Erosion, ModelFile("depth.txt", {"0.5", "1.0"}));
  zStart.fill(10.0);
  g.Z.fill(10.0);
  // (2,2) lies 2 below its start height and (3,2) lies 1 above it.
  g.Z(2, 2) = 8.0;
  g.Z(3, 2) = 11.0;
  Run();
  // The eroded node gets half of b1, while the raised one keeps b1 whole.
  EXPECT_EQ(b1(2, 2), 0.01 / 2.0);
  EXPECT_EQ(b1(3, 2), 0.01);
  EXPECT_EQ(ErosionModule().c2, 1.0);

  // The coefficients are read once per run.
  Name(pn::Erosion, Path("missing.txt"));
  // The missing file is not opened again within the run. Only after the reset does the read fail
  // and end the run.
  Run();
  ResetErosionFirstCallFlags();
  EXPECT_TRUE(EndsWith([&] { Run(); }, "  --- ERROR --- Error opening erosion file " + Path("missing.txt") +
                                           "; ModeErode = 1 (model file -1, Erosion) asks for this file: the run "
                                           "cannot be carried out without it"));
}

TEST_F(ErosionModelTest, RegionalErodibilityIsFrozenForTheRun) {
  p.i(pn::ModeErode) = 2;
  Ramp(10.0);
  Name(pn::Erosion, ModelFile("ero.txt", {"EROSION ABSOLUTE 5 6 7 " + NodeRegion("a.rgn", 3, 3),
                                          "ERODIBILITY REL 2.0 " + NodeRegion("b.rgn", 2, 2)}));
  Run();
  // The relative factor 2.0 multiplies the ramped value at (2,2), which is 0.01·0.2.
  EXPECT_EQ(b1(2, 2), 2.0 * (0.01 * 0.2));
  EXPECT_EQ(b1(3, 3), 0.01 * 0.2);   // EROSION lines are not this mode's
  // Changing Y and OTime after the first call changes no b1. Both the regional node and the ramped
  // (4,2) keep their first-call values.
  g.Y.fill(0.0);
  p.r(pn::OTime) = 0.9;
  Run();
  EXPECT_EQ(b1(2, 2), 2.0 * (0.01 * 0.2));
  EXPECT_EQ(b1(4, 2), 0.01 * (0.2 + (1.0 - 0.2) * 10.0 * ((0.5 + double(0.1f)) - 0.5)));
}

// Outside mode 3 no exponent grid is made; mode 3 makes the ones it needs.
TEST_F(ErosionModelTest, ExponentGridsAreMadeOnlyByRegion) {
  g.Erode_m1.release();
  g.Erode_n1.release();
  // Mode 0 leaves the released exponent grids unallocated.
  Run();
  EXPECT_FALSE(g.Erode_m1.allocated());
  EXPECT_FALSE(g.Erode_n1.allocated());

  ResetErosionFirstCallFlags();
  p.i(pn::ModeErode) = 3;
  Name(pn::Erosion, ModelFile("ero.txt", {"EROSION ABSOLUTE 5 6 7 " + NodeRegion("a.rgn", 3, 3)}));
  Run();
  // The region node takes the file's m1 and n1, while the other nodes keep the parameter values.
  EXPECT_EQ(g.Erode_m1(3, 3), 6.0);
  EXPECT_EQ(g.Erode_n1(3, 3), 7.0);
  EXPECT_EQ(g.Erode_m1(2, 2), 1.5);
  EXPECT_EQ(g.Erode_n1(2, 2), 2.5);
}

TEST_F(ErosionModelTest, RegionalErosionSetsAllThree) {
  p.i(pn::ModeErode) = 3;
  Name(pn::Erosion, ModelFile("ero.txt", {"EROSION ABSOLUTE 5 6 7 " + NodeRegion("a.rgn", 3, 3),
                                          "ERODIBILITY ABS 9 " + NodeRegion("b.rgn", 3, 3)}));
  Run();
  // The later ERODIBILITY line replaces the EROSION line's b1 of 5 at the same node, while m1 and
  // n1 keep 6 and 7.
  EXPECT_EQ(b1(3, 3), 9.0);
  EXPECT_EQ(g.Erode_m1(3, 3), 6.0);
  EXPECT_EQ(g.Erode_n1(3, 3), 7.0);
  EXPECT_EQ(g.Erode_m1(2, 2), 1.5);

  // A second run finds its grids again and reads the file again.
  ResetErosionFirstCallFlags();
  Run();
  EXPECT_EQ(b1(3, 3), 9.0);
}

class TestLayers : public LayerErodibility {
 public:
  // Each value encodes the node, positive for the surface layer and negative for the flow layer,
  // so a result shows which layer was read at which node.
  double SurfaceLayerB1(int i, int j) const override { return 100.0 * i + j; }
  double FlowLayerB1(int i, int j) const override { return -(100.0 * i + j); }
};

TEST_F(ErosionModelTest, LayerModeTakesTheSurfaceLayerThenTheFlowLayer) {
  const TestLayers layers;
  p.i(pn::ModeErode) = 24;
  Run(&layers);
  // The first call takes the surface layer at (3,2), 100·3 + 2, and the next call takes the flow
  // layer.
  EXPECT_EQ(b1(3, 2), 302.0);
  EXPECT_EQ(g.Erode_m1(3, 2), 1.5);
  Run(&layers);
  EXPECT_EQ(b1(3, 2), -302.0);
}

TEST_F(ErosionModelTest, ModeChanelFiveKeepsTheFirstCallsGrids) {
  p.i(pn::ModeChanel) = 5;
  Ramp(10.0);
  Run();
  // Under ModeChanel 5 the first call gives the uniform b1 without the ramp. Later calls write
  // neither b1 nor Erode_m1.
  EXPECT_EQ(b1(2, 2), 0.01);
  b1.fill(-1.0);
  g.Erode_m1.fill(-1.0);
  Run();
  EXPECT_EQ(b1(2, 2), -1.0);
  EXPECT_EQ(g.Erode_m1(2, 2), -1.0);
}

TEST_F(ErosionModelTest, UndefinedModes) {
  p.i(pn::ModeErode) = 25;
  EXPECT_TRUE(EndsWith([&] { Run(); }, "  --- ERROR --- ModeErode = 25 is not defined"));
  p.i(pn::ModeErode) = -1;
  EXPECT_TRUE(EndsWith([&] { Run(); }, "  --- ERROR --- Internal error 1 MYUSERFACTOR = -1"));
}

TEST_F(ErosionModelTest, ChannelInitiationFactorByRegion) {
  p.i(pn::ModeChanel) = 3;
  p.r(pn::m5) = 3.0;
  Name(pn::Channel, ModelFile("chan.txt", {"CHANNEL ABSOLUTE 1 2 3 " + NodeRegion("a.rgn", 2, 2)}));
  Grid<double> f(6, 5), gg(6, 5);
  f.fill(4.0);
  gg.fill(2.0);
  bool first = false;
  // f is raised to 0.5, and gg to (m5 − 1)·0.5. m5 comes from the region at (2,2), where it is 2,
  // and from the parameter elsewhere, where it is 3. The call also sets first.
  LANDRIX_MyCIFactor(f, 0.5, true, g.Domain, first, gg, 6, 5, w, p);
  EXPECT_TRUE(first);
  EXPECT_EQ(f(2, 2), std::pow(4.0, 0.5) * std::pow(2.0, (2.0 - 1.0) * 0.5));
  EXPECT_EQ(f(3, 2), std::pow(4.0, 0.5) * std::pow(2.0, (3.0 - 1.0) * 0.5));
  EXPECT_TRUE(ConsoleHas("      Input Absolute Runoff Region " + Path("a.rgn")));

  p.i(pn::ModeChanel) = 4;
  EXPECT_TRUE(EndsWith([&] { LANDRIX_MyCIFactor(f, 0.5, true, g.Domain, first, gg, 6, 5, w, p); },
                       "  --- ERROR ---  ModeChannel = 4 is not yet implemented"));
}

}  // namespace
}  // namespace landrix::testing
