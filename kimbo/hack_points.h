// The points of Hack's length-area relation: the stream length and the area at each
// confluence that a source's walk reaches, and at the end of the flow.
#pragma once

#include <cstdint>
#include <vector>

#include "dataset.h"
#include "kimbo_console.h"
#include "network_stats_state.h"
#include "node_array.h"

namespace kimbo {

// Walks each source down while the magnitude stays that of its stream, and on through each
// confluence whose order is at most one above the last (the first walk to arrive goes on);
// each point is stored where a walk leaves its stream. A point's length is Hack's main-stream
// length at its node: the longest path from any source over the nodes the walks follow
// (positive Magnitude, absolute codes), every step counted. Magnitude is marked on the way
// and left non-negative.
void HackPoints(Console& console, const Dataset& d, NodeArray<std::int32_t>& Magnitude,
                const NodeArray<std::int32_t>& StrahlerOrder, std::vector<HackPoint>& points, HackWork& work);

}  // namespace kimbo
