// The sediment transport module's state: the flux grids it reports through SEDANALGET,
// the second process's area term, its first-call flags and the work arrays its solvers
// keep between calls.
#pragma once

#include <cstdint>
#include <vector>

#include "grid.h"
#include "holders.h"
#include "whole_number_powers.h"

namespace landrix {

struct SedimentModuleState {
  bool firstCall = true;              // LANDRIX_SEDANAL: true until the end of a run's first call
  bool solver1WarningPending = true;  // SedSolver1 warns once per run
  std::int32_t SedAnalysisStatus = 0; // status of the last SEDANALGET inquiry

  // Over the window. Only the detachment-limited solver (ModeSolver 8) writes them: for
  // any other solver they would stay zero, so they are made only for that one and
  // SEDANALGET answers from the window a run's first call recorded.
  support::DoubleHolder2D PotentialQs, ActualQs;
  struct FluxWindow {
    bool made = false;  // a run's first call has been
    int i1 = 0, i2 = 0, j1 = 0, j2 = 0;
    bool contains(int x, int y) const { return x >= i1 && x <= i2 && y >= j1 && y <= j2; }
  } fluxWindow;
  grid::Grid<double> AreaTerm2SedAnal;                  // nx by ny; two fluvial processes only

  // Work arrays, kept between calls and resized only when the window changes.
  struct RowLists {
    std::vector<unsigned char> inSet;  // the node takes part
    std::vector<double> Qp, Jb;
    std::vector<double> power;  // a power per node of the row, computed back to back
    void ensure(std::size_t n) {
      if (Qp.size() < n) {
        inSet.resize(n);
        Qp.resize(n);
        Jb.resize(n);
        power.resize(n);
      }
    }
  } row;
  WholeNumberPowers dischargePowers;  // Discharge^m1 where discharges are whole numbers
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
