// The mechanics of the predictor-corrector time loop: averaging the two stages of a
// sub-step and the stability-limited number of sub-steps. (The ghost-ring fills and the
// bilinear cell value are in stage_services.h.)
#pragma once

#include <cstdint>

#include "holders.h"
#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

// The three totals a sediment transport stage accumulates over the nodes.
struct StageTotals {
  double First = 0.0, Second = 0.0, Third = 0.0;
};
// The two values derived from the averaged totals.
struct StageAverages {
  double Sum = 0.0, Ratio = 0.0;
};

// The state saved at the start of a sub-step and the corrector stage's elevation change.
// The corrector advances the channel state in Y itself. SoilDepthSaved is made only when a
// stage changes the soil depth (SoilAnalysisChangesDepth).
struct SubStepCopies {
  Grid<double> ZSaved, YSaved, SoilDepthSaved, SedCorrector;
};

// Soil modes 1 to 3 change SoilDepth during a stage; every other mode leaves it as it is.
inline bool SoilAnalysisChangesDepth(const ParameterBlock& p) {
  const std::int32_t mode = p.i(pn::ModeSoil);
  return mode >= 1 && mode <= 3;
}

// Replaces the state after both stages by the saved state plus the mean of the two stage
// changes: Y (deterministic channels only), Sed, Erosion, Z, SoilDepth and SoilZ at every
// active node; then the predictor's First and Second become the stage means, and Sum and
// Ratio follow from them. Without SoilDepthSaved the present SoilDepth stands for the saved
// one (no stage changed it); SoilZ is written only when it is allocated.
void PredictorCorrectorAverage(ModelGrids& g, Grid<double>& SoilZ, const SubStepCopies& copies,
                               support::DoubleHolder2D& Erosion, const support::DoubleHolder2D& ErosionC,
                               StageTotals& predictor, const StageTotals& corrector, StageAverages& averages,
                               const Window& w, const RunFlags& flags);

// What one measurement of the adaptive step went by: the mean elevation of the nodes of
// nonzero elevation, the height it measured against (that mean, floored) and the count
// before it was truncated. `defined` is false when no active node has a nonzero elevation.
struct AdaptiveStepMeasure {
  bool defined = false;
  double meanElevation = 0.0;
  double against = 0.0;
  double count = 1.0;
};

// From the stage change Sed computed over dt, the number of sub-steps that keeps the mean
// change and the mean transport term within their limits of the mean elevation (Count at
// least 1), and dt = 1 / Count; 1 and 1.0 when no active node has a nonzero
// elevation. Reads Sed, s0, Area, Z and Domain; m3, b3, m1, n1, b1. `seen`, when given,
// receives what the measurement went by.
void AdaptiveTimeStep(double& dt, std::int32_t& Count, const ModelGrids& g, const Window& w, bool UseDomain,
                      const ParameterBlock& Sim_Parameters, AdaptiveStepMeasure* seen = nullptr);

// Sub-steps of an iteration with a fixed step: 1 / TimeStep truncated (0 for a step
// above 1), at most the largest 32-bit count.
std::int32_t FixedSubStepCount(double TimeStep);
// Sub-steps of an adaptive iteration: the previous count blended with the stable one
// (weights 0.9 and 0.1), truncated; below 2 it is 1.
std::int32_t BlendedSubStepCount(std::int32_t previous, std::int32_t stable);

}  // namespace landrix
