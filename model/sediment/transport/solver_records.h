// The records a sediment solver works on: the stage's own grids and holders, the totals it
// reports, the settings it reads, the aggradation points and its access to the soil
// layer store.
#pragma once

#include <cstdint>
#include <span>

#include "grid.h"
#include "holders.h"
#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

// The grids of one stage that are not among the model's grids: the time-stepping driver
// passes its predictor or corrector grid as Sed, and keeps Erode_b1 and UpliftInc itself.
struct SedimentStage {
  Grid<double>& Sed;                        // out: the stage's elevation change, uplift included
  const Grid<double>& ZStart;               // elevations at the start of the run
  Grid<double>& Erode_b1;                   // erodibility of every node (erosion model)
  Grid<double>& UpliftInc;                  // uplift of every node over the stage (uplift model)
  support::DoubleHolder2D& Sim_Erosion;     // out: change without uplift, over the window
  support::DoubleHolder2D& Sim_PotErosion;  // out: potential change (layers with detachment)
  double Time = 0.0;                        // model time of the stage
  double dt = 0.0;                          // length of the stage
  std::int32_t UpliftState = 0;             // the uplift model's counter
  // The uplift model counts from the run's absolute start time, so that a run continued
  // from its own output goes on as the straight run: UpliftTime is Time on that count.
  double UpliftTime = 0.0;
  bool InIteration = true;                  // false for the initial stage before iteration 1
};

// Totals of one stage for the run report.
struct SedimentTotals {
  double OutletYield = 0.0;  // sediment leaving through the outlets (some solvers)
  double NetChange = 0.0;    // sum of the change without uplift (some solvers)
  double UpliftTotal = 0.0;  // the uplift model's running value; never reset here
};

// Known aggradation points of the uplift model, in list order.
struct AggradationPoints {
  std::span<const double> Aggrade;
  std::span<const std::int32_t> AggradeX, AggradeY;
};

// What the default solver asks of the soil layer store.
class SedimentLayers {
 public:
  virtual ~SedimentLayers() = default;
  // LAYERGET option 3: detachment tracked (false while the layer mode is off).
  virtual bool DetachmentOn() const = 0;
  // LAYERGET option 210 at a node: the detachment factor of its top layer.
  virtual double TopLayerDetachment(int i, int j) const = 0;
  // Limits deposition to the sediment arriving from upstream (LayerSedimentTerm).
  virtual void SedimentTerm(Grid<double>& Sed, support::DoubleHolder2D& Sim_Erosion,
                            const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& Domain,
                            const Window& window) const = 0;
};

// What every solver reads besides the grids.
struct SolverSettings {
  const ParameterBlock& params;
  const RunFlags& flags;
  const Window& window;
  const FixedPoints& fixed;
  double QsTHoldDt = 0.0;                            // QsTHold * dt
  const Grid<double>& AreaTerm2SedAnal;              // area term of the second process (when on)
  AggradationPoints aggradation;
};

}  // namespace landrix
