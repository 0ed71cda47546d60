// The walks of the network analyses along channel flow paths: Shreve magnitudes, the main
// tributary at a confluence, link extraction with its classes, and node distances.
#pragma once

#include <cstdint>
#include <vector>

#include "dataset.h"
#include "kimbo_console.h"
#include "network_state.h"
#include "node_array.h"

namespace kimbo {

// Zeroes nodes 1..nodeCount. The shared per-node arrays only grow, so that a dataset
// analysed earlier never finds them shorter than its own grid.
void ClearNodeValues(NodeArray<std::int32_t>& values, int nodeCount);

// Distance between the cell centres (i - 0.5, j - 0.5) of nodes a and b of d, in single
// precision.
float NodeDistance(const Dataset& d, int a, int b);
// The same for the step from n along its flow code (to DownstreamNode of n).
float StepLength(const Dataset& d, int n, std::int32_t code);

// Magnitude(n): the number of sources whose channel path passes through n (0 off the
// network). Each node is passed on once, after all its reached donors; a cycle in the
// directions is reported and leaves the nodes it blocks incomplete.
void ShreveMagnitudes(Console& console, NetworkState& work, const Dataset& d, NodeArray<std::int32_t>& Magnitude);

// The tributaries of n (neighbours other than exclude whose channel code drains into n) are
// counted; the result is the one with the largest positive value (the first, from (i, j-1)
// round to (i-1, j-1), on ties), 0 when none has a positive value.
int FindMainUpstream(int n, int exclude, const Dataset& d, const NodeArray<std::int32_t>& values, int& count);

// Class schemes of a link from its node a into node b.
enum LinkScheme : int { kClassNone = 0, kClassValue = 1, kClassTopological = 2, kClassExteriorInterior = 3,
                        kClassJunction = 4 };
std::int32_t LinkClass(int scheme, int a, int b, const NodeArray<std::int32_t>& V, const NodeArray<std::int32_t>& J);

// The links of every source's walk, in the order found; a confluence of k > 2 channels adds
// k - 2 links of length 0. J (every caller passes Magnitude) is marked during the walks and
// left non-negative.
void BuildLinks(Console& console, std::vector<LinkRecord>& links, const Dataset& d, NodeArray<std::int32_t>& J,
                const NodeArray<std::int32_t>& V, int scheme);

}  // namespace kimbo
