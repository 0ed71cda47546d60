// The lowest pass between every two adjacent basins (label 0: out of the grid or outside
// the area), in the order the passes are first met.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "channel_grids.h"

namespace streamweb {

inline constexpr std::int16_t kDeletedEntry = -2;

// While the table is built an entry holds the smaller label first; a spill entry holds the
// basin that spills through it first and its target second.
struct PassEntry {
  std::int16_t first = 0, second = 0;
  std::int16_t height = 0;
  bool spill = false;

  bool live() const { return first != kDeletedEntry; }
  bool holds(int label) const { return live() && (first == label || second == label); }
};

struct PassTable {
  std::vector<PassEntry> entries;
  std::unordered_map<std::int32_t, std::int32_t> byPair;   // (smaller, larger) -> entry
  void reset();
};

// Records the pair with its pass height: a new pair takes the next entry, a known pair
// keeps the lower height (the earlier on equal heights).
void RecordPass(PassTable& table, std::int16_t a, std::int16_t b, std::int16_t height);

// Every cell with a positive label, row by row, against its eight neighbours (rows above,
// at and below, west to east) with other labels: the pass height of a pair is the higher
// of the two elevations. Cells labelled -1 take no part.
void FindSpillPoints(const ChannelGrids& g, PassTable& table);

}  // namespace streamweb
