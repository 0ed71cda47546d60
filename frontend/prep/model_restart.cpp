/*
 * Sizes the model grids to X by Y nodes, marks the raw grid records, and then reads the restart
 * through the model's reader.
 */
#include "model_restart.h"

#include "masked_records.h"
#include "restart_read.h"

namespace prep {

void ReadModelRestart(const std::string& path, int X, int Y, ModelRestart& into) {
  landrix::ModelGrids& g = into.grids;
  // All eight grids share the bounds 1..X and 1..Y.
  for (landrix::Grid<double>* a : {&g.s0, &g.RanField, &g.Y, &g.Z, &g.Area, &g.cDepth, &g.SoilDepth})
    a->allocate(1, X, 1, Y);
  g.Direct.allocate(1, X, 1, Y);
  g.nx = X;
  g.ny = Y;
  landrix::NodeGrids grids = landrix::RestartGridsOf(g);
  landrix::MarkRawGridRecords(grids, into.rawRecords);
  landrix::ReadRestart(grids, path, into.fixed, false, false, into.window);
}

}  // namespace prep
