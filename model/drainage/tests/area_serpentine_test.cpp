#include <gtest/gtest.h>

#include <cstdint>

#include "area_fixture.h"

namespace landrix {
namespace {

using testing::AreaModel;

// One flow path through every node of a 2000 x 2000 window, row by row in a serpentine,
// ending at the outlet (2, 2). Row-order traversal meets the outlet first, so the whole
// path is one chain of donors four million deep.
TEST(AreaSerpentine, SingleFlowPathGivesTheExactOutletArea) {
  constexpr int kSide = 2000;
  AreaModel m(kSide + 2, kSide + 2);
  const int i1 = m.w.i1, i2 = m.w.i2;
  for (int j = m.w.j1; j <= m.w.j2; ++j) {
    const bool eastward = (j - m.w.j1) % 2 == 0;  // the path runs east along this row
    std::int32_t* row = &m.g.Direct(i1, j);
    for (int n = 0; n <= i2 - i1; ++n) row[n] = eastward ? kDirWest : kDirEast;
    row[eastward ? 0 : i2 - i1] = kDirSouth;
  }
  m.g.Direct(i1, m.w.j1) = kDirNone;
  const double nodes = double(kSide) * kSide;
  // The far end of the path: the last row runs west when the row count is even.
  const int endI = (kSide % 2 == 0) ? i1 : i2;

  m.recursive();
  EXPECT_EQ(m.g.Area(i1, m.w.j1), nodes);
  EXPECT_EQ(m.g.Area(endI, m.w.j2), 1.0);
  EXPECT_EQ(m.g.Area(i2, m.w.j1), nodes - (kSide - 1));

  m.g.Area.fill(0.0);
  m.weighted();
  EXPECT_EQ(m.g.Area(i1, m.w.j1), nodes);

  m.g.Area.fill(0.0);
  m.donorCount();
  EXPECT_EQ(m.g.Area(i1, m.w.j1), nodes);
  EXPECT_EQ(m.g.Area(endI, m.w.j2), 1.0);
  EXPECT_EQ(m.warnings(), 0);
}

}  // namespace
}  // namespace landrix
