// The sizes bankraster works within and the restart state it holds for the whole run: the
// parameter block, the fixed-elevation points and the six node grids of the restart file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "grid.h"
#include "model_parameters.h"

namespace bankraster {

using grid::Grid;
using landrix::ParameterBlock;

// Largest grid, in nodes each way; the most points in one bank.
inline constexpr int kMaxGridNodes = 500;
inline constexpr int kMaxBankPoints = 500;

struct RestartState {
  RestartState() { params.names.fill(std::string(80, ' ')); }

  double version = 0.0;              // as read (a 32-bit value widened)
  ParameterBlock params;             // numbers 1-20, 21-70 and the ten names
  std::vector<std::pair<std::int32_t, std::int32_t>> fixed;   // (i, j) of each point
  Grid<double> s0, RanField, Y, Z;
  Grid<double> Area;                 // read as a real, written truncated toward zero
  Grid<std::int32_t> Direct;

  int nx() const { return params.i(landrix::pn::Domain_X); }
  int ny() const { return params.i(landrix::pn::Domain_Y); }
  // Allocates the six grids for nx by ny nodes, zero.
  void allocate();
  void reset() { *this = RestartState{}; }
};

}  // namespace bankraster
