// Boundary files (".bnd"): a title line, the size line nx ny, then one row of characters
// per grid row, j = 1 first: "." outside, "^" an outlet, "1".."9" and "0" regions 1..10,
// any other character inside without a region; a blank is not allowed.
#pragma once

#include <cstdint>
#include <string_view>

#include "kept_input.h"
#include "model_state.h"

namespace landrix {

struct BoundarySize {
  int nx = 0, ny = 0;
};

// The size line of a boundary file, read without a word on the grid: a run from a restart
// file checks it against the restart's size before anything else is said. With kept, a file
// that is a pipe or device is read whole and kept there for InputBoundaries.
BoundarySize ReadBoundarySize(std::string_view name, rio::KeptInput* kept = nullptr);

// Reads the size line and makes Domain_X, Domain_Y the file's size (the boundary file sets
// the grid of a run without a restart file), saying so when the grid grows.
void ReadBoundaryHeader(std::string_view name, std::int32_t& Domain_X, std::int32_t& Domain_Y,
                        rio::KeptInput* kept = nullptr);

// Reads the whole file into Domain (-1 inside, 0 outside) and Region (1..10 or -1), the
// outlets into `fixed`, the regions met into `regions` (capacity maxRegions), and sets
// the window to the bounding box of the catchment. The grids' extents must hold the file.
void InputBoundaries(std::string_view name, Grid<std::int32_t>& Domain, std::int32_t& Domain_X,
                     std::int32_t& Domain_Y, FixedPoints& fixed, RegionList& regions, int maxRegions,
                     Grid<std::int32_t>& Region, Window& window, rio::KeptInput* kept = nullptr);

// Adds a region number to the list once, in the order first met.
void AddRegion(int region, RegionList& regions, int maxRegions);

// Position 1..36 of c in "1234567890abcdefghijklmnopqrstuvwxyz", -1 when absent.
int RegionIndex(char c);

// Writes nx + 1 columns by ny + 1 rows: "*" where bit 0 of mask is set, "." elsewhere,
// "^" at the outlets. Refuses grids of 200 columns or more.
void WriteBoundaryFile(const Grid<std::int32_t>& mask, std::string_view name, int nx, int ny,
                       std::string_view title, const FixedPoints& outlets);

// Writes ny rows of nx characters and a closing ".": "." where sign * Domain < 1, "^"
// where |Direct| is 5 (no outflow), "*" elsewhere.
void WriteBoundaryFile2(const Grid<std::int32_t>& Domain, const Grid<std::int32_t>& Direct, std::string_view name,
                        int nx, int ny, std::string_view title, int sign);

}  // namespace landrix
