// The frame of the starting grid made from an input: node (i, j) holds the input's point at
// its position. The preparation and the parameter database's Retrieve both take it from
// here (the shell reads it without linking the preparation, hence inline).
#pragma once

#include <algorithm>
#include <string_view>

#include "run_prep_state.h"

namespace prep {

// The frame of the input of this kind ("grd1", "raw ", or "rst2": the restart header's);
// all 0 for any other kind.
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
  if (kind == "rst2") return s.RestartFrame;
  return {};
}

}  // namespace prep
