#include <gtest/gtest.h>

#include <cmath>

#include "areas.h"
#include "diranal.h"
#include "model_test.h"

namespace landrix {
namespace {

// A plane falling east and a little north on a 6 x 5 grid (window 2..5 by 2..4): every
// node drains east with a share to the north-east. The corner (2,2) is held fixed.
struct HeldCorner : testkit::SupportSession {
  ModelGrids g;
  Window w{2, 5, 2, 4};
  FixedPoints fixed;
  ParameterBlock p;

  explicit HeldCorner(int ModeDir) : SupportSession("") {
    ResetDirectionFirstCallFlags();
    ResetAreaFirstCallFlags();
    g.nx = 6;
    g.ny = 5;
    for (Grid<double>* a : {&g.Z, &g.Y, &g.cDepth, &g.s0, &g.DirWeights, &g.Area}) *a = Grid<double>(g.nx, g.ny);
    for (Grid<std::int32_t>* a : {&g.Direct, &g.Domain, &g.DirectDinf}) *a = Grid<std::int32_t>(g.nx, g.ny);
    g.Direct.fill(kDirNone);
    for (int j = 1; j <= g.ny; ++j)
      for (int i = 1; i <= g.nx; ++i) {
        g.Z(i, j) = 10.0 - i - 0.3 * j;
        if (i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2) g.Domain(i, j) = -1;
      }
    p.i(pn::ModeDir) = ModeDir;
    fixed.NFixed = 1;
    fixed.FixedI[0] = 2;
    fixed.FixedJ[0] = -2;
    bool changed = false;
    std::int32_t pits = 0;
    LANDRIX_DIRANAL(g, w, true, fixed, p, changed, pits);
    std::int32_t status = 0;
    AreaAnalysis(g, status, true, w, InflowList{}, p);
  }
};

TEST(DirAnalDinf, FixedNodePassesNoShareOfItsArea) {
  for (int mode : {7, 8}) {
    HeldCorner m(mode);
    EXPECT_EQ(m.g.Direct(2, 2), kDirNone) << mode;
    EXPECT_EQ(m.g.DirectDinf(2, 2), 0) << mode;
    EXPECT_EQ(m.g.DirWeights(2, 2), 0.0) << mode;
    // Its neighbour on the same row keeps its second receiver.
    EXPECT_EQ(m.g.DirectDinf(2, 3), kDirNorthEast) << mode;
    const double share = std::fabs(m.g.DirWeights(2, 3));
    ASSERT_GT(share, 0.0) << mode;
    // (3,2) and (3,3) would each have a share of the corner's area.
    EXPECT_EQ(m.g.Area(2, 2), 1.0) << mode;
    EXPECT_EQ(m.g.Area(3, 2), 1.0) << mode;
    EXPECT_DOUBLE_EQ(m.g.Area(3, 3), 1.0 + (1.0 - share)) << mode;
  }
}

}  // namespace
}  // namespace landrix
