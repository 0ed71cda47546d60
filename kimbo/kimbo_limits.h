// Fixed sizes, limits and the version of the terrain statistics program.
#pragma once

namespace kimbo {

// The program's version as it prints it (a single-precision value).
inline constexpr float kVersion = 1.14f;

inline constexpr int MaxNodes = 123000;          // analyses that keep per-node tables of this size
inline constexpr int MaxFixedPoints = 500;       // fixed-elevation points a text restart file may list
inline constexpr int MaxOutlets = 500;           // outlets kept from a boundary file
inline constexpr int MaxBoundaryWidth = 1000;    // widest boundary file row
inline constexpr int MaxScriptLines = 20;        // lines kept from a script file
inline constexpr int MaxAreaGridSide = 350;      // largest kx and ky of the area routines
inline constexpr int MaxAreaSweeps = 1300;       // sweeps before the area analysis gives up

// Width of the command line and of every name field.
inline constexpr int kLineWidth = 80;

}  // namespace kimbo
