// The node records of a starting restart file made from a gridded XYZ file: the file is
// read again from its start and every step-th point of every step-th row (or column) is
// kept, whichever way the file lists the grid.
#pragma once

#include <string>
#include <vector>

#include "recordio.h"

namespace prep {

struct XyzSampling {
  int pointsX = 0, pointsY = 0;   // points along x and y in the file
  int step = 1;
  bool xRunsFirst = true;         // rows of equal y, else columns of equal x
  int X = 0, Y = 0;               // nodes of the starting grid
};

// The kept elevations, node (i, j) for i = 2..X, j = 2..Y at (j - 2) * (X - 1) + (i - 2):
// file point c of row r (along x, along y) goes to node (c / step + 2, r / step + 2).
// False when the file cannot be opened, ends early or holds a point that is not three
// numbers; error then names the file and line.
bool ReadSampledElevations(const std::string& path, const XyzSampling& sampling, std::vector<double>& z,
                           std::string& error);

// Row 1 and column 1 masked, then the kept elevations; an elevation at or below -1 is
// masked too. Marks the nodes with an elevation "*" in the boundary rows.
void WriteXyzNodeRecords(rio::TextWriter& out, const XyzSampling& sampling, const std::vector<double>& z,
                         std::vector<std::string>& boundary);

}  // namespace prep
