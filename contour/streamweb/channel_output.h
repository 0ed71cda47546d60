// The channel network records and "init.dir", row by row from the southernmost row up.
#pragma once

#include <string>

#include "channel_grids.h"
#include "recordio.h"

namespace streamweb {

// The "grid" record of a cell, (A4,10I3): one flag per threshold, 1 when more than 5, 10,
// 20, 50, 100 and 200 cells drain through it.
void AppendGridRecord(std::string& out, std::int32_t upstreamCount);

// For rows ny..1: the row's "init.dir" records (DirectionCode, row, column), then its
// "grid" records.
void WriteChannelRows(rio::TextWriter& network, rio::TextWriter& initDir, const ChannelGrids& g);

}  // namespace streamweb
