// The network statistics of ANALYSE that rest on the Strahler ordering or the channel
// network: Tokunaga matrices, the main stream, Hack's length-area points, hillslope
// statistics and the wetness-index (saturation) curves.
#pragma once

#include <string_view>

#include "dataset.h"
#include "kimbo_state.h"

namespace kimbo {

// TOKUNAGA: side-tributary counts and the mean area, length, slope and drop of the stream
// runs joining each higher order; orders up to 12.
void TokunagaAnalysis(KimboState& s, const Dataset& d);

// MAINSTREAM: channels that do not drain to the largest outlet (code 5) become hillslope
// nodes and their sources leave Sources; reports the drainage density of what remains.
void MainstreamAnalysis(KimboState& s, Dataset& d);

// FRACTAL: stream length and area at each confluence down the flow paths, to a ".hck" file.
void HackFractalAnalysis(KimboState& s, const Dataset& d, std::string_view line, int& pos);

// HILLSLOPES: labels every hillslope node, apart from StrahlerOrder (which it leaves as it
// is), with the negated order of the channel its flow reaches; statistics of the node slopes per order, of the drops from the ridge nodes
// to first-order channels and of the source areas. A grid above MaxNodes ends the program.
void StrahlerHillslopeAnalysis(KimboState& s, const Dataset& d);

// SATURATION <option> [file]: the proportion of nodes whose wetness index area / slope
// exceeds a threshold, unscaled or scaled by the drainage density (".sat"), or the area
// and slope of every node (".a-s").
void SaturationAnalysis(KimboState& s, const Dataset& d, std::string_view line, int& pos);

}  // namespace kimbo
