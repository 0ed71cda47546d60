// The model's grids set up by the main program: the active mask without a boundary file,
// the grids allocated after the start answer, and the generated starting surface.
#pragma once

#include <cstdint>

#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

// Allocates every grid of g in the main program's order, nx by ny, zero-filled; DirectDinf
// and DirWeights only for ModeDir 7 and 8; Erode_m1 and Erode_n1 are made by each run that
// varies them by node. A failure ends the run naming the array.
void AllocateModelGrids(ModelGrids& g, int nx, int ny, int modeDir);
// Region and Domain only (before the boundary file is read).
void AllocateMaskGrids(ModelGrids& g, int nx, int ny);

// Without a boundary file: the window 2..Domain_X by 2..Domain_Y, active exactly there.
void DomainWithoutBoundaryFile(ModelGrids& g, int kx, int ky, Window& window);

// With a boundary file whose catchment reaches row or column 1: warns, raises i1 and j1
// to 2 and makes row 1 and column 1 inactive.
void KeepOffLowerBoundaries(ModelGrids& g, int kx, int ky, Window& window);

// The starting surface drawn from Ran2 with `seed` over the window and its ghost ring;
// the outlets take Y = YFix.
void GenerateStartingSurface(ModelGrids& g, const Window& window, const ParameterBlock& p, std::int32_t seed,
                             const FixedPoints& outlets);

}  // namespace landrix
