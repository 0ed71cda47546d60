/*
 * Reads a restart file's nodes into caller grids through ReadRestartFile, sending the file's block
 * to a local ParameterBlock so ModelParameters is not touched. Without boundaryGiven the fixed
 * points are stored and the window afterwards spans the grid size held in ModelParameters.
 */
#include "restart_into.h"

#include "restart_body.h"

namespace landrix {

void ReadRestartInto(const NodeGrids& grids, std::string_view name, FixedPoints& fixed, bool reverseX, bool reverseY,
                     Window& window, bool boundaryGiven, rio::KeptInput* kept) {
  // The reset comes first, so a read that stops at a bad header still leaves a 1..1 window.
  if (!boundaryGiven) window = Window{1, 1, 1, 1};
  // The file's parameter records land here and are forgotten.
  ParameterBlock storage;
  RestartBody body{.params = storage, .fixed = fixed, .storePoints = !boundaryGiven, .grids = grids,
                   .reverseX = reverseX, .reverseY = reverseY, .intoMessages = true, .kept = kept};
  const std::optional<double> version = ReadRestartFile(name, body);
  if (!version) return;
  WriteVersionLine(*version);
  if (!boundaryGiven) {
    const ParameterBlock& p = ModelParameters();
    // The sizes come from ModelParameters, not from the file just read, whose block went to
    // storage.
    window = Window{1, p.i(pn::Domain_X), 1, p.i(pn::Domain_Y)};
  }
}

}  // namespace landrix
