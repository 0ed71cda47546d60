// The erosion model: per-node erodibility b1 and exponents m1, n1 of the fluvial transport
// law for every stage, chosen by ModeErode modulo 20 (0 uniform with the channel factor,
// 1 reduced with the depth eroded, 2 and 3 by region, 4 from the soil layers), and the
// regional channel-initiation factor offered beside it.
#pragma once

#include <cstdint>

#include "grid.h"
#include "model_parameters.h"
#include "model_state.h"

namespace landrix {

// Where ModeErode 4 takes b1 from. The driver binds it to the soil layer store: the b1 of
// layer 1 (LayerGetLayerDataR8, option 202) on the first call of a run, the b1 of the
// node's flow layer (LayerGetAtNode, option 302) on later calls. Their status is not
// examined, so a getter that fails returns its default value.
class LayerErodibility {
 public:
  virtual ~LayerErodibility() = default;
  virtual double SurfaceLayerB1(int i, int j) const = 0;
  virtual double FlowLayerB1(int i, int j) const = 0;
};

// The erosion module's state: one instance per program. The grids are kept between runs
// and reused while the grid extents stay the same.
struct ErosionModuleState {
  bool firstCall = true;
  Grid<double> tempA;                          // stochastic channel term (modes 0 to 3)
  Grid<double> Region_b1, Region_m1, Region_n1; // regional values (modes 2 and 3)
  double c1 = 0.0, c2 = 0.0;                   // depth reduction of mode 1

  // LANDRIX_MyCIFactor's own first call and regional grids.
  bool ciFirstCall = true;
  Grid<double> Region_b5, Region_m5, Region_n5;

  // Start of a run: both first-call flags set; grids and values kept for reuse.
  void ResetFirstCall();
};

ErosionModuleState& ErosionModule();

// Whether a run keeps Erode_m1 and Erode_n1 as grids: only by region (mode 3) and under
// the user's hook do they vary by node; elsewhere every node takes m1 and n1.
inline bool ErosionExponentsPerNode(std::int32_t ModeErode) { return ModeErode < 0 || ModeErode % 20 == 3; }
void ResetErosionFirstCallFlags();

// Fills Erode_b1, Erode_m1 and Erode_n1 over the window for one stage and sets DirChanged.
// Erode_m1 and Erode_n1 are written only where allocated; mode 3 makes them when absent.
// Reads Domain, RanField, s0, Y, Z and Area of the grids, ZStart (the elevations at the
// start of the run), the flags UseDomain and DeterministicChannels, and model file 1
// (Erosion) in modes 1 to 3. layers is read in mode 4 only (0.0 for every node when
// none is given). Time is not read; it is part of the list a user routine receives.
void LANDRIX_MYEROSION(Grid<double>& Erode_b1, Grid<double>& Erode_m1, Grid<double>& Erode_n1,
                       const ModelGrids& grids, const Grid<double>& ZStart, const RunFlags& flags,
                       bool& DirChanged, const Window& window, double Time, const ParameterBlock& Sim_Parameters,
                       const LayerErodibility* layers = nullptr);

// The regional channel-initiation factor (no part of the model calls it): with ModeChanel
// 3, F := F^q * G^((Region_m5 - 1) * q) over the window (active nodes only with
// UseDomain); the region grids come from model file 6 (Channel) on the first call of a run.
// firstCallOut is set true on that first call.
void LANDRIX_MyCIFactor(Grid<double>& F, double q, bool UseDomain, const Grid<std::int32_t>& Domain,
                        bool& firstCallOut, const Grid<double>& G, int nx, int ny, const Window& window,
                        const ParameterBlock& Sim_Parameters);

}  // namespace landrix
