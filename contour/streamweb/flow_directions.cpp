/*
 * Gives every cell a steepest-descent direction code. NeighbourDistances supplies the distance to
 * each neighbour, and SteepestDescentCode turns the eight elevation drops into a bit code.
 * ComputeDirections applies it cell by cell and reduces ties through TieTable, and ResolveFlats
 * then settles the flat cells left with negative codes.
 */
#include "flow_directions.h"

namespace streamweb {

std::array<float, kNeighbours> NeighbourDistances(const Spacing& s) {
  std::array<float, kNeighbours> d{};
  for (int k = 0; k < kNeighbours; ++k)
    d[k] = ColumnStep(k) == 0 ? s.dy : RowStep(k) == 0 ? s.dx : s.diagonal;
  return d;
}

std::int16_t SteepestDescentCode(std::int16_t centre, const std::array<std::int16_t, kNeighbours>& neighbours,
                                 const std::array<float, kNeighbours>& distance) {
  std::array<float, kNeighbours> slope{};
  for (int k = 0; k < kNeighbours; ++k)
    slope[k] = static_cast<float>(int(centre) - int(neighbours[k])) / distance[k];
  float steepest = slope[0];
  for (int k = 1; k < kNeighbours; ++k)
    if (slope[k] > steepest) steepest = slope[k];
  int code = 0;
  for (int k = 0; k < kNeighbours; ++k)
    if (slope[k] == steepest) code += kBit[k];
  // For a centre of 100 with every neighbour at 100, all slopes are 0, so every bit is set and the
  // code is negated as a flat.
  if (steepest < 0.0f) return kPitCode;
  return static_cast<std::int16_t>(steepest == 0.0f ? -code : code);
}

void ComputeDirections(ChannelGrids& g, const Spacing& s, FlatWork& work) {
  const std::array<float, kNeighbours> distance = NeighbourDistances(s);
  std::array<std::ptrdiff_t, kNeighbours> step{};
  for (int k = 0; k < kNeighbours; ++k) step[k] = RowStep(k) * g.stride() + ColumnStep(k);
  const std::int16_t* z = g.Elevation.data();
  std::int16_t* dir = g.Direction.data();
  std::array<std::int16_t, kNeighbours> around{};
  for (int r = 1; r <= g.ny; ++r)
    for (int c = 1; c <= g.nx; ++c) {
      const std::ptrdiff_t n = g.at(c, r);
      // An elevation of 0 gives direction 0, which the flow counts treat as outside the area.
      if (z[n] == 0) {
        dir[n] = 0;
        continue;
      }
      for (int k = 0; k < kNeighbours; ++k) around[k] = z[n + step[k]];
      const std::int16_t code = SteepestDescentCode(z[n], around, distance);
      // Positive codes are reduced through TieTable; flats and pits keep their negative codes for
      // ResolveFlats.
      dir[n] = code >= 0 ? TieTable[static_cast<std::size_t>(code)] : code;
    }
  ResolveFlats(g, work);
}

}  // namespace streamweb
