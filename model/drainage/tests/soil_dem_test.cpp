#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "dem_restart.h"
#include "soil_model.h"

namespace landrix {
namespace {

using testing::SoilModel;

// A DEM as the model holds it: one ring of inactive nodes around the file's cells, NODATA
// cells inactive, the window the bounding box of the data, no soil (bedrock = surface).
struct DemModel {
  explicit DemModel(const testkit::AsciiDem& dem) : m(dem.ncols + 2, dem.nrows + 2) {
    m.g.Domain.fill(0);
    Window box{m.g.nx, 1, m.g.ny, 1};
    for (int r = 0; r < dem.nrows; ++r)
      for (int c = 0; c < dem.ncols; ++c) {
        const int i = c + 2, j = dem.nrows - r + 1;
        const double v = dem.at(c + 1, r + 1);
        m.g.Z(i, j) = v;
        if (v == dem.nodata) continue;
        m.g.Domain(i, j) = -1;
        box = Window{std::min(box.i1, i), std::max(box.i2, i), std::min(box.j1, j), std::max(box.j2, j)};
      }
    m.w = box;
    m.erosion.allocate(box.i1, box.i2, box.j1, box.j2);
    m.Sim_SM.allocate(box.i1, box.i2, box.j1, box.j2);
  }
  bool Admissible(int i, int j) const {
    const Window& w = m.w;
    return i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2 && Active(m.g.Domain(i, j));
  }
  SoilModel m;
};

// Soil mode 3 on the real surfaces: the filling ends by itself, nothing is lowered and the
// summed rises equal the filled volume. Where it ends at its fixed point no node of the
// filled bedrock is a pit, so every flow path runs to the window's edge or to the edge of
// the data. Where it ends because a single interior node without outflow is left (the
// gully: after the first iteration), the paths that do not leave all end at that node.
TEST(SoilDem, RealSurfacesFillUntilEveryPathLeaves) {
  const std::filesystem::path folder = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no fixture folder " << folder;
  for (const char* name : {"hugo_site.asc", "west_bijou_gully.asc"}) {
    DemModel d(testkit::ReadAsciiDem((folder / name).string()));
    SoilModel& m = d.m;
    m.Run(3);
    const BedrockFillSummary& f = SoilState().lastFill;
    EXPECT_NE(f.stop, BedrockFillStop::PassLimit) << name;
    EXPECT_GT(f.volume, 0.0) << name;

    const support::DoubleHolder2D& filled = SoilState().BedRockZPit;
    const support::DoubleHolder2D& bedrock = m.bedrock.BedRockZ;
    support::IntHolder2D dir;
    support::DoubleHolder2D slope;
    m.Directions(filled, dir, slope);
    const Window& w = m.w;
    const int nodes = (w.i2 - w.i1 + 1) * (w.j2 - w.j1 + 1);
    double volume = 0.0;
    int active = 0, lowered = 0, trapped = 0;
    std::set<std::pair<int, int>> traps;
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) {
        if (!d.Admissible(i, j)) continue;
        ++active;
        volume += filled(i, j) - bedrock(i, j);
        lowered += filled(i, j) < bedrock(i, j) ? 1 : 0;
        int ci = i, cj = j;
        for (int steps = 0; steps <= nodes && dir(ci, cj) != kDirNone; ++steps) {
          const int code = dir(ci, cj);
          ci += CodeOffsetI[code];
          cj += CodeOffsetJ[code];
        }
        bool enclosed = dir(ci, cj) == kDirNone;
        for (int k = 1; k <= 8 && enclosed; ++k) enclosed = d.Admissible(ci + RingOffsetI[k], cj + RingOffsetJ[k]);
        if (enclosed) {
          ++trapped;
          traps.insert({ci, cj});
        }
      }
    EXPECT_GT(active, 1000) << name;
    EXPECT_EQ(lowered, 0) << name;
    if (f.stop == BedrockFillStop::Unchanged) {
      EXPECT_EQ(trapped, 0) << name;
    } else {
      EXPECT_EQ(f.stop, BedrockFillStop::SingleNoOutflow) << name;
      EXPECT_EQ(f.interiorNoOutflow, 1) << name;
      EXPECT_LE(traps.size(), 1u) << name;
    }
    EXPECT_NEAR(volume, f.volume, 1e-9 * f.volume) << name;
  }
}

}  // namespace
}  // namespace landrix
