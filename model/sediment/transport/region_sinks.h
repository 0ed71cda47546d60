// Region sinks: under a solver that accounts regions, a node of regions 1 to 10 gives its
// stage's change to its region's account and keeps its surface. The solver dispatch, the
// layer shift and the records of change all ask here.
#pragma once

#include <cstdint>

#include "model_state.h"

namespace landrix {

// Whether the solver of ModeSolver (as it runs: 5 has become 4 by then) accounts regions.
bool SolverAccountsRegions(int ModeSolver);
// Whether the stage of that solver takes the aggradation points: the dispatch's own
// choice, which applies them (the D8 default solvers and the detachment-limited one).
bool SolverAppliesAggradation(int ModeSolver, bool dinfinity);

// A region whose nodes an accounting solver holds; regions above 10 are counted only.
inline bool SinkRegion(std::int32_t region) { return region >= 1 && region <= 10; }

// Whether a node of a region is held at its region's account in a run.
class RegionSinks {
 public:
  RegionSinks(const RegionList& regions, int ModeSolver)
      : on_(regions.RegionCount != 0 && SolverAccountsRegions(ModeSolver)) {}
  bool on() const { return on_; }
  bool holds(std::int32_t region) const { return on_ && SinkRegion(region); }

 private:
  bool on_;
};

}  // namespace landrix
