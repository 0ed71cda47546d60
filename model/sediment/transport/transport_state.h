// The sediment transport module's state: the flux grids it reports through SEDANALGET,
// the second process's area term, its first-call flags and the work arrays its solvers
// keep between calls.
#pragma once

#include <cstdint>
#include <vector>

#include "grid.h"
#include "holders.h"

namespace landrix {

struct SedimentModuleState {
  bool firstCall = true;              // LANDRIX_SEDANAL: true until the end of a run's first call
  bool solver1WarningPending = true;  // SedSolver1 warns once per run
  std::int32_t SedAnalysisStatus = 0; // status of the last SEDANALGET inquiry

  support::DoubleHolder2D PotentialQs, ActualQs;  // over the window; created on a run's first call
  grid::Grid<double> AreaTerm2SedAnal;                  // nx by ny; two fluvial processes only

  // Work arrays, kept between calls and resized only when the window changes.
  struct RowLists {
    std::vector<unsigned char> inSet;  // the node takes part
    std::vector<double> Qp, Jb;
    void ensure(std::size_t n) {
      if (Qp.size() < n) {
        inSet.resize(n);
        Qp.resize(n);
        Jb.resize(n);
      }
    }
  } row;
  support::DoubleHolder2D PotentialDetachment, ActualDetachment;
  support::IntHolder2D donorCount;
  std::vector<std::int32_t> sourceI, sourceJ;

  // Start of a run: both first-call flags set; grids and work arrays kept for reuse.
  void ResetFirstCall() {
    firstCall = true;
    solver1WarningPending = true;
  }
};

SedimentModuleState& SedimentState();

// Sets the module's first-call flags for the next run (part of ResetFirstCallFlags).
void ResetSedimentFirstCallFlags();

}  // namespace landrix
