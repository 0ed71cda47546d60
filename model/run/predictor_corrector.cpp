// Heun's step: the saved state plus the mean of the predictor and corrector changes.
#include "stage_routines.h"

namespace landrix {

void PredictorCorrectorAverage(ModelGrids& g, Grid<double>& SoilZ, const SubStepCopies& copies,
                               support::DoubleHolder2D& Erosion, const support::DoubleHolder2D& ErosionC,
                               StageTotals& predictor, const StageTotals& corrector, StageAverages& averages,
                               const Window& w, const RunFlags& flags) {
  const bool deterministic = flags.DeterministicChannels;
  const Grid<double>& soilSaved = copies.SoilDepthSaved.allocated() ? copies.SoilDepthSaved : g.SoilDepth;
  const bool soilBase = SoilZ.allocated();
  const int n = w.i2 - w.i1 + 1;
  for (int j = w.j1; j <= w.j2 && n > 0; ++j) {
    // Row pointers: the grids, the copies and the holders each keep their own layout.
    const std::int32_t* domain = &g.Domain(w.i1, j);
    double *y = deterministic ? &g.Y(w.i1, j) : nullptr, *sed = &g.Sed(w.i1, j), *erosion = &Erosion(w.i1, j);
    double *z = &g.Z(w.i1, j), *soil = &g.SoilDepth(w.i1, j), *soilZ = soilBase ? &SoilZ(w.i1, j) : nullptr;
    const double* ySaved = deterministic ? &copies.YSaved(w.i1, j) : nullptr;
    const double *sedCorrector = &copies.SedCorrector(w.i1, j), *erosionC = &ErosionC(w.i1, j);
    const double *zSaved = &copies.ZSaved(w.i1, j), *soilBefore = &soilSaved(w.i1, j);
    for (int k = 0; k < n; ++k) {
      if (flags.UseDomain && !Active(domain[k])) continue;
      // The corrector stage has advanced Y from the predicted state.
      if (deterministic) y[k] = 0.5 * (y[k] + ySaved[k]);
      sed[k] = 0.5 * (sed[k] + sedCorrector[k]);
      erosion[k] = 0.5 * (erosion[k] + erosionC[k]);
      z[k] = zSaved[k] + sed[k];
      soil[k] = 0.5 * (soilBefore[k] + soil[k]);
      if (soilBase) soilZ[k] = z[k] - soil[k];
    }
  }
  predictor.Second = 0.5 * (predictor.Second + corrector.Second);
  predictor.First = 0.5 * (predictor.First + corrector.First);
  averages.Ratio = predictor.Second == 0.0 ? 0.0 : -(predictor.First / predictor.Second);
  averages.Sum = predictor.First + predictor.Second;
}

}  // namespace landrix
