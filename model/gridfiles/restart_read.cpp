/*
 * Reads a whole restart file through ReadRestartFile, then prints its version, upgrades the
 * parameters and widens the window to the full grid.
 */
#include "restart_read.h"

#include "restart_body.h"
#include "restart_upgrades.h"

namespace landrix {

void ReadRestart(const NodeGrids& grids, std::string_view name, FixedPoints& fixed, bool reverseX, bool reverseY,
                 Window& window) {
  window = Window{1, 1, 1, 1};
  ParameterBlock& p = ModelParameters();
  RestartBody body{.params = p, .fixed = fixed, .storePoints = true, .grids = grids,
                   .reverseX = reverseX, .reverseY = reverseY, .intoMessages = false};
  const std::optional<double> version = ReadRestartFile(name, body);
  // When no version comes back, the window stays 1 by 1 and no upgrade runs.
  if (!version) return;
  WriteVersionLine(*version);
  ApplyRestartUpgrades(*version, p);
  window = Window{1, p.i(pn::Domain_X), 1, p.i(pn::Domain_Y)};
}

}  // namespace landrix
