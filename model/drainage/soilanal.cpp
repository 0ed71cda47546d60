// The soil step of a stage: the bedrock surface with its directions, slopes and areas
// (ModeSoil 2 and 3), then soil production.
#include "soilanal.h"

#include <algorithm>

#include "areas.h"
#include "diranal.h"
#include "stage_services.h"

namespace landrix {

namespace {

// Routine name passed to AllocationError when a bedrock holder cannot be allocated.
constexpr const char* kRoutine = "LANDRIX_SOILANAL";

template <class T>
void AllocateBedrock(grid::BoundedArray<T, 2>& h, const Window& w, int ring, const char* what) {
  int status = 0;
  // The holder spans the window widened by ring nodes on each side. For example, i1 = 2, i2 = 6
  // and ring 1 give i from 1 to 7. A nonzero status ends in AllocationError.
  support::AllocateHolder(h, w.i1 - ring, w.i2 + ring, w.j1 - ring, w.j2 + ring, status);
  if (status != 0) support::AllocationError(what, kRoutine);
}

template <class T>
bool HasBounds(const grid::BoundedArray<T, 2>& h, const Window& w, int ring) {
  // Needs the holder allocated and every bound to match exactly, not merely to cover the window.
  return h.allocated() && h.lower(1) == w.i1 - ring && h.upper(1) == w.i2 + ring && h.lower(2) == w.j1 - ring &&
         h.upper(2) == w.j2 + ring;
}

// Allocated on the first call of a run; also when holders that do not fit this window
// are handed in, so that no write falls outside them.
void PrepareBedrock(SoilModuleState& s, BedrockHolders& b, const Window& w) {
  const bool fit = HasBounds(b.BedRockZ, w, 1) && HasBounds(b.BedRockArea, w, 0) &&
                   HasBounds(b.BedRockSlope, w, 0) && HasBounds(b.BedRockDirections, w, 0);
  // Later calls reuse the holders only while all four still match this window.
  if (!s.firstCall && fit) return;
  AllocateBedrock(b.BedRockZ, w, 1, "BedRockZ");
  AllocateBedrock(b.BedRockArea, w, 0, "BedRockArea");
  AllocateBedrock(b.BedRockSlope, w, 0, "BedRockSlope");
  AllocateBedrock(b.BedRockDirections, w, 0, "BedRockDirections");
  // Cleared only after all four allocations, so the next call reuses them.
  s.firstCall = false;
}

}  // namespace

SoilModuleState& SoilState() {
  // Function-local static, so every caller shares one state that is built on first use.
  static SoilModuleState state;
  return state;
}

void ResetSoilFirstCallFlags() { SoilState().ResetFirstCall(); }

void LANDRIX_SOILANAL(ModelGrids& grids, const Grid<double>& /*stageChange*/, const Grid<double>& /*SoilZ*/,
                      bool UseDomain, double dt, const Window& w, const ParameterBlock& Sim_Parameters,
                      const support::DoubleHolder2D& stageErosion, const FixedPoints& /*fixed*/,
                      support::DoubleHolder2D& Sim_SM, BedrockHolders& bedrock) {
  const std::int32_t mode = Sim_Parameters.i(pn::ModeSoil);
  // Modes outside 1 to 3 leave SoilDepth and Sim_SM untouched.
  if (mode < 1 || mode > 3) return;
  if (mode == 1) {
    ProduceSoil(grids.SoilDepth, grids.Area, grids.s0, grids.Domain, UseDomain, dt, w, Sim_Parameters, stageErosion,
                Sim_SM);
    return;
  }

  SoilModuleState& s = SoilState();
  PrepareBedrock(s, bedrock, w);
  support::DoubleHolder2D& BedRockZ = bedrock.BedRockZ;
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) BedRockZ(i, j) = grids.Z(i, j) - grids.SoilDepth(i, j);
  // BedRockZ carries a one-node ring so that direction finding can read the neighbours of edge
  // nodes.
  FillGhostCellsAlloc(BedRockZ, UseDomain, w);

  const DirectionInput in{UseDomain, &grids.Domain, &BedRockZ, nullptr, nullptr, w, grids.nx, grids.ny};
  DirectionOutput out{&bedrock.BedRockDirections, &bedrock.BedRockSlope, 0, false};
  if (mode == 2) {
    SteepestDescentD8(in, out);
    BedrockArea(bedrock.BedRockArea, bedrock.BedRockDirections, grids.Domain, UseDomain, w, s.noInflow);
  } else {
    // The pit copy is reallocated only when its bounds no longer match BedRockZ.
    if (!s.BedRockZPit.allocated() || s.BedRockZPit.bounds() != BedRockZ.bounds()) {
      if (!s.BedRockZPit.allocate(BedRockZ.bounds())) support::AllocationError("BedRockZPit", kRoutine);
    }
    // Filling works on the copy, so BedRockZ itself keeps the unfilled surface.
    std::copy(BedRockZ.begin(), BedRockZ.end(), s.BedRockZPit.begin());
    s.lastFill = FillBedrockPits(s, s.BedRockZPit, bedrock, grids.Domain, UseDomain, w);
    BedrockArea(bedrock.BedRockArea, bedrock.BedRockDirections, grids.Domain, UseDomain, w, s.noInflow);
    // This runs after the area, so the slopes passed to ProduceSoil come from the unfilled
    // BedRockZ. The area follows the directions that the filling left behind.
    SteepestDescentD8(in, out);
  }
  ProduceSoil(grids.SoilDepth, bedrock.BedRockArea, bedrock.BedRockSlope, grids.Domain, UseDomain, dt, w,
              Sim_Parameters, stageErosion, Sim_SM);
}

}  // namespace landrix
