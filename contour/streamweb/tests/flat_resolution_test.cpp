// Flat resolution: single cells, the border, and the fast resolution against the plain
// alternating sweeps with repeated row scans on terraced surfaces.
#include <gtest/gtest.h>

#include "flat_resolution.h"
#include "flow_directions.h"
#include "streamweb_test_support.h"

namespace {

using namespace streamweb;
using streamweb_test::GridsOf;
using streamweb_test::Rows;
using streamweb_test::RowsOf;

std::array<std::int16_t, kNeighbours> Around(const ChannelGrids& g, int c, int r) {
  std::array<std::int16_t, kNeighbours> a{};
  for (int k = 0; k < kNeighbours; ++k) a[k] = g.Direction(c + ColumnStep(k), r + RowStep(k));
  return a;
}

// Raw codes with the tie reduction, flats left as they are.
void RawCodes(ChannelGrids& g, const Spacing& s) {
  const auto distance = NeighbourDistances(s);
  for (int r = 1; r <= g.ny; ++r)
    for (int c = 1; c <= g.nx; ++c) {
      std::array<std::int16_t, kNeighbours> z{};
      for (int k = 0; k < kNeighbours; ++k) z[k] = g.Elevation(c + ColumnStep(k), r + RowStep(k));
      const std::int16_t code = g.Elevation(c, r) == 0 ? 0 : SteepestDescentCode(g.Elevation(c, r), z, distance);
      g.Direction(c, r) = code >= 0 ? TieTable[static_cast<std::size_t>(code)] : code;
    }
}

// The resolution as plain sweeps: every active row of the range, each scanned until a
// scan changes nothing, the direction turning after each sweep.
void PlainSweeps(ChannelGrids& g) {
  std::vector<int> active(static_cast<std::size_t>(g.ny) + 1, 0);
  for (int r = 2; r < g.ny; ++r) active[static_cast<std::size_t>(r)] = 1;
  int first = 2, last = g.ny - 1, heading = 1;
  for (;;) {
    bool sweepChanged = false;
    for (int r = heading > 0 ? first : last; heading > 0 ? r <= last : r >= first; r += heading) {
      if (!active[static_cast<std::size_t>(r)]) continue;
      active[static_cast<std::size_t>(r)] = 0;
      for (bool rowChanged = true; rowChanged;) {
        rowChanged = false;
        for (int c = 2; c < g.nx; ++c) {
          const std::int16_t code = g.Direction(c, r);
          if (!IsFlat(code)) continue;
          const std::int16_t now = ResolveFlatCell(code, Around(g, c, r));
          if (now != code) {
            g.Direction(c, r) = now;
            rowChanged = sweepChanged = true;
          } else {
            active[static_cast<std::size_t>(r)] = 1;
          }
        }
      }
    }
    first = g.ny;
    last = 0;
    for (int r = 2; r < g.ny; ++r)
      if (active[static_cast<std::size_t>(r)]) {
        first = std::min(first, r);
        last = std::max(last, r);
      }
    if (!sweepChanged || last == 0) return;
    heading = -heading;
  }
}

TEST(ResolveFlatCell, CandidatesAreEqualDrainingNeighboursNotPointingBack) {
  struct Case {
    std::int16_t centre;
    std::array<std::int16_t, kNeighbours> around;   // NE, E, SE, S, SW, W, NW, N
    std::int16_t expected;
  } cases[] = {
      {-2, {0, 8, 0, 0, 0, 0, 0, 0}, 2},                          // E drains south
      {-2, {0, 32, 0, 0, 0, 0, 0, 0}, -2},                        // E drains back
      {-2, {0, -32, 0, 0, 0, 0, 0, 0}, -2},                       // E still flat
      {-(2 + 8), {0, 8, 0, 4, 0, 0, 0, 0}, 8},                    // tie E, S: S
      {-(2 + 32 + 128), {0, 1, 0, 0, 0, 1, 0, 64}, 128},          // W, N, E: N
      {-(1 + 8), {0, 0, 0, 128, 0, 0, 0, 0}, -(1 + 8)},           // S drains back, NE is 0
      {kPitCode, {1, 1, 1, 1, 1, 1, 1, 1}, kPitCode},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveFlatCell(c.centre, c.around), c.expected) << c.centre;
}

TEST(ResolveFlats, SameResultAsPlainSweeps) {
  struct Size {
    int nx, ny, levels;
  } sizes[] = {{12, 9, 2}, {40, 30, 3}, {7, 60, 2}, {90, 8, 2}, {64, 64, 5}, {33, 47, 1}};
  int flats = 0;
  for (const Size& s : sizes)
    for (unsigned seed = 1; seed <= 12; ++seed) {
      auto fast = GridsOf(streamweb_test::TerracedRows(s.nx, s.ny, seed * 7919u + static_cast<unsigned>(s.nx), s.levels));
      RawCodes(fast, streamweb_test::kUnitSpacing);
      auto plain = fast;
      for (int r = 1; r <= fast.ny; ++r)
        for (int c = 1; c <= fast.nx; ++c) flats += IsFlat(fast.Direction(c, r));
      FlatWork work;
      ResolveFlats(fast, work);
      PlainSweeps(plain);
      ASSERT_EQ(RowsOf(fast.Direction, fast), RowsOf(plain.Direction, plain)) << s.nx << "x" << s.ny << " seed " << seed;
    }
  EXPECT_GT(flats, 5000);   // the surfaces hold enough flats to tell
}

TEST(ResolveFlats, FlatDrainingEastResolvesOneCellPerScanAndAcrossRows) {
  // A long flat strip whose only outlet is at its east end, and a flat column above it.
  Rows z(6, std::vector<int>(30, 900));
  for (int c = 2; c <= 27; ++c) z[3][static_cast<std::size_t>(c - 1)] = 500;
  for (int r = 2; r <= 3; ++r) z[static_cast<std::size_t>(r - 1)][4] = 500;
  z[3][27] = 100;
  auto g = GridsOf(z);
  RawCodes(g, streamweb_test::kUnitSpacing);
  auto plain = g;
  FlatWork work;
  ResolveFlats(g, work);
  PlainSweeps(plain);
  EXPECT_EQ(RowsOf(g.Direction, g), RowsOf(plain.Direction, plain));
  for (int c = 2; c <= 27; ++c) EXPECT_EQ(g.Direction(c, 4), 2) << c;   // all east
  EXPECT_EQ(g.Direction(5, 2), 8);
}

TEST(ResolveFlats, BorderFlatsStay) {
  // Direction grids as they come from negative elevations: a flat on the border row next
  // to a draining cell is left alone.
  ChannelGrids g;
  g.allocate(4, 4);
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) g.Direction(c, r) = 8;
  g.Direction(2, 1) = -2;
  g.Direction(1, 2) = -8;
  FlatWork work;
  ResolveFlats(g, work);
  EXPECT_EQ(g.Direction(2, 1), -2);
  EXPECT_EQ(g.Direction(1, 2), -8);
}

TEST(ComputeDirections, PositiveBorderCellsAreNeverFlat) {
  auto g = GridsOf(streamweb_test::TerracedRows(20, 15, 5, 1));   // one level: all flat inside
  FlatWork work;
  ComputeDirections(g, streamweb_test::kUnitSpacing, work);
  for (int r = 1; r <= g.ny; ++r)
    for (int c = 1; c <= g.nx; ++c)
      if (!g.interior(c, r) && g.Elevation(c, r) != 0) {
        EXPECT_GT(g.Direction(c, r), 0) << c << " " << r;
      }
}

}  // namespace
