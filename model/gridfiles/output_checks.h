// Checks made before an output file is opened, so that a file is either written whole with
// values that read back, or not at all: no NaN or infinity, and no integer of the parameter
// block that fills its header field and runs into the field before it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

// The integers of the parameter block are written as I10 and read back list-directed: a
// value needs a blank before it, so nine characters at most.
inline constexpr std::int32_t kSmallestHeaderInteger = -99999999;
inline constexpr std::int32_t kLargestHeaderInteger = 999999999;
inline bool FitsHeaderField(std::int32_t v) { return v >= kSmallestHeaderInteger && v <= kLargestHeaderInteger; }

// A grid an output carries: only its active nodes when `activeOnly` (and a mask is given).
struct OutputGrid {
  const char* name;
  const Grid<double>* grid;
  bool activeOnly = true;
};

// Ends the run with a level-1 message naming the grid, the node and the file when a value
// of nodes 1..kx by 1..ky is not finite. Domain is null when every node is written.
void RequireFiniteOutput(std::span<const OutputGrid> grids, int kx, int ky, const Grid<std::int32_t>* Domain,
                         std::string_view file);

// Ends the run with a level-1 message naming the first parameter that is not finite or, for
// an integer, does not fit its header field (and the range that fits). The grid size may be
// left to the grid-size check, whose message names the file it came from. A b3 below 0, which
// makes every discharge negative, ends it too.
void RequireUsableParameters(const ParameterBlock& p, bool exceptGridSize = false);

// The same for the parameter block as a restart header carries it (reals times their
// scale): a non-finite real, or an integer that does not fit its field, ends the run.
void RequireWritableParameters(const ParameterBlock& p, const std::array<double, 50>& scale, std::string_view file);

}  // namespace landrix
