#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "area_fixture.h"
#include "holders.h"

namespace landrix {
namespace {

using testing::AreaModel;

// The donor-count walk exactly as its steps read, over plain arrays of the window:
// counts, sources in row order, then each source's path in list order. link(from, to)
// takes grid coordinates.
template <class Dir, class Link>
void ReferenceWalk(const Dir& dir, const Grid<std::int32_t>& domain, bool useDomain, const Window& w, Link link) {
  const int width = w.i2 - w.i1 + 1, n = width * (w.j2 - w.j1 + 1);
  std::vector<int> down(n, -1), count(n, 0), sources;
  for (int p = 0; p < n; ++p) {
    const int i = w.i1 + p % width, j = w.j1 + p / width, d = dir(i, j);
    if (d < 1 || d > kMaxDirectionCode || (CodeOffsetI[d] == 0 && CodeOffsetJ[d] == 0)) continue;
    const int di = i + CodeOffsetI[d], dj = j + CodeOffsetJ[d];
    if (di >= w.i1 && di <= w.i2 && dj >= w.j1 && dj <= w.j2) down[p] = (di - w.i1) + (dj - w.j1) * width;
  }
  const auto active = [&](int p) { return !useDomain || Active(domain(w.i1 + p % width, w.j1 + p / width)); };
  for (int p = 0; p < n; ++p)
    if (active(p) && down[p] >= 0) ++count[down[p]];
  for (int p = 0; p < n; ++p)
    if (active(p) && count[p] == 0) sources.push_back(p);
  for (int cur : sources) {
    while (down[cur] >= 0) {
      const int d = down[cur];
      link(w.i1 + cur % width, w.j1 + cur / width, w.i1 + d % width, w.j1 + d / width);
      if (count[d] != 1) {
        --count[d];
        break;
      }
      cur = d;
    }
  }
}

template <class A, class B>
void ExpectSameBits(const A& got, const B& expected, const Window& w, const char* what) {
  for (int j = w.j1 - 1; j <= w.j2 + 1; ++j)
    for (int i = w.i1 - 1; i <= w.i2 + 1; ++i)
      if (got.contains(i, j)) {
        ASSERT_EQ(std::memcmp(&got(i, j), &expected(i, j), sizeof(double)), 0)
            << what << " at " << i << "," << j << ": " << got(i, j) << " vs " << expected(i, j);
      }
}

TEST(AreaDonorWalk, SumsFormedInTheOrderOfTheSteps) {
  // Steepest-descent paths over the whole window, a domain with holes the paths run
  // through, and fractional inflow (twice at one node, once on the ghost ring) and
  // quantities: any change in the order of arrival shows in the last bits.
  AreaModel m(61, 43);
  m.roughDirections(0, false);
  std::uint32_t h = 7;
  for (int j = m.w.j1; j <= m.w.j2; ++j)
    for (int i = m.w.i1; i <= m.w.i2; ++i) {
      h = h * 1664525u + 1013904223u;
      if ((h >> 16) % 7 == 0) m.g.Domain(i, j) = 0;
    }
  m.inflow.InflowCount = 40;
  for (int q = 0; q < 40; ++q) {
    m.inflow.InflowNodes[q] = {2 + (q * 17) % 60, 1 + (q * 11) % 42};
    m.inflow.InflowValues[q] = {0.1 * (q + 1) + 1e-7 * q, 0.0};
  }
  m.inflow.InflowNodes[39] = m.inflow.InflowNodes[5];

  for (const bool useDomain : {true, false}) {
    Grid<double> expected = m.g.Area;
    for (int j = m.w.j1; j <= m.w.j2; ++j)
      for (int i = m.w.i1; i <= m.w.i2; ++i) expected(i, j) = 1.0;
    for (int q = 0; q < m.inflow.InflowCount; ++q)
      expected(m.inflow.InflowNodes[q][0], m.inflow.InflowNodes[q][1]) += m.inflow.InflowValues[q][0];
    ReferenceWalk(m.g.Direct, m.g.Domain, useDomain, m.w,
                  [&](int i, int j, int di, int dj) { expected(di, dj) += expected(i, j); });
    Grid<double> area = m.g.Area;
    AreaByDonorCount(area, m.g.Direct, m.g.Domain, useDomain, m.w, m.inflow);
    ExpectSameBits(area, expected, m.w, "area");

    // The same on holders of other bounds: area over the window widened by one node, the
    // directions over the window.
    support::DoubleHolder2D areaHolder;
    support::IntHolder2D dirs;
    int status = -1;
    support::AllocateHolder(areaHolder, m.w.i1 - 1, m.w.i2 + 1, m.w.j1 - 1, m.w.j2 + 1, status);
    support::AllocateHolder(dirs, m.w.i1, m.w.i2, m.w.j1, m.w.j2, status);
    for (int j = m.w.j1 - 1; j <= m.w.j2 + 1; ++j)
      for (int i = m.w.i1 - 1; i <= m.w.i2 + 1; ++i) areaHolder(i, j) = m.g.Area(i, j);
    for (int j = m.w.j1; j <= m.w.j2; ++j)
      for (int i = m.w.i1; i <= m.w.i2; ++i) dirs(i, j) = m.g.Direct(i, j);
    BedrockArea(areaHolder, dirs, m.g.Domain, useDomain, m.w, m.inflow);
    ExpectSameBits(areaHolder, expected, m.w, "bedrock");

    Grid<double> sum(m.g.nx, m.g.ny), links(m.g.nx, m.g.ny), out(m.g.nx, m.g.ny);
    sum.fill(1.0);
    ReferenceWalk(m.g.Direct, m.g.Domain, useDomain, m.w, [&](int i, int j, int di, int dj) {
      sum(di, dj) += m.g.Z(i, j);
      links(di, dj) += 1.0;
    });
    Grid<double> mean = out;
    for (int j = m.w.j1; j <= m.w.j2; ++j)
      for (int i = m.w.i1; i <= m.w.i2; ++i) mean(i, j) = links(i, j) > 0.0 ? sum(i, j) / links(i, j) : 0.0;
    AreaAnalysisLocal(out, m.g.Z, m.g.Direct, useDomain, m.g.Domain, m.w);
    ExpectSameBits(out, mean, m.w, "mean");
  }
  EXPECT_EQ(m.warnings(), 0);
}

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
  m.cycleInRow();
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
  m.cycleInRow();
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
