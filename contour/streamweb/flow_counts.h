// UpstreamCount: the number of cells that drain through each cell.
#pragma once

#include <cstdint>
#include <vector>

#include "channel_grids.h"

namespace streamweb {

struct FlowCountWork {
  std::vector<std::uint8_t> donorsLeft;   // per cell: donors whose count is still unknown
  std::vector<std::int32_t> inflow;       // per cell: sum over the donors known so far
  std::vector<std::ptrdiff_t> ready;      // cells whose count is known and not yet passed on

  void reset(const ChannelGrids& g);
};

// Count = the sum over the neighbours draining into a cell of their count plus one, known
// once every such neighbour's count is; 0 for cells with direction 0; -1 where it never
// becomes known (on or below a direction cycle).
void AccumulateFlowCounts(ChannelGrids& g, FlowCountWork& work);

}  // namespace streamweb
