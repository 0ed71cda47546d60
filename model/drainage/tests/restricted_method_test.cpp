// Restricted directions (ModeDir 2): steepest descent over the allowed neighbours.
#include <string>

#include "method_test_support.h"
#include "recordio.h"
#include "restricted.h"

namespace landrix::testing {
namespace {

// The single visited node (3, 3) of a 5 x 5 grid (kx = ky = 4); the file gives (3, 3) the
// flags under test and every other node all eight.
class RestrictedTest : public CentreNodeTest {
 protected:
  RestrictedTest() {
    params.i(pn::Domain_X) = 4;
    params.i(pn::Domain_Y) = 4;
  }

  void Allow(const std::string& centre) {
    std::string text = " LANDRIX DIRECTIONS\n LINE 1\n LINE 2\n LINE 3\n    4    4\n";
    for (int j = 1; j <= 4; ++j)
      for (int i = 1; i <= 4; ++i) text += (i == 3 && j == 3 ? centre : "11111111") + "\n";
    params.name(pn::Directions) = rio::fixed(dir.write("restricted.dir", text), 80);
    state.restrictedFirstCall = true;
  }

  DirectionOutput Run() {
    return RunMethod([&](const DirectionInput& in, DirectionOutput& out) { LANDRIX_DIRANAL2(in, params, out, state); });
  }
};

TEST_F(RestrictedTest, OnlyAllowedNeighboursTakePart) {
  struct Case {
    const char* flags;
    DirectionCode code;
    double slope;
    int pits;
  };
  s.Z(4, 3) = 9.0;   // east, 1.0 lower
  s.Z(2, 2) = 6.0;   // south-west, 4.0 lower (weighted 2.828)
  s.Z(3, 4) = 10.0;  // north, level
  const Case cases[] = {
      {"11111111", kDirSouthWest, 4.0 * kDiag, 0},
      {"10000000", kDirEast, 1.0, 0},
      {"1", kDirEast, 1.0, 0},
      {"00000100", kDirSouthWest, 4.0 * kDiag, 0},
      {"00100000", kDirNone, 0.0, 0},   // the only allowed lower-or-level neighbour is level
      {"01000000", kDirNone, 0.0, 1},   // the only allowed neighbour is higher
      {"00000000", kDirNone, 0.0, 1},
  };
  for (const Case& c : cases) {
    Allow(c.flags);
    s.Direct(3, 3) = kDirWest;
    const DirectionOutput out = Run();
    EXPECT_EQ(s.Direct(3, 3), c.code) << c.flags;
    EXPECT_EQ(s.s0(3, 3), c.slope) << c.flags;
    EXPECT_EQ(out.PitCount, c.pits) << c.flags;
    EXPECT_TRUE(out.DirChanged) << c.flags;
  }
}

TEST_F(RestrictedTest, ChannelNodeKeepsItsCodeUnlessTheReceiverIsAChannel) {
  Allow("11111111");
  s.Y(3, 3) = 0.5;
  s.Direct(3, 3) = kDirWest;
  s.Z(3, 2) = 2.0;    // far lower hillslope node: never taken by a channel node
  s.Z(4, 3) = 9.0;    // east at YHold exactly: may receive, yet is no channel node
  s.Y(4, 3) = 0.25;
  DirectionOutput out = Run();
  EXPECT_EQ(s.Direct(3, 3), kDirWest);
  EXPECT_EQ(s.s0(3, 3), 1.0);
  EXPECT_FALSE(out.DirChanged);

  s.Y(4, 3) = 0.3;
  out = Run();
  EXPECT_EQ(s.Direct(3, 3), kDirEast);
  EXPECT_TRUE(out.DirChanged);

  // A hillslope node changes freely.
  s.Y(3, 3) = 0.1;
  Run();
  EXPECT_EQ(s.Direct(3, 3), kDirSouth);
  EXPECT_EQ(s.s0(3, 3), 8.0);
}

TEST_F(RestrictedTest, FileIsReadOnceARun) {
  Allow("10000000");
  s.Z(4, 3) = 9.0;
  s.Z(3, 2) = 2.0;
  Run();
  EXPECT_EQ(s.Direct(3, 3), kDirEast);
  fs::remove(dir.path() / "restricted.dir");
  Run();   // the flags of the first call stay in force
  EXPECT_EQ(s.Direct(3, 3), kDirEast);
  state.ResetFirstCall();
  EXPECT_NE(ExitStatus([&] { Run(); }), -1);
  EXPECT_EQ(Occurrences(console, " --- ERROR --- Error opening the contour bank file "), 1);
  EXPECT_EQ(Occurrences(console, " (model file -4, Directions) asks for this file: the run cannot be carried out without it\n"),
            1);
}

TEST_F(RestrictedTest, DomainMasksNeighboursAndNodes) {
  Allow("11111111");
  s.Z(4, 3) = 9.0;
  s.Z(3, 2) = 2.0;
  s.Domain(3, 2) = 0;
  Run();
  EXPECT_EQ(s.Direct(3, 3), kDirEast);
  s.Domain(3, 3) = 0;
  s.Direct(3, 3) = 12;
  s.s0(3, 3) = -3.0;
  Run();
  EXPECT_EQ(s.Direct(3, 3), 12);
  EXPECT_EQ(s.s0(3, 3), -3.0);
}

}  // namespace
}  // namespace landrix::testing
