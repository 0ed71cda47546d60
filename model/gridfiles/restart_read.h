// Reading restart files (text RST2 and binary RST3, versions 6 to 8) into the model's
// parameter block, its fixed-elevation points and its node grids.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kept_input.h"
#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

// The eight node grids a restart body fills, with the extents the caller allocated
// (dimX by dimY, 1-based).
struct NodeGrids {
  Grid<double>& s0;
  Grid<double>& RanField;
  Grid<double>& Y;
  Grid<double>& Z;
  Grid<double>& Area;
  Grid<std::int32_t>& Direct;
  Grid<double>& cDepth;
  Grid<double>& SoilDepth;
  int dimX = 0;
  int dimY = 0;
  // When given (with the grids' extents), the text reader sets 1 at each node whose version-8
  // record holds more values than the eight it reads, 0 at every other node it reads: the
  // ten-field records of a starting file made from a raw grid.
  Grid<std::uint8_t>* rawRecords = nullptr;
};

// The restart grids of the model state; dimX, dimY are nx, ny.
NodeGrids RestartGridsOf(ModelGrids& g);

// Reads the version, the parameter block (with the upgrades of older versions) and the
// fixed-point count of a text restart file into ModelParameters. False when the header
// could not be read (or the name is an RST3 file). With kept, a file that is a pipe or
// device is read whole and kept there for the body's reading.
bool ReadRST2Header(std::string_view name, double& version, std::int32_t& nfixed, rio::KeptInput* kept = nullptr);

// The grid size a restart file's header gives (Domain_X by Domain_Y), read quietly: nothing
// is printed and ModelParameters is left alone. When the file cannot be opened or its header
// and parameter block cannot be read, `failure` says so and the size is 0 by 0.
struct RestartGridSize {
  int kx = 0;
  int ky = 0;
  std::string failure;
};
RestartGridSize ReadRestartGridSize(std::string_view name);

// Reads a whole restart file, text or binary: parameter block (with upgrades) into
// ModelParameters, the fixed points, and the nodes; window := (1, Domain_X, 1, Domain_Y).
void ReadRestart(const NodeGrids& grids, std::string_view name, FixedPoints& fixed, bool reverseX, bool reverseY,
                 Window& window);

}  // namespace landrix
