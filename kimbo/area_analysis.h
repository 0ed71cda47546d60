// Drainage areas from the direction codes, the mean elevation upstream of each node, the
// drop from each node to its downstream neighbour, and the channel sources.
#pragma once

#include "area_module_state.h"
#include "dataset.h"
#include "kimbo_console.h"
#include "node_array.h"

namespace kimbo {

// The area analysis: Area = 1 + the areas of the nodes draining in, over nodes 2..kx by
// 2..ky (the first row and column stay 0 and pass nothing on); AreasDone set when the
// areas settle within 1300 sweeps, cleared otherwise. A grid side above 350 ends the
// program.
void AccumulateAreas(Console& console, AreaModuleState& work, Dataset& d);

// The areas of AccumulateAreas without the size check: the Area that the sweeps would
// leave, computed in one pass over the flow tree when the tree has no path of 1300 nodes
// and no cycle, else by the sweeps themselves. True when the sweeps would have settled.
bool AccumulateAreasCore(AreaModuleState& work, const Dataset& d, NodeArray<std::int32_t>& area);

// Areas again (1 on the first row and column) into area, the dataset's own left alone, and
// the mean elevation of each node and its upstream tree, in single precision. With
// excludeOutside, nodes of code 6 neither pass area on nor start a walk. A grid side above
// 350 ends the program.
void AreaElevationAnalysis(Console& console, AreaModuleState& work, const Dataset& d, bool excludeOutside,
                           NodeArray<std::int32_t>& area, NodeArray<float>& meanElevation);

// The area routines' work storage is sized for grids of at most 350 by 350: a larger
// grid ends the program with its message.
void RequireAreaGridSize(Console& console, const Dataset& d);

// Elevation minus the downstream neighbour's, times 0.7071 for codes of 5 or more (0 for
// nodes without a downstream node), for nodes 1..NodeCount.
void NodeSlopes(const Dataset& d, NodeArray<float>& slope);

// Channel nodes into which no channel node drains, in node order; prints their count.
void FindSources(Console& console, Dataset& d);

}  // namespace kimbo
