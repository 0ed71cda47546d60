// Depression filling: each basin's spill entry, spill paths followed to the outside (each
// basin filled to the highest pass on its way out), basins whose spill paths form a cycle
// merged, then the cells of every basin raised to its fill level.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "channel_grids.h"
#include "pass_table.h"

namespace streamweb {

struct DepressionWork {
  std::vector<std::vector<std::int32_t>> holding;   // per label: entries that hold it, in table order
  std::vector<std::int32_t> spillOf;                // per label: its spill entry, -1 for none
  std::vector<std::int32_t> pathPlace;              // per entry: place on the path followed, -1 off it
  std::vector<std::int32_t> path;
  std::vector<std::uint8_t> inCycle;                // per label
  // LabelMerge: (merged label, label it now belongs to), and per label the pairs pointing to it.
  std::vector<std::pair<std::int16_t, std::int16_t>> labelMerge;
  std::vector<std::vector<std::int32_t>> mergedInto;
  std::vector<std::int16_t> fillLevel;              // per label; 0 without a spill entry

  void reset(int labels, std::size_t entries);
};

// Works out FillLevel for labels 1..labels from the pass table (which it rewrites) and
// raises every cell of a basin that lies below its basin's level.
void ResolveDepressions(ChannelGrids& g, PassTable& table, int labels, DepressionWork& work);

}  // namespace streamweb
