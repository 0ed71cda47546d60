#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "area_fixture.h"
#include "diranal.h"
#include "messages.h"

namespace landrix {
namespace {

using testing::AreaModel;

// A line of five nodes along j = 2, each draining west into the outlet at i = 2.
void WestLine(AreaModel& m) {
  for (int i = 3; i <= 6; ++i) m.g.Direct(i, 2) = kDirWest;
}

TEST(AreaAccumulation, StraightLineCountsNodesInEveryMode) {
  const std::function<void(AreaModel&)> modes[] = {
      [](AreaModel& m) { m.recursive(); },
      [](AreaModel& m) { m.weighted(); },
      [](AreaModel& m) { m.donorCount(); },
  };
  for (const auto& run : modes) {
    AreaModel m(8, 3);
    WestLine(m);
    run(m);
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(m.g.Area(i, 2), 7.0 - i) << i;
    EXPECT_EQ(m.g.Area(7, 2), 1.0);
    EXPECT_EQ(m.g.Area(1, 2), -7.0);  // outside the window: untouched
    EXPECT_EQ(m.warnings(), 0);
  }
}

TEST(AreaAccumulation, WeightedSplitSendsTheWeightToTheSecondReceiver) {
  // Nine nodes drain north into (3, 11), which holds area 10 and sends it north (D8) and
  // north-east (second receiver) with weight -0.3: the sign only tells the side.
  AreaModel m(6, 14);
  for (int j = 2; j <= 10; ++j) m.g.Direct(3, j) = kDirNorth;
  m.g.Direct(3, 11) = kDirNorth;
  m.g.DirectDinf(3, 11) = kDirNorthEast;
  m.g.DirWeights(3, 11) = -0.3;
  m.weighted();
  EXPECT_EQ(m.g.Area(3, 11), 10.0);
  EXPECT_DOUBLE_EQ(m.g.Area(3, 12) - 1.0, 7.0);
  EXPECT_DOUBLE_EQ(m.g.Area(4, 12) - 1.0, 3.0);
  EXPECT_EQ(m.g.Area(3, 12) + m.g.Area(4, 12), 12.0);

  // Mode 2 ignores the second receiver.
  m.recursive();
  EXPECT_EQ(m.g.Area(3, 12), 11.0);
  EXPECT_EQ(m.g.Area(4, 12), 1.0);
}

TEST(AreaAccumulation, DomainAndWindowDecideWhoIsVisitedAndWhoCounts) {
  AreaModel m(8, 5);
  // (4, 3) is outside the domain and drains into nothing: never visited, keeps its value.
  m.g.Domain(4, 3) = 0;
  m.g.Area(4, 3) = 42.0;
  // (6, 3) is outside the domain but drains into (5, 3): counted as a donor all the same.
  m.g.Domain(6, 3) = 0;
  m.g.Direct(6, 3) = kDirWest;
  // A ghost node outside the window pointing into it does not count.
  m.g.Direct(1, 2) = kDirEast;
  m.g.Direct(3, 1) = kDirNorth;
  for (const bool weighted : {false, true}) {
    if (weighted) m.weighted(); else m.recursive();
    EXPECT_EQ(m.g.Area(4, 3), 42.0);
    EXPECT_EQ(m.g.Area(6, 3), 1.0);
    EXPECT_EQ(m.g.Area(5, 3), 2.0);
    EXPECT_EQ(m.g.Area(2, 2), 1.0);
    EXPECT_EQ(m.g.Area(3, 2), 1.0);
  }
  // Without UseDomain every window node is visited.
  m.recursive(false);
  EXPECT_EQ(m.g.Area(4, 3), 1.0);
}

// The accumulation as the recursive definition states it, for comparison.
double ReferenceNode(const AreaModel& m, Grid<double>& area, Grid<std::int32_t>& done, int i, int j,
                     bool weighted) {
  double sum = 1.0;
  for (int k = 1; k <= 8; ++k) {
    const int ni = i + RingOffsetI[k], nj = j + RingOffsetJ[k];
    if (ni < m.w.i1 || ni > m.w.i2 || nj < m.w.j1 || nj > m.w.j2) continue;
    const double w = weighted ? std::fabs(m.g.DirWeights(ni, nj)) : 0.0;
    const bool d8 = m.g.Direct(ni, nj) == RingInflowCode[k];
    const bool second = weighted && !d8 && m.g.DirectDinf(ni, nj) == RingInflowCode[k];
    if (!d8 && !second) continue;
    if (!done(ni, nj)) ReferenceNode(m, area, done, ni, nj, weighted);
    if (!weighted) sum += area(ni, nj);
    else if (d8) sum += (1.0 - w) * area(ni, nj);
    else sum += w * area(ni, nj);
  }
  area(i, j) = sum;
  done(i, j) = 1;
  return sum;
}

TEST(AreaAccumulation, SumsAreBitIdenticalToTheRecursiveDefinition) {
  // A rough surface gives D-infinity weights of every size, so any change in the order of
  // the sums shows in the last bits. With a domain, directions are taken without it, so that
  // flow crosses the domain's edge both ways: nodes outside that drain (through others
  // outside) into it are visited, the rest keep their value. Surfaces falling either way
  // make the flow run against the window's row order and with it. On a noisy surface
  // whether a node is final when its row is reached follows no pattern.
  for (const int modeDir : {0, 7, 8})
    for (const bool masked : {false, true})
      for (const bool towardsFarCorner : {false, true})
        for (const bool noisy : {false, true}) {
          AreaModel m(41, 37);
          m.roughDirections(modeDir, !masked, towardsFarCorner, noisy);
          if (masked)
            for (int j = m.w.j1; j <= m.w.j2; ++j)
              for (int i = m.w.i1; i <= m.w.i2; ++i)
                if ((i >= 12 && i <= 30 && j >= 10 && j <= 25) || (i * 7 + j * 3) % 5 == 0 || j == m.w.j1)
                  m.g.Domain(i, j) = 0;

          const bool weighted = modeDir != 0;
          Grid<double> expected = m.g.Area;
          Grid<std::int32_t> done(m.g.nx, m.g.ny);
          for (int j = m.w.j1; j <= m.w.j2; ++j)
            for (int i = m.w.i1; i <= m.w.i2; ++i)
              if (!done(i, j) && Active(m.g.Domain(i, j))) ReferenceNode(m, expected, done, i, j, weighted);

          std::int32_t status = -1;
          AreaState().work.release();  // an earlier test's cycle may have left it
          AreaAnalysis(m.g, status, true, m.w, m.inflow, m.p);
          EXPECT_EQ(AreaState().AreaMode, weighted ? 3 : 2);
          EXPECT_FALSE(AreaState().work.allocated());  // no cycle: the depth-first fallback never ran
          for (int j = m.w.j1; j <= m.w.j2; ++j)
            for (int i = m.w.i1; i <= m.w.i2; ++i)
              ASSERT_EQ(std::memcmp(&m.g.Area(i, j), &expected(i, j), sizeof(double)), 0)
                  << modeDir << (masked ? " masked" : "") << (towardsFarCorner ? " far" : "")
                  << (noisy ? " noisy" : "") << " at " << i << "," << j << ": " << m.g.Area(i, j) << " vs "
                  << expected(i, j);
          if (masked) {
            int kept = 0, visited = 0;
            for (int j = m.w.j1; j <= m.w.j2; ++j)
              for (int i = m.w.i1; i <= m.w.i2; ++i)
                if (!Active(m.g.Domain(i, j))) ++(m.g.Area(i, j) == -7.0 ? kept : visited);
            EXPECT_GT(kept, 0);
            EXPECT_GT(visited, 0);
            continue;
          }
          if (!weighted) {
            // On steepest-descent directions the donor-count walk gives the same counts.
            m.donorCount();
            for (int j = m.w.j1; j <= m.w.j2; ++j)
              for (int i = m.w.i1; i <= m.w.i2; ++i) ASSERT_EQ(m.g.Area(i, j), expected(i, j)) << i << "," << j;
          }
        }
}

TEST(AreaAccumulation, LongChainsBackThroughFinishedRowsAreSummedInOnePass) {
  // Most nodes drain south, so rows are worked from the top down, and column i1 drains north
  // from the bottom row: its whole length becomes ready only once the last row is reached.
  // With `eastRow` the row above the last runs east, against the order of the row's work,
  // and the last row is worked by a list that outgrows the row. With `split` each column
  // node also sends a quarter north-east to a node that drains nowhere: the chain leaves
  // one more ready node behind at every step.
  for (const bool eastRow : {true, false}) {
    const bool split = !eastRow;
    AreaModel m(8, 90);
    const int i1 = m.w.i1, i2 = m.w.i2, j1 = m.w.j1, j2 = m.w.j2;
    for (int j = j1 + 1; j <= j2; ++j)
      for (int i = i1; i <= i2; ++i) m.g.Direct(i, j) = kDirSouth;
    for (int j = j1; j < j2; ++j) m.g.Direct(i1, j) = kDirNorth;
    m.g.Direct(i1, j2) = kDirNone;
    if (eastRow)
      for (int i = i1 + 1; i < i2; ++i) m.g.Direct(i, j1 + 1) = kDirEast;
    if (split)
      for (int j = j1; j < j2 - 1; ++j) {
        m.g.DirectDinf(i1, j) = kDirNorthEast;
        m.g.DirWeights(i1, j) = -0.25;
        m.g.Direct(i1 + 1, j + 1) = kDirNone;
      }

    Grid<double> expected = m.g.Area;
    Grid<std::int32_t> done(m.g.nx, m.g.ny);
    for (int j = j1; j <= j2; ++j)
      for (int i = i1; i <= i2; ++i)
        if (!done(i, j)) ReferenceNode(m, expected, done, i, j, true);
    AreaState() = AreaModuleState{};  // work lists start empty, so that they must grow
    m.weighted();
    EXPECT_FALSE(AreaState().work.allocated()) << eastRow;  // every node summed in one pass
    for (int j = j1; j <= j2; ++j)
      for (int i = i1; i <= i2; ++i)
        ASSERT_EQ(std::memcmp(&m.g.Area(i, j), &expected(i, j), sizeof(double)), 0)
            << eastRow << " at " << i << "," << j << ": " << m.g.Area(i, j) << " vs " << expected(i, j);
    if (eastRow) {
      EXPECT_EQ(m.g.Area(i1, j2), double(j2 - j1 + 1));  // the column's nodes
    }
  }
}

TEST(AreaAccumulation, ModeIsChosenOnceAtTheFirstCallOfARun) {
  struct Case {
    int modeDir, areaMode;
  } const cases[] = {{0, 2}, {2, 2}, {5, 2}, {6, 2}, {7, 3}, {8, 3}, {9, 2}};
  for (const Case& c : cases) {
    AreaModel m(5, 5);
    m.p.i(pn::ModeDir) = c.modeDir;
    std::int32_t status = -1;
    AreaAnalysis(m.g, status, true, m.w, m.inflow, m.p);
    EXPECT_EQ(AreaState().AreaMode, c.areaMode) << c.modeDir;
    EXPECT_EQ(status, 0);
    m.p.i(pn::ModeDir) = c.areaMode == 3 ? 0 : 7;  // a later change does not count
    AreaAnalysis(m.g, status, true, m.w, m.inflow, m.p);
    EXPECT_EQ(AreaState().AreaMode, c.areaMode) << c.modeDir;
    ResetAreaFirstCallFlags();  // the next run chooses again
    AreaAnalysis(m.g, status, true, m.w, m.inflow, m.p);
    EXPECT_EQ(AreaState().AreaMode, 5 - c.areaMode) << c.modeDir;
  }
}

// An inflow point's own area is 1 plus its inflow, carried downstream as its own: in every
// area mode, along the flow and in the depth-first accumulation that directions holding a
// cycle take.
TEST(AreaAccumulation, InflowAreaIsCarriedDownstreamInEveryMode) {
  for (const int areaMode : {1, 2, 3})
    for (const bool cycle : {false, true}) {
      AreaModel m(8, 4);
      WestLine(m);
      if (cycle) {  // a two-node cycle in the row above, apart from the line
        m.g.Direct(3, 3) = kDirEast;
        m.g.Direct(4, 3) = kDirWest;
      }
      AreaState().AreaMode = areaMode;
      m.inflow.InflowCount = 2;
      m.inflow.InflowNodes[0] = {5, 2};
      m.inflow.InflowValues[0] = {2.5, 9.0};
      m.inflow.InflowNodes[1] = {40, 2};  // outside the window: enters no area of it
      m.inflow.InflowValues[1] = {100.0, 1.0};
      std::int32_t status = 0;
      AreaAnalysis(m.g, status, true, m.w, m.inflow, m.p);
      const std::string at = "mode " + std::to_string(areaMode) + (cycle ? " with a cycle" : "");
      EXPECT_EQ(m.g.Area(6, 2), 1.0) << at;   // upstream of the point: unchanged
      EXPECT_EQ(m.g.Area(5, 2), 4.5) << at;   // 1 + 2.5 + its donor's 1
      for (int i = 2; i <= 4; ++i) EXPECT_EQ(m.g.Area(i, 2), 7.0 - i + 2.5) << at << " node " << i;
      m.inflow.InflowCount = 0;   // without points: the plain counts again
      AreaAnalysis(m.g, status, true, m.w, m.inflow, m.p);
      for (int i = 2; i <= 6; ++i) EXPECT_EQ(m.g.Area(i, 2), 7.0 - i) << at << " node " << i;
    }
}

TEST(AreaAccumulation, WeightedSplitCarriesTheInflowShareToEachReceiver) {
  // The column of WeightedSplitSendsTheWeightToTheSecondReceiver with 4.0 flowing in at its foot.
  for (const bool cycle : {false, true}) {
    AreaModel m(6, 14);
    for (int j = 2; j <= 10; ++j) m.g.Direct(3, j) = kDirNorth;
    m.g.Direct(3, 11) = kDirNorth;
    m.g.DirectDinf(3, 11) = kDirNorthEast;
    m.g.DirWeights(3, 11) = -0.3;
    if (cycle) {
      m.g.Direct(5, 3) = kDirNorth;
      m.g.Direct(5, 4) = kDirSouth;
    }
    AreaState().AreaMode = 3;
    m.inflow.InflowCount = 1;
    m.inflow.InflowNodes[0] = {3, 2};
    m.inflow.InflowValues[0] = {4.0, 1.0};
    std::int32_t status = 0;
    AreaAnalysis(m.g, status, true, m.w, m.inflow, m.p);
    EXPECT_EQ(m.g.Area(3, 11), 14.0) << cycle;
    EXPECT_DOUBLE_EQ(m.g.Area(3, 12) - 1.0, 0.7 * 14.0) << cycle;
    EXPECT_DOUBLE_EQ(m.g.Area(4, 12) - 1.0, 0.3 * 14.0) << cycle;
  }
}

TEST(AreaAccumulation, InvalidModeEndsTheRun) {
  AreaModel m(5, 5);
  AreaState().AreaMode = 4;
  std::int32_t status = -1;
  EXPECT_THROW(AreaAnalysis(m.g, status, true, m.w, m.inflow, m.p), support::ProgramExit);
  EXPECT_NE(m.console.find(" --- ERROR --- Invalid Area Analysis Mode"), std::string::npos) << m.console;
}

TEST(AreaAccumulation, WorkArraysFollowTheWindowOfEachCall) {
  AreaModel m(10, 6);
  WestLine(m);
  m.recursive();
  m.weighted();
  const Window small = m.w;
  m.w = {2, 6, 2, 2};  // a narrower window: the line still fits
  m.g.Area.fill(-7.0);
  m.weighted();
  for (int i = 2; i <= 6; ++i) EXPECT_EQ(m.g.Area(i, 2), 7.0 - i);
  EXPECT_EQ(m.g.Area(7, 2), -7.0);
  m.w = small;
  m.recursive();
  EXPECT_EQ(m.g.Area(2, 2), 5.0);
  EXPECT_EQ(m.g.Area(9, 5), 1.0);
}

TEST(AreaAccumulation, CycleOutsideTheDomainIsLeftAlone) {
  // (7, 3) drains into the cycle (5, 3) <-> (6, 3); none of them is active or reaches an
  // active node, so none is visited: no warning, no value changed, no endless walk.
  for (const bool weighted : {false, true}) {
    AreaModel m(8, 5);
    for (int i = 5; i <= 7; ++i) m.g.Domain(i, 3) = 0;
    m.g.Direct(5, 3) = kDirEast;
    m.g.Direct(6, 3) = kDirWest;
    m.g.Direct(7, 3) = kDirWest;
    if (weighted) m.weighted(); else m.recursive();
    for (int i = 5; i <= 7; ++i) EXPECT_EQ(m.g.Area(i, 3), -7.0) << i;
    EXPECT_EQ(m.g.Area(4, 3), 1.0);
    EXPECT_EQ(m.warnings(), 0);
  }
}

TEST(AreaAccumulation, CycleIsBrokenWithOneWarningPerRun) {
  for (const bool weighted : {false, true}) {
    AreaModel m(7, 4);
    m.cycleInRow();
    if (weighted) m.weighted(); else m.recursive();
    // (3, 2) is reached first and waits on (4, 2); the link back from (3, 2) closes the cycle.
    EXPECT_EQ(m.g.Area(2, 2), 1.0);
    EXPECT_EQ(m.g.Area(3, 2), 3.0);
    EXPECT_EQ(m.g.Area(4, 2), 1.0);
    EXPECT_EQ(m.warnings(), 1);
    EXPECT_NE(m.console.find(" --- WARNING --- Flow directions form a cycle: no area passed on from node I=3 J=2"),
              std::string::npos)
        << m.console;
    if (weighted) m.weighted(); else m.recursive();
    EXPECT_EQ(m.warnings(), 1);
    ResetAreaFirstCallFlags();
    if (weighted) m.weighted(); else m.recursive();
    EXPECT_EQ(m.warnings(), 2);
  }
}

}  // namespace
}  // namespace landrix
