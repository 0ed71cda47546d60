// The node records of a starting restart file made from a gridded XYZ file: the file is
// read again from its start and every step-th point of every step-th row and column,
// counted from the south-west point, is kept, whichever way the file lists the grid.
#pragma once

#include <string>
#include <vector>

#include "recordio.h"

namespace prep {

// Whether a coordinate read lies `steps` spacings d from origin (steps may be negative),
// to a relative 1e-6 of that distance (of one spacing at least).
bool OnGridLine(double v, double origin, double steps, double d);

// Why a point does not fit the grid: it names the point, the file and its line.
std::string OffGridText(double x, double y, const std::string& file, long line, double d);

struct XyzSampling {
  int pointsX = 0, pointsY = 0;   // points along x and y in the file
  int step = 1;
  bool xRunsFirst = true;         // rows of equal y, else columns of equal x
  bool xFalls = false;            // listed from east to west
  bool yFalls = false;            // listed from north to south
  double west = 0.0, south = 0.0, spacing = 0.0;   // the south-west point and the spacing
  int X = 0, Y = 0;               // nodes of the starting grid
};

// The kept elevations, node (i, j) for i = 2..X, j = 2..Y at (j - 2) * (X - 1) + (i - 2):
// the point p spacings east and q north of the south-west point goes to node
// (p / step + 2, q / step + 2). False when the file cannot be opened, ends early, holds a
// point that is not three numbers, or a kept point lies elsewhere than its node or has no
// finite elevation; error then names the file and line.
bool ReadSampledElevations(const std::string& path, const XyzSampling& sampling, std::vector<double>& z,
                           std::string& error);

// Row 1 and column 1 masked, then the kept elevations; an elevation at or below -1 is
// masked too. Marks the nodes with an elevation "*" in the boundary rows.
void WriteXyzNodeRecords(rio::TextWriter& out, const XyzSampling& sampling, const std::vector<double>& z,
                         std::vector<std::string>& boundary);

}  // namespace prep
