// The files of the burn-in: the centimetre RASTER file, the restricted-direction file that
// the model reads, and the records of the "elev.tst" dump.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grid.h"
#include "recordio.h"

namespace bankraster {

// ny records, row ny first, each holding the row's values in format (901I8).
void WriteRasterFile(rio::TextWriter& out, const grid::Grid<std::int32_t>& RasterCm, int nx, int ny);

// " LANDRIX DIRECTIONS", three comment records, nx and ny (2I5), then per node (j outer)
// eight flags (8I1) for the ring E, NE, N, NW, W, SW, S, SE: 0 where that neighbour is a
// bank cell. Border nodes allow every direction.
void WriteDirectionFile(rio::TextWriter& out, const grid::Grid<std::int32_t>& BankCell, int nx, int ny);

// One half of "elev.tst": rows 10 down to 6, format (I4,10I10), the row and the raster of
// columns 8 to 13, 0 outside the grid.
void AppendElevTst(std::vector<std::string>& records, const grid::Grid<std::int32_t>& RasterCm, int nx, int ny);

}  // namespace bankraster
