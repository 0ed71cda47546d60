// Interior flats given a direction along the flat towards a draining equal neighbour.
//
// The result is that of alternating sweeps over the rows still holding flats (north to
// south first), each row scanned west to east again and again until a scan resolves
// nothing, a resolved code counting at once for the cells scanned after it. Only cells
// that have a draining equal neighbour are visited, each at the point of that order where
// a full scan would first find it resolvable, so the work stays near one visit per cell.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bit_directions.h"
#include "channel_grids.h"

namespace streamweb {

// The new code of a flat cell: TieTable of its candidates, the equal neighbours whose own
// code is positive and does not point back; the code unchanged without candidates (and
// for a pit).
std::int16_t ResolveFlatCell(std::int16_t centre, const std::array<std::int16_t, kNeighbours>& neighbours);

// Work arrays of the resolution, kept between the two direction passes.
struct FlatWork {
  std::vector<std::uint8_t> queued;            // per cell: waits for its next visit
  std::vector<std::vector<int>> rowCells;      // per row: columns waiting for the row's next visit
  std::vector<std::uint8_t> rowState;          // per row: 0, or in this sweep, or in the next
  std::vector<int> sweepRows, nextSweepRows;
  std::vector<int> scan, nextScan;

  void reset(const ChannelGrids& g);
};

void ResolveFlats(ChannelGrids& g, FlatWork& work);

}  // namespace streamweb
