// The two variants of the link extraction that the link analyses add: links with the area
// each one drains, and the full records of the raw link table.
#pragma once

#include <cstdint>
#include <vector>

#include "dataset.h"
#include "kimbo_console.h"
#include "network_state.h"
#include "network_stats_state.h"
#include "node_array.h"

namespace kimbo {

// As BuildLinks, with each link's area in areas: the Area of its last node minus the Area
// where it starts (0 for the first link of a walk); the zero-length links at a confluence
// drain no area.
void BuildLinksWithArea(Console& console, std::vector<LinkRecord>& links, std::vector<std::int32_t>& areas,
                        const Dataset& d, NodeArray<std::int32_t>& J, const NodeArray<std::int32_t>& V, int scheme);

// The walk of BuildLinks (junction array Magnitude), keeping for each link its magnitudes,
// areas, length, slope, drop and the path length from the walk's source. The zero-length
// links of a confluence repeat the magnitudes and cumulative length of the link just stored,
// with that link's last-node Area as mid-link area.
void BuildLinkRecords(Console& console, std::vector<LinkData>& records, const Dataset& d,
                      NodeArray<std::int32_t>& Magnitude);

}  // namespace kimbo
