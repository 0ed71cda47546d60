// Region files: a title and three more lines that are not read, the size line nx ny on
// line 5, then one row of characters per grid row, j = 1 first. The character's position
// in the region alphabet is the region number; "." is no region.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "holders.h"
#include "model_state.h"

namespace landrix {

// "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ*^": region 1 to 64.
inline constexpr std::string_view kRegionAlphabet = "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ*^";

// The region number a row character stands for: 0 for ".", 1..64 for the alphabet, 65
// for any other character except the blank.
int RegionNumber(char c);

// Reads the region numbers into Region; the file's size must equal nxModel by nyModel and
// fit the grid. status is 0 (a failure ends the run).
void ReadRegionFile(std::string_view name, Grid<std::int32_t>& Region, int nxModel, int nyModel, int& status);

// Reads only whether each node has a region into the mask, within the mask's bounds. The
// file may be smaller than the model's grid, at most nxModel by nyModel.
void ReadRegionFileNoCheck(std::string_view name, support::LogicalHolder2D& mask, int& status,
                           int nxModel = std::numeric_limits<int>::max(), int nyModel = std::numeric_limits<int>::max());

// Writes nx by ny nodes of Region (a file of that name must not exist yet): "." where
// sign * Region is below 1, else the region's character, "?" from region 62 on.
void WriteRegionFile(const Grid<std::int32_t>& Region, std::string_view name, int nx, int ny,
                     std::string_view title, int sign);

}  // namespace landrix
