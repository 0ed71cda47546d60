// The burn-in as one step of bankraster: the thinned banks burnt into the elevations, with
// every console line of the run; the files are written afterwards from the result.
#pragma once

#include <string>
#include <vector>

#include "burn.h"
#include "bankraster_console.h"

namespace bankraster {

struct BurnResult {
  BurnGrids grids;                   // bank cells and the final raster
  std::vector<std::string> elevTst;  // both halves of "elev.tst"
};

// Reads the thinned bank file, burns the banks into Z's raster, fills single-cell pits,
// hands the centimetre elevations back into Z and rebases the raster.
void BurnContourBanks(Console& con, Grid<double>& Z, const BurnGeometry& g, const std::string& bankFile,
                      BurnResult& result);

}  // namespace bankraster
