// The sediment transport driver: one stage's uplift, runoff, erosion, hillslope diffusion
// and the solver that ModeSolver selects, giving each node's elevation change in stage.Sed.
#pragma once

#include "erosion_model.h"
#include "region_sinks.h"
#include "solver_records.h"

namespace landrix {

// What the sediment module reads of the soil layer store: the default solver's detachment
// steps and the erosion model's layer erodibility (ModeErode 4).
class SedimentLayerAccess : public SedimentLayers, public LayerErodibility {};

// The binding to the program's soil layer store.
const SedimentLayerAccess& LayerStoreAccess();

// One stage. Writes stage.Sed, Sim_Erosion, Sim_PotErosion, Erode_b1 and UpliftInc, the
// grids' Dsed, dZdX2, Discharge, DischargeM1, Erode_m1 and Erode_n1 (and what mode 2 of
// the runoff model writes), the totals (OutletYield and NetChange from 0; UpliftTotal is
// the uplift model's) and RegionSediment. The first call of a run rewrites ModeSolver 5
// to 4 in Sim_Parameters. An unknown or refused ModeSolver ends the run.
void LANDRIX_SEDANAL(SedimentStage& stage, SedimentTotals& totals, ModelGrids& grids, bool& DirChanged,
                     const FixedPoints& fixed, RegionList& regions, InflowList& inflow, const RunFlags& flags,
                     const Window& window, ParameterBlock& Sim_Parameters);
// The same with the layer store given.
void LANDRIX_SEDANAL(SedimentStage& stage, SedimentTotals& totals, ModelGrids& grids, bool& DirChanged,
                     const FixedPoints& fixed, RegionList& regions, InflowList& inflow, const RunFlags& flags,
                     const Window& window, ParameterBlock& Sim_Parameters, const SedimentLayerAccess& layers);

// The solver ModeSolver selects (0 counts as 4), after refusing its combinations with
// D-infinity directions (ModeDir 7 and 8) and with ModeErode 3 at level 1; then the
// aggradation points where that solver takes them (SolverAppliesAggradation) and, for the
// solvers that account regions, the region accounting.
void SedSolverDispatch(SedimentStage& stage, SedimentTotals& totals, ModelGrids& grids, RegionList& regions,
                       const SolverSettings& settings, const SedimentLayers& layers);

}  // namespace landrix
