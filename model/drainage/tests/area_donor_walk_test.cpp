#include <gtest/gtest.h>

#include <cstdint>

#include "area_fixture.h"
#include "holders.h"

namespace landrix {
namespace {

using testing::AreaModel;

TEST(AreaDonorWalk, InflowPointsAddToTheirNodeAndTravelDownstream) {
  AreaModel m(8, 4);
  for (int i = 3; i <= 6; ++i) m.g.Direct(i, 2) = kDirWest;
  m.inflow.InflowCount = 3;
  m.inflow.InflowNodes[0] = {6, 2};
  m.inflow.InflowValues[0] = {2.5, 0.0};
  m.inflow.InflowNodes[1] = {4, 3};  // off the line
  m.inflow.InflowValues[1] = {0.25, 0.0};
  m.inflow.InflowNodes[2] = {1, 3};  // outside the window, inside the grid
  m.inflow.InflowValues[2] = {1.0, 0.0};
  m.donorCount();
  EXPECT_EQ(m.g.Area(6, 2), 3.5);
  EXPECT_EQ(m.g.Area(5, 2), 4.5);
  EXPECT_EQ(m.g.Area(2, 2), 7.5);
  EXPECT_EQ(m.g.Area(4, 3), 1.25);
  EXPECT_EQ(m.g.Area(1, 3), -6.0);
}

TEST(AreaDonorWalk, BranchesJoinOnceTheLastDonorArrives) {
  // Two arms join at (4, 3): one from the west, one from the north-east, then south-west.
  AreaModel m(8, 6);
  m.g.Direct(2, 3) = kDirEast;
  m.g.Direct(3, 3) = kDirEast;
  m.g.Direct(6, 5) = kDirSouthWest;
  m.g.Direct(5, 4) = kDirSouthWest;
  m.g.Direct(4, 3) = kDirSouthWest;
  m.donorCount();
  EXPECT_EQ(m.g.Area(4, 3), 5.0);
  EXPECT_EQ(m.g.Area(3, 2), 6.0);
  m.recursive();
  EXPECT_EQ(m.g.Area(3, 2), 6.0);
}

TEST(AreaDonorWalk, BedrockAreaWorksOnHoldersOverTheWindow) {
  AreaModel m(9, 5);
  support::DoubleHolder2D area;
  support::IntHolder2D dirs;
  int status = -1;
  support::AllocateHolder(area, m.w.i1, m.w.i2, m.w.j1, m.w.j2, status);
  ASSERT_EQ(status, 0);
  support::AllocateHolder(dirs, m.w.i1, m.w.i2, m.w.j1, m.w.j2, status);
  ASSERT_EQ(status, 0);
  dirs.fill(kDirNone);
  for (int j = 2; j <= 4; ++j) dirs(8, j) = kDirSouth;  // column i = 8 down to (8, 2)...
  dirs(8, 2) = kDirWest;                                 // ...then west along j = 2
  for (int i = 3; i <= 7; ++i) dirs(i, 2) = kDirWest;
  dirs(2, 2) = kDirSouth;  // points out of the window: no receiver
  BedrockArea(area, dirs, m.g.Domain, true, m.w, m.inflow);
  EXPECT_EQ(area(8, 4), 1.0);
  EXPECT_EQ(area(8, 2), 3.0);
  EXPECT_EQ(area(2, 2), 9.0);
  EXPECT_EQ(area(5, 4), 1.0);
}

TEST(AreaDonorWalk, LocalMeanOverDirectDonors) {
  AreaModel m(7, 5);
  Grid<double> quantity(m.g.nx, m.g.ny), out(m.g.nx, m.g.ny);
  out.fill(-3.0);
  quantity(2, 3) = 4.0;
  quantity(4, 3) = 6.0;
  quantity(3, 4) = 100.0;  // drains into (3, 3)'s donor, not into (3, 3)
  m.g.Direct(2, 3) = kDirEast;
  m.g.Direct(4, 3) = kDirWest;
  m.g.Direct(3, 4) = kDirSouthWest;
  m.g.Direct(3, 3) = kDirSouth;
  AreaAnalysisLocal(out, quantity, m.g.Direct, true, m.g.Domain, m.w);
  EXPECT_EQ(out(3, 3), 5.5);      // (1 + 4 + 6) / 2
  EXPECT_EQ(out(2, 3), 101.0);    // one donor: 1 + 100
  EXPECT_EQ(out(3, 2), 1.0 + quantity(3, 3));
  EXPECT_EQ(out(5, 4), 0.0);      // no donors
  EXPECT_EQ(out(1, 3), -3.0);     // outside the window
}

TEST(AreaDonorWalk, CycleOfActiveNodesIsReportedAndLeftWaiting) {
  AreaModel m(7, 4);
  m.g.Direct(2, 2) = kDirEast;
  m.g.Direct(3, 2) = kDirEast;
  m.g.Direct(4, 2) = kDirWest;
  m.donorCount();
  EXPECT_EQ(m.g.Area(3, 2), 2.0);
  EXPECT_EQ(m.g.Area(4, 2), 1.0);
  EXPECT_EQ(m.warnings(), 1);
  EXPECT_NE(m.console.find("no area passed on from node I=3 J=2"), std::string::npos) << m.console;
}

TEST(AreaDonorWalk, CycleThroughAnInactiveNodeEndsTheWalk) {
  // (3, 2) and the inactive (4, 2) point at each other; a walk entering from (2, 2) would go
  // round for ever without the guard.
  AreaModel m(7, 4);
  m.g.Direct(2, 2) = kDirEast;
  m.g.Direct(3, 2) = kDirEast;
  m.g.Direct(4, 2) = kDirWest;
  m.g.Domain(4, 2) = 0;
  m.donorCount();
  EXPECT_EQ(m.g.Area(3, 2), 2.0);
  EXPECT_EQ(m.g.Area(4, 2), 3.0);
  EXPECT_EQ(m.warnings(), 1);

  Grid<double> out(m.g.nx, m.g.ny);
  AreaAnalysisLocal(out, m.g.Area, m.g.Direct, true, m.g.Domain, m.w);
  EXPECT_EQ(m.warnings(), 1);  // once per run
}

}  // namespace
}  // namespace landrix
