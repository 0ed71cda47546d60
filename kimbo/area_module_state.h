// Work storage of the area routines, kept between calls and grown with the grid.
#pragma once

#include <cstdint>
#include <vector>

namespace kimbo {

struct AreaModuleState {
  // What a step down a flow path reads, in one small record per node so that the rows
  // around the walks stay cached.
  struct Step {
    std::int8_t code = 0;      // flow code whose target takes the node's area; 0 for none
    std::int8_t pending = 0;   // donors not yet arrived; -1 once passed on
    std::uint16_t height = 0;  // nodes on the longest path ending here (held at the sweep limit)
  };
  std::vector<Step> steps;
  std::vector<std::int32_t> pending;   // upstream nodes not yet passed on (mean-elevation pass)
  std::vector<std::int64_t> sweep;     // areas of one sweep, when sweeping is needed
  std::vector<std::int64_t> previous;
  std::vector<float> sums;             // elevation sums of the mean-elevation pass
  std::vector<std::int32_t> sources;   // sources of the mean-elevation pass, in order found
  std::vector<std::int32_t> completedBy;   // the walk that passed a node on (0: not yet)

  // Frees the storage; nothing in it carries over between calls anyway.
  void reset() { *this = AreaModuleState{}; }
};

}  // namespace kimbo
