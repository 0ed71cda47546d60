// The raster steps after the burn pass: single-cell pits, hand-back, bank centimetre and
// rebasing.
#include <algorithm>

#include "burn.h"
#include "direction_tables.h"

namespace bankraster {

// Visits interior cells only, so all eight ring neighbours exist and border cells are never
// raised. A cell strictly below its lowest neighbour is lifted to it: 950 among neighbours of 1000
// or more becomes 1000, a pit of depth 50.
PitCounts FillSingleCellPits(Grid<std::int32_t>& R, int nx, int ny) {
  PitCounts pits;
  for (int j = 2; j <= ny - 1; ++j) {
    for (int i = 2; i <= nx - 1; ++i) {
      std::int32_t lowest = R(i + landrix::RingOffsetI[1], j + landrix::RingOffsetJ[1]);
      for (int k = 2; k <= 8; ++k) lowest = std::min(lowest, R(i + landrix::RingOffsetI[k], j + landrix::RingOffsetJ[k]));
      if (R(i, j) >= lowest) continue;
      const std::int32_t depth = lowest - R(i, j);
      ++pits.count;
      pits.largest = std::max(pits.largest, depth);
      pits.smallest = std::min(pits.smallest, depth);
      pits.sum += static_cast<float>(depth);
      // Filled in place, so cells later in the same sweep compare against neighbours that may
      // already have been raised.
      R(i, j) = lowest;
    }
  }
  return pits;
}

RasterRange HandBack(Grid<double>& Z, BurnGrids& grids, int nx, int ny) {
  RasterRange range;
  for (int j = 1; j <= ny; ++j) {
    for (int i = 1; i <= nx; ++i) {
      std::int32_t& r = grids.RasterCm(i, j);
      if (r > 0) {
        Z(i, j) = double(r) / 100.0;
        range.largest = std::max(range.largest, double(r));
        range.smallest = std::min(range.smallest, double(r));
      }
      // Counted after Z is taken, so a bank cell's elevation keeps its raster value while its
      // raster carries one centimetre more.
      if (grids.BankCell(i, j) == 1) ++r;
    }
  }
  return range;
}

void Rebase(Grid<std::int32_t>& R, const RasterRange& range, int nx, int ny) {
  if (!(range.largest > 30000.0)) return;
  // One less than the smallest: the lowest surveyed cell keeps 1, since 0 means outside.
  const auto base = static_cast<std::int32_t>(range.smallest) - 1;
  // With smallest 40000 the base is 39999, so 40000 becomes 1 and 40100 becomes 101; cells of 0 or
  // 1 are skipped, so those at 0 stay 0.
  for (int j = 1; j <= ny; ++j)
    for (int i = 1; i <= nx; ++i)
      if (R(i, j) > 1) R(i, j) -= base;
}

}  // namespace bankraster
