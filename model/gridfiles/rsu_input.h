// Reading RSU tables back: four lines, the sizes nx ny ncol on line 5, the column
// headers on line 6, then one row of ncol values per node, j outer and i inner.
#pragma once

#include <string_view>

#include "holders.h"
#include "model_state.h"
#include "recordio.h"

namespace landrix {

// Skips the four lines before the sizes and reads nx, ny and ncol from the fifth.
rio::Status ReadRSUSizes(rio::ListReader& in, int& nx, int& ny, int& ncol);

// Sets grid(i, j) to value number `column` (from 1) of each node row. The table must be of
// the model's grid, nxModel by nyModel nodes, and hold the column: anything else ends the
// run before the grid is touched. reverseX / reverseY store the file's columns / rows from
// the far end.
void ReadInRSUi(std::string_view name, Grid<double>& grid, int column, int nxModel, int nyModel, bool reverseX,
                bool reverseY);

// Reads nx * ny node rows of ncol values from a table positioned at its first node row
// into array(i, j, k).
void ReadRSUAll(rio::ListReader& rows, support::DoubleHolder3D& array, int nx, int ny, int ncol, bool reverseX,
                bool reverseY);

// True when `name` is a readable RSU table; ncol receives its number of columns.
bool OpenRSU(std::string_view name, int& ncol);

}  // namespace landrix
