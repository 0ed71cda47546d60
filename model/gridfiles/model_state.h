// The records the main program owns and hands down to every analysis: the model's grids,
// the fixed-elevation points, the region list, the inflow points and the run flags.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "grid.h"

namespace landrix {

using grid::Grid;
using grid::Window;

// The grid arrays, (kx+1) by (ky+1), 1-based; nx = kx+1, ny = ky+1.
struct ModelGrids {
  int nx = 0, ny = 0;
  Grid<double> Z, Y, s0, Area, RanField, cDepth, SoilDepth, CIF, Sed, Dsed, dZdX2, Discharge, DischargeM1,
      Erode_m1, Erode_n1, Hill_Channel_Factor;
  Grid<double> DirWeights;            // ModeDir 7 and 8 only
  Grid<std::int32_t> Direct, Region, Domain;
  Grid<std::int32_t> DirectDinf;      // ModeDir 7 and 8 only
};

inline constexpr int kMaxFixedPoints = 15000;

// Fixed-elevation points; analyses take the absolute value of each stored index.
struct FixedPoints {
  std::int32_t NFixed = 0;
  std::vector<std::int32_t> FixedI = std::vector<std::int32_t>(kMaxFixedPoints, 0);
  std::vector<std::int32_t> FixedJ = std::vector<std::int32_t>(kMaxFixedPoints, 0);
};

inline constexpr int kRegionListCapacity = 36;

// Regions met in boundary files, in the order first met; never reset during a program.
struct RegionList {
  std::int32_t RegionCount = 0;
  std::vector<std::int32_t> Regions = std::vector<std::int32_t>(kRegionListCapacity, 0);
  // Region number -> position in the list (1-based, 0 when not listed); index 0..65.
  std::vector<std::int32_t> RegionSlot = std::vector<std::int32_t>(66, 0);
  std::vector<double> RegionSediment = std::vector<double>(kRegionListCapacity, 0.0);
};

inline constexpr int kMaxInflowPoints = 2000;

struct InflowList {
  std::int32_t InflowCount = 0;
  std::vector<std::array<std::int32_t, 2>> InflowNodes = std::vector<std::array<std::int32_t, 2>>(kMaxInflowPoints);
  std::vector<std::array<double, 2>> InflowValues = std::vector<std::array<double, 2>>(kMaxInflowPoints);
};

// Flags of the mode summary, passed to the analyses.
struct RunFlags {
  bool UseDomain = true;
  bool DeterministicChannels = true;
  bool SlopeThresholdMode = false;
  bool TwoFluvialProcesses = false;
  bool SedimentTracking = false;
};

// A node is active when bit 0 of its Domain value is set.
inline bool Active(std::int32_t domain) { return (domain & 1) != 0; }

}  // namespace landrix
