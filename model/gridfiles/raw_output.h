// Plain grid outputs: frames appended to a raw grid file (the PAVIN text format with its
// "par scale=" header) and the grid.xyz list of node coordinates and elevations.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model_parameters.h"
#include "model_state.h"
#include "recordio.h"

namespace landrix {

// The raw writer's state between outputs, owned by the caller for the whole program. The
// file grows frame by frame: its first frame replaces an earlier file whole, each later one
// is appended whole (a frame that cannot be written is cut back), so a run that fails
// keeps every frame it wrote.
struct RawOutput {
  std::string name;                      // the file the frames go to
  ParameterBlock parameters;             // copy of ModelParameters taken at every call
  std::array<double, 2> xrange{};        // x0, x1 of the last header written
  std::array<double, 2> yrange{};        // y0, y1 of the last header written
  // Forgets the file: the next frame starts a file afresh.
  void Reset() { name.clear(); }
};

struct RawFrameOptions {
  int number = 0;               // output time
  bool mask = false;            // nodes outside Domain are written as masked records
  bool deterministic = true;
  int scale = 1;                // written in the header
};

// Appends one frame for the output time to the raw file `name`. A file that is not the
// one the frames go to is started afresh with the header and "line" records. kx, ky, East,
// North, GridXY and the channel-initiation parameters come from ModelParameters. A frame
// that cannot be written ends the run.
void WriteRaw(const ModelGrids& g, std::string_view name, const FixedPoints& fixed, const Grid<double>& erosion,
              const RawFrameOptions& options, RawOutput& raw);

// Puts `field` less its leading blanks into the 132-character header at 1-based
// `position`, cut at the header's end; `last` receives the position of its last character.
void AppendHeaderField(std::string_view field, std::string& header, int position, int& last);

// grid.xyz: one free-form record x y z per node of 1..kx by 1..ky.
struct XYZGeometry {
  int kx = 0, ky = 0;
  double GridXY = 1.0, East = 0.0, North = 0.0;
};
void WriteXYZ(const Grid<double>& Z, std::string_view name, const XYZGeometry& geometry, bool mask,
              const Grid<std::int32_t>& Domain);

}  // namespace landrix
