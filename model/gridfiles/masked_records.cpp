#include "masked_records.h"

namespace landrix {

bool MaskedNodeRecord(const NodeGrids& g, int i, int j) {
  // The model's record is the raw one at elevation 0.
  const bool modelOrRaw = g.Z(i, j) <= 0.0 && g.Direct(i, j) == 5;
  const bool startingFile = g.Z(i, j) == -2.0 && g.Direct(i, j) == 0;
  return (modelOrRaw || startingFile) && g.s0(i, j) == 0.0 && g.RanField(i, j) == 0.0 && g.Y(i, j) == 0.0 &&
         g.Area(i, j) == 0.0 && g.cDepth(i, j) == 0.0 && g.SoilDepth(i, j) == 0.0;
}

long CountMaskedNodeRecords(const NodeGrids& g, const Window& w) {
  long count = 0;
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (MaskedNodeRecord(g, i, j)) ++count;
  return count;
}

}  // namespace landrix
