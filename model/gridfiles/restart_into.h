// Restart readers that fill caller arrays without touching the parameter block
// (ReadRestartInto, readinZRXY), and readinZ, which reads elevations and the block.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "holders.h"
#include "model_state.h"
#include "restart_read.h"

namespace landrix {

// Reads the nodes of a restart file into the grids. The file's parameter block is read
// past (ModelParameters stays as the header reader left it) and no upgrades apply. With
// boundaryGiven the file's fixed points are read past and the window is left alone;
// otherwise the points are stored and window := (1, Domain_X, 1, Domain_Y) of
// ModelParameters. With kept, a pipe's bytes kept by the header reader are read.
void ReadRestartInto(const NodeGrids& grids, std::string_view name, FixedPoints& fixed, bool reverseX, bool reverseY,
                     Window& window, bool boundaryGiven, rio::KeptInput* kept = nullptr);

// A grid's size in nodes (Domain_X by Domain_Y).
struct NodeCount {
  int nx = 0, ny = 0;
  bool operator==(const NodeCount&) const = default;
};

// Reads the elevations of a text restart file into holder, allocated here with the given
// bounds (default 1..nx, 1..ny of the file); nodes outside the bounds are read past. With
// `required`, a file of another size reads no node and leaves the holder as it was. Returns
// the file's size (zeros when its header was not read).
NodeCount readinZRXY(support::RealHolder2D& holder, std::string_view name,
                     const std::optional<Window>& bounds = std::nullopt,
                     const std::optional<NodeCount>& required = std::nullopt);

// The scalars readinZ fills: the first three values of the last node record, and the
// counters the bodies set to zero.
struct ReadinZScalars {
  double a1 = 0.0, a2 = 0.0, a3 = 0.0;
  std::int32_t m = 0, direct = 0;
  double c = 0.0, d = 0.0;
};

// Reads the elevations of a text restart file into Z (extents dimX by dimY), and the
// parameter block (with the upgrades of older versions) and fixed points into
// ModelParameters and fixed.
void readinZ(ReadinZScalars& scalars, Grid<double>& Z, std::string_view name, FixedPoints& fixed, bool reverseX,
             bool reverseY);

}  // namespace landrix
