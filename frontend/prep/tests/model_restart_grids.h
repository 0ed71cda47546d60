// A restart file read by the model's own reader, as the model reads its starting file.
#pragma once

#include <string>

#include "model_state.h"
#include "restart_read.h"

namespace prep::testing {

struct ModelRestart {
  landrix::ModelGrids grids;
  landrix::FixedPoints fixed;
  landrix::Window window;
};

// Reads the file into grids of X by Y nodes; within a testkit::SupportSession, as the
// reader reports through the model's messages.
inline void ReadModelRestart(const std::string& path, int X, int Y, ModelRestart& into) {
  landrix::ModelGrids& g = into.grids;
  for (landrix::Grid<double>* a : {&g.s0, &g.RanField, &g.Y, &g.Z, &g.Area, &g.cDepth, &g.SoilDepth})
    a->allocate(1, X, 1, Y);
  g.Direct.allocate(1, X, 1, Y);
  g.nx = X;
  g.ny = Y;
  landrix::ReadRestart(landrix::RestartGridsOf(g), path, into.fixed, false, false, into.window);
}

}  // namespace prep::testing
