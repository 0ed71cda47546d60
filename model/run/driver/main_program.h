// LANDRIX_MAIN: the model program from its setup file and command input to the end of its
// run and the timing summary.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "command_input.h"
#include "compute.h"
#include "kept_input.h"
#include "model_state.h"
#include "output_options.h"
#include "random.h"
#include "run_start_warnings.h"
#include "setup_file.h"
#include "timing.h"

namespace landrix {

// What the main program owns for the whole program.
struct ModelProgram {
  std::string folder;          // of the setup file, from "default-directory.txt"
  int processors = 1;
  int threads = 1;
  SetupSettings setup;
  OutputRequests requests;
  CommandInput command;
  ModelGrids grids;
  Grid<double> SoilZ;
  Window window;
  std::array<double, 2> xrange{}, yrange{};
  FixedPoints fixed;
  RunFlags flags;
  RegionList regions;
  InflowList inflow;
  ComponentTimers timers;
  // The restart and boundary files, read for their headers and later whole: a pipe's bytes
  // are kept from the first reading.
  rio::KeptInput restartInput, boundaryInput;
  long joinedMasked = 0;   // masked records of the restart in the domain for want of a boundary file
  // The generator as the surface generated from scratch found it: a simulation that draws
  // the surface's own values generates its surface again from there.
  support::Ran2State surfaceRandom;
  StartWarnings startWarnings;
};

// The program; ends through StopRun (status 0 after a normal end).
[[noreturn]] void LANDRIX_MAIN();

// The output plan of a run from the command input and the setup file.
OutputPlan MakeOutputPlan(const ModelProgram& m);

// Domain, Region, the outlets and the window from the boundary file, or without one the
// grid of Domain_X by Domain_Y active inside its edge (the outlets must then be known).
void SetActiveNodes(ModelProgram& m);

// What every run does once its parameters are set and converted: the note of the listed
// output times it never reaches (naming where its RunTime came from, when given), the warnings
// of what it will not do as asked (each text once in a series), the layer
// stacks of the run, the work holders over the window (Sim_FlowB1 starting at flowB1) and
// the driver.
void RunModel(ModelProgram& m, ParameterBlock& Sim_Parameters, const OutputPlan& plan, int simulation,
              double flowB1, std::string_view runTimeSource = {});

}  // namespace landrix
