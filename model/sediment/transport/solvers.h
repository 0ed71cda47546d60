// The hillslope diffusion term and the sediment solvers that ModeSolver selects. Each
// solver turns one stage's flow field into the elevation change of every node (stage.Sed).
#pragma once

#include "solver_records.h"

namespace landrix {

// Diffusive change of the stage into dZdX2 over the window. Reads s0, Area, Direct, Domain
// and, for ModeDir 7 and 8, DirectDinf and DirWeights of the grids.
void SedCapacityTerm(Grid<double>& dZdX2, const ModelGrids& grids, double dt, const Window& window,
                     const RunFlags& flags, const ParameterBlock& Sim_Parameters);

// Default solver (ModeSolver 4, 14, 0) with D8 directions: local implicit update of the
// transport-limited balance; with detachment tracked the change is scaled by each top
// layer's detachment factor and limited by the layer store. Writes stage.Sed,
// Sim_Erosion, Sim_PotErosion and Dsed.
void SedSolver4(SedimentStage& stage, Grid<double>& Dsed, const ModelGrids& grids, const SolverSettings& settings,
                const SedimentLayers& layers);

// The default solver for D-infinity directions (ModeDir 7 and 8): no layer steps, n1 of
// the parameters everywhere, OutletYield and NetChange summed.
void SedSolver4Dinf(SedimentStage& stage, Grid<double>& Dsed, SedimentTotals& totals, const ModelGrids& grids,
                    const SolverSettings& settings);

// ModeSolver 1: explicit transport-limited change; warns once per run with UseDomain.
void SedSolver1(SedimentStage& stage, SedimentTotals& totals, const ModelGrids& grids, const SolverSettings& settings);

// ModeSolver 3: local implicit update with both fluvial processes added at every node.
void SedSolver3(SedimentStage& stage, Grid<double>& Dsed, SedimentTotals& totals, const ModelGrids& grids,
                const SolverSettings& settings);

// ModeSolver 6: each node loses what its own flow can carry; adds to what Sed holds.
// Sim_Erosion keeps each node's loss of the stage (0 at the outlets).
void SedSolver6(SedimentStage& stage, const ModelGrids& grids, const SolverSettings& settings);

// ModeSolver 7: fluvial change in channels only, diffusion everywhere; refuses
// deterministic channels. The D-infinity form splits each node's flux between receivers.
void SedSolver7(SedimentStage& stage, Grid<double>& Dsed, SedimentTotals& totals, const ModelGrids& grids,
                const SolverSettings& settings);
void SedSolver7Dinf(SedimentStage& stage, Grid<double>& Dsed, SedimentTotals& totals, const ModelGrids& grids,
                    const SolverSettings& settings);

// ModeSolver 8: detachment-limited routing of the transport-limited change. Writes
// stage.Sed, Sim_Erosion, Dsed and the module's PotentialQs and ActualQs.
void LANDRIX_SEDANAL8(SedimentStage& stage, Grid<double>& Dsed, const ModelGrids& grids,
                      const SolverSettings& settings);

// Drainage-order walks of the detachment-limited solver over the window.
// PotentialQs := the sum of PotentialDetachment over each node and all nodes upstream.
void AccumulatePotentialFlux(support::DoubleHolder2D& PotentialQs, const support::DoubleHolder2D& PotentialDetachment,
                             const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& Domain, const Window& window);
// Scales each eroding node's detachment by Erode_b1 / MaxB1 and routes the actual flux,
// depositing what exceeds PotentialQs where a node's inflow is complete.
void LimitActualFlux(support::DoubleHolder2D& ActualQs, const support::DoubleHolder2D& PotentialQs,
                     support::DoubleHolder2D& ActualDetachment, support::DoubleHolder2D& PotentialDetachment,
                     const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& Domain, double MaxB1,
                     const Grid<double>& Erode_b1, const Window& window);

// Closing steps of a stage, shared by the solvers. Sim_Erosion, the record of the change
// (the yield outputs, the soil and the layers read it), is the change the surface takes:
// 0 where it is held.
// Sed gains UpliftInc at every window node whose Domain is set (whatever UseDomain says).
void AddUpliftAtDomainNodes(Grid<double>& Sed, const Grid<double>& UpliftInc, const Grid<std::int32_t>& Domain,
                            const Window& window);
// Sed := 0 at every outlet (absolute stored indices).
void ClearOutlets(Grid<double>& Sed, const FixedPoints& fixed);
// Sed := the listed yearly rate times the stage's dt at every aggradation point, in list
// order, and Sim_Erosion too where the node's surface takes it (the uplift model that lists
// them writes no uplift).
void ApplyAggradation(SedimentStage& stage, const AggradationPoints& points, const Grid<std::int32_t>& Domain,
                      bool UseDomain);
// With regions: every window node of region r >= 1 adds its Sed to its region's slot; a
// sink region's node (SinkRegion) is then held: Sed and Sim_Erosion := 0.
void AccountRegions(SedimentStage& stage, RegionList& regions, const Grid<std::int32_t>& Region, const Window& window);

}  // namespace landrix
