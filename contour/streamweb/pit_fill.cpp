/*
 * Raises each interior cell strictly below all eight neighbours to their minimum, reading the
 * neighbours through flat-index offsets built once from the stride.
 */
#include "pit_fill.h"

#include <algorithm>

#include "bit_directions.h"

namespace streamweb {

void FillPitsInFile(ChannelGrids& g) {
  std::int16_t* z = g.Elevation.data();
  std::array<std::ptrdiff_t, kNeighbours> step{};
  for (int k = 0; k < kNeighbours; ++k) step[k] = RowStep(k) * g.stride() + ColumnStep(k);
  for (int r = 2; r < g.ny; ++r)
    for (int c = 2; c < g.nx; ++c) {
      const std::ptrdiff_t n = g.at(c, r);
      std::int16_t lowest = z[n + step[0]];
      for (int k = 1; k < kNeighbours; ++k) lowest = std::min(lowest, z[n + step[k]]);
      // Strict test: flats and two-cell hollows stay as they are.
      if (z[n] < lowest) z[n] = lowest;
    }
}

}  // namespace streamweb
