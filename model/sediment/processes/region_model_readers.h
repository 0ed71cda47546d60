// Readers of the regional model files that apply region values to per-node parameter
// grids: ERODIBILITY, EROSION, CHANNEL and RUNOFF sections. Each line of its own section
// names a mode (RELATIVE multiplies the grid values, ABSOLUTE replaces them), one to three
// values and a region file; the values go to the window nodes of that region.
#pragma once

#include <cstdint>
#include <string>

#include "grid.h"
#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

// The readers' state, kept for the life of the program: each member's count of the region
// lines it has met (continued by later runs) and the word of its last applied line.
struct RegionModelFileReader {
  std::int32_t erodibilityRegions = 0, erosionRegions = 0, channelRegions = 0, runoffRegions = 0;
  std::string lastMode = "        ";   // "Absolute" or "Relative"

  // Model file 1 (Erosion), ERODIBILITY lines: b1 into b1.
  void InputRegionErodibility(Grid<double>& b1, bool& absolute, const Window& window,
                              const ParameterBlock& Sim_Parameters);
  // Model file 1 (Erosion), EROSION lines (b1, m1, n1) and ERODIBILITY lines (b1).
  void InputRegionErosion(Grid<double>& b1, Grid<double>& m1, Grid<double>& n1, bool& absolute,
                          const Window& window, const ParameterBlock& Sim_Parameters);
  // Model file 6 (Channel), CHANNEL lines: b5, m5, n5.
  void InputRegionChannel(Grid<double>& b5, Grid<double>& m5, Grid<double>& n5, bool& absolute,
                          const Window& window, const ParameterBlock& Sim_Parameters);
  // Model file 2 (Runoff), RUNOFF lines: b3, m3.
  void InputRegionRunoff(Grid<double>& b3, Grid<double>& m3, bool& absolute, const Window& window,
                         const ParameterBlock& Sim_Parameters);
};

RegionModelFileReader& RegionReaders();

}  // namespace landrix
