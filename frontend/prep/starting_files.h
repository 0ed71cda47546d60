// The starting restart file "<base>-start.rst2" and boundary file "<base>.bnd" of a model
// run prepared from a gridded XYZ or gridded raw input.
#pragma once

namespace prep {

// The version in the starting restart file's header.
float StartRestartVersion();

// Writes both files from the chosen input, the output details and the current parameters
// (which get the grid's size, for gridded XYZ input its spacing, for a raw grid its spacing
// where the pages leave GridXY at 0, else a box when the pages' differs from it, and the
// input's corner where the pages leave East and North at 0). False, with the
// reason on the console, when the grid is larger than 1000 nodes either way, or when a file
// could not be read or written (the preparation state and parameters are then as they were).
bool CreateRst2();

}  // namespace prep
