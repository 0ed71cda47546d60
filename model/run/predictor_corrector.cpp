// Heun's step: the saved state plus the mean of the predictor and corrector changes.
#include "active_nodes.h"
#include "stage_routines.h"

namespace landrix {

void PredictorCorrectorAverage(ModelGrids& g, Grid<double>& SoilZ, const SubStepCopies& copies,
                               support::DoubleHolder2D& Erosion, const support::DoubleHolder2D& ErosionC,
                               StageTotals& predictor, const StageTotals& corrector, StageAverages& averages,
                               const Window& w, const RunFlags& flags) {
  const bool deterministic = flags.DeterministicChannels;
  const Grid<double>& soilSaved = copies.SoilDepthSaved.allocated() ? copies.SoilDepthSaved : g.SoilDepth;
  const bool soilBase = SoilZ.allocated();
  ForEachActiveNode(w, flags.UseDomain, g.Domain, [&](int i, int j) {
    // The corrector stage has advanced Y from the predicted state.
    if (deterministic) g.Y(i, j) = 0.5 * (g.Y(i, j) + copies.YSaved(i, j));
    g.Sed(i, j) = 0.5 * (g.Sed(i, j) + copies.SedCorrector(i, j));
    Erosion(i, j) = 0.5 * (Erosion(i, j) + ErosionC(i, j));
    g.Z(i, j) = copies.ZSaved(i, j) + g.Sed(i, j);
    g.SoilDepth(i, j) = 0.5 * (soilSaved(i, j) + g.SoilDepth(i, j));
    if (soilBase) SoilZ(i, j) = g.Z(i, j) - g.SoilDepth(i, j);
  });
  predictor.Second = 0.5 * (predictor.Second + corrector.Second);
  predictor.First = 0.5 * (predictor.First + corrector.First);
  averages.Ratio = predictor.Second == 0.0 ? 0.0 : -(predictor.First / predictor.Second);
  averages.Sum = predictor.First + predictor.Second;
}

}  // namespace landrix
