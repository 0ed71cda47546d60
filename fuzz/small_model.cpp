/*
 * Builds the shared 8 by 6 test model and reads restart files into fresh grids of 9 by 7 nodes for
 * the fuzz targets.
 */
#include "fuzz_session.h"
#include "restart_into.h"
#include "restart_read.h"
#include "starting_surface.h"

namespace fuzz {

SmallModel::SmallModel() {
  using namespace landrix;
  p.i(pn::Domain_X) = 8;
  p.i(pn::Domain_Y) = 6;
  AllocateMaskGrids(g, 9, 7);
  DomainWithoutBoundaryFile(g, 8, 6, w);
  AllocateModelGrids(g, 9, 7, 0);
  // A flat surface of height 10, unit areas and flow code 5 at every node, so the readers start
  // from filled grids.
  g.Z.fill(10.0);
  g.Area.fill(1.0);
  g.Direct.fill(5);
}

void ReadRestartOnSmallGrids(const std::string& name, bool into, bool boundaryGiven) {
  using namespace landrix;
  ModelGrids g;
  AllocateModelGrids(g, 9, 7, 0);
  FixedPoints& fixed = fuzz::ClearedFixedPoints();
  Window window;
  if (into)
    ReadRestartInto(RestartGridsOf(g), name, fixed, true, false, window, boundaryGiven);
  else
    ReadRestart(RestartGridsOf(g), name, fixed, false, true, window);
}

}  // namespace fuzz
