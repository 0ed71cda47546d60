/*
 * Builds the table of lowest passes between adjacent basins. FindSpillPoints scans each labelled
 * cell's eight neighbours and hands every pair of differing labels to RecordPass. RecordPass finds
 * the pair through byPair and keeps one entry per pair at the lowest height seen.
 */
#include "pass_table.h"

#include <algorithm>


namespace streamweb {

void PassTable::reset() {
  entries.clear();
  byPair.clear();
}

void RecordPass(PassTable& table, std::int16_t a, std::int16_t b, std::int16_t height) {
  const std::int16_t lo = std::min(a, b), hi = std::max(a, b);
  // The pair is ordered first, so (a, b) and (b, a) give one key.
  const std::int32_t key = std::int32_t(lo) * 65536 + hi;
  if (const auto it = table.byPair.find(key); it != table.byPair.end()) {
    PassEntry& e = table.entries[static_cast<std::size_t>(it->second)];
    // Strictly lower only, so on equal heights the earlier pass is kept.
    if (height < e.height) e.height = height;
    return;
  }
  table.byPair.emplace(key, static_cast<std::int32_t>(table.entries.size()));
  table.entries.push_back({lo, hi, height, false});
}

void FindSpillPoints(const ChannelGrids& g, PassTable& table) {
  table.reset();
  const std::int16_t* label = g.Label.data();
  const std::int16_t* z = g.Elevation.data();
  const std::ptrdiff_t s = g.stride();
  const std::ptrdiff_t window[8] = {-s - 1, -s, -s + 1, -1, 1, s - 1, s, s + 1};
  for (int r = 1; r <= g.ny; ++r)
    for (int c = 1; c <= g.nx; ++c) {
      const std::ptrdiff_t n = g.at(c, r);
      const std::int16_t l = label[n];
      if (l <= 0) continue;
      for (std::ptrdiff_t d : window) {
        const std::int16_t other = label[n + d];
        // Cells of the same basin form no pass; label 0 neighbours are kept as passes to the
        // outside.
        if (other == l || other == -1) continue;
        // The higher of the two cells: a cell at 120 beside one at 95 gives a pass of 120.
        RecordPass(table, other, l, std::max(z[n + d], z[n]));
      }
    }
}

}  // namespace streamweb
