// Work storage of the area-slope-elevation, cumulative-area, hypsometry, convergence and
// width-function analyses, kept between calls and rebuilt by each.
#pragma once

#include <cstdint>
#include <vector>

#include "node_array.h"

namespace kimbo {

struct AseWork {
  NodeArray<float> NodeSlope, MeanElevation;   // stay as computed until the next call
  NodeArray<std::int32_t> Area;                 // the areas recomputed for the output only
  // Node values sorted together by area.
  std::vector<std::int32_t> area;
  std::vector<float> slope, elevation, meanElevation;
};

struct CadWork {
  std::vector<float> A;   // catchment areas, sorted
  std::vector<float> B;   // bin areas
};

struct HypsometryWork {
  std::vector<float> E;   // catchment elevations, sorted
};

struct WidthWork {
  std::vector<float> L, w;                 // path lengths (sorted) and node weights
  std::vector<std::int32_t> next;          // downstream node of a walk, 0 where it ends
  std::vector<float> step;                 // length of the step leaving each node
  std::vector<std::int32_t> steps;         // path steps of each node (counted variant)
  std::vector<std::int32_t> stack;
  std::vector<std::uint8_t> flagged;       // CountSources
  std::vector<std::int32_t> sources;
};

struct CurveModuleState {
  AseWork ase;
  CadWork cad;
  HypsometryWork hypsometry;
  std::vector<std::int32_t> inflow;   // inflowing neighbours per node (convergence)
  WidthWork width;

  void reset() { *this = CurveModuleState{}; }
};

}  // namespace kimbo
