// The time-stepping driver: one run of the model from the prepared state to its end, in
// iterations of predictor and corrector sub-steps, with the run reports, the termination
// tests and the outputs at the listed times.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "grid.h"
#include "holders.h"
#include "model_parameters.h"
#include "model_state.h"
#include "raw_output.h"
#include "rsu_output.h"
#include "soilanal.h"
#include "timing.h"

namespace landrix {

// The per-run holders the main program allocates over the window (the bedrock ones are
// made by the soil analysis).
struct RunHolders {
  support::DoubleHolder2D Sim_Erosion, Sim_ErosionC, Sim_SM, Sim_FlowB1, Sim_FlowAge, Sim_PotErosion,
      Sim_PotErosionC;
  BedrockHolders bedrock;
};

// Where and when the run writes its outputs.
struct OutputPlan {
  std::string baseName = std::string(80, ' ');   // generic name, or the raw file's name
  int baseLength = 0;
  std::string extension = ".rst2";               // ".rst2" or ".raw "
  int startTime = 0;
  std::vector<std::int64_t> times;               // listed output iterations, in list order
  std::array<double, 2> xrange{}, yrange{};
  bool xyz = false;                              // grid.xyz after every grid output
  bool rstOverwrite = false;                     // restart files may be replaced
  std::vector<RsuRequest> rsu;
  RsuOptionTexts rsuTexts;
  bool savePredictorSed = false, saveCorrectorSed = false;
  bool fromRestart = false;                      // the surface is a restart file's
  long joinedMasked = 0;                         // its masked records joined the domain (no boundary file)
};

// What the driver keeps for the whole program.
struct DriverProgramState {
  std::string OutputFileName = std::string(80, ' ');
  support::DoubleHolder2D Predictor_sed, Corrector_sed;
  RawOutput raw;
  RsuWork rsu;
};
DriverProgramState& DriverState();

// The model state one run advances.
struct RunState {
  ModelGrids& g;
  Grid<double>& SoilZ;
  const Window& window;
  const RunFlags& flags;
  const FixedPoints& fixed;
  RegionList& regions;
  InflowList& inflow;
  RunHolders& holders;
};

// One run; on return Z and the other state grids hold the end state and Sim_Parameters
// has RunTime 0.
void LANDRIX_COMPUTE(RunState& state, ParameterBlock& Sim_Parameters, const OutputPlan& outputs,
                     ComponentTimers& timers, int simulation);

}  // namespace landrix
