// Gridded XYZ input: one point of a regular grid per record (x, y, z), listed row by row
// along x or column by column along y. The reader learns the layout; the points are read
// again when the run is prepared.
#pragma once

namespace prep {

struct GriddedXyzState {
  int subsamplingDialog = 0;   // the number dialog asking for the subsampling step

  void Reset() { *this = GriddedXyzState{}; }
};
GriddedXyzState& GriddedXyz();

// Reads the layout of the file named by GriddedXyzName into the run-preparation state and
// asks for the subsampling step.
void GridXYZ();
// Procedure of the subsampling dialog: stores the step, then opens the output details.
void SubSamplingCB();

}  // namespace prep
