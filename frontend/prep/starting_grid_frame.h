// The frame of the starting grid made from a gridded input: node (i, j) lies at
// (east + (i - 1) gridXY, north + (j - 1) gridXY) and holds the input's point there. The
// preparation and the parameter database's Retrieve both take it from here (the shell reads
// it without linking the preparation, hence inline).
#pragma once

#include <algorithm>
#include <string_view>

#include "run_prep_state.h"

namespace prep {

struct StartingGridFrame {
  int X = 0, Y = 0;
  double gridXY = 0.0, east = 0.0, north = 0.0;
};

// The frame of the input of this kind ("grd1" or "raw "); all 0 for any other kind.
// Gridded XYZ input is subsampled from its south-west point and ringed by masked nodes, so
// node (1, 1) lies one (subsampled) spacing west and south of that point; a raw grid's node
// (1, 1) is its south-west node.
inline StartingGridFrame FrameOfInput(const RunPrepState& s, std::string_view kind) {
  if (kind == "grd1") {
    const int step = std::max(s.SubsampleStep, 1);
    const double d = double(step) * s.InputGridSpacing;
    return {(s.InputNx - 2) / step + 2, (s.InputNy - 2) / step + 2, d, s.InputCorner[0] - d, s.InputCorner[1] - d};
  }
  if (kind == "raw ") return {s.InputNx, s.InputNy, s.InputGridSpacing, s.InputCorner[0], s.InputCorner[1]};
  return {};
}

}  // namespace prep
