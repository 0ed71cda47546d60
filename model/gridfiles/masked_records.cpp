/*
 * Tells which masked record a node of the restart-read grids came from. Raw-grid marks, when the
 * grids carry them, decide ahead of the record's values. It also counts such nodes over a window.
 */
#include "masked_records.h"

#include "holders.h"
#include "raw_no_data.h"

namespace landrix {

void MarkRawGridRecords(NodeGrids& grids, Grid<std::uint8_t>& marks) {
  // The marks cover 1..dimX by 1..dimY, and every node starts unmarked.
  if (!marks.allocate(1, grids.dimX, 1, grids.dimY)) support::AllocationError("RawRecords", "MarkRawGridRecords");
  marks.fill(0);
  // The grids keep only a pointer, so the marks must outlive every use of the grids.
  grids.rawRecords = &marks;
}

MaskedForm MaskedNodeForm(const NodeGrids& g, int i, int j) {
  // A marked node is judged by its elevation alone: below 0 is no-data, and 0 or above is inside,
  // even when the record is all zeros.
  if (g.rawRecords && (*g.rawRecords)(i, j) != 0)
    return RawNoDataElevation(g.Z(i, j)) ? MaskedForm::RawNoData : MaskedForm::None;
  const bool othersZero = g.s0(i, j) == 0.0 && g.RanField(i, j) == 0.0 && g.Y(i, j) == 0.0 && g.Area(i, j) == 0.0 &&
                          g.cDepth(i, j) == 0.0 && g.SoilDepth(i, j) == 0.0;
  if (!othersZero) return MaskedForm::None;
  if (g.Z(i, j) == 0.0 && g.Direct(i, j) == 5) return MaskedForm::Model;
  if (g.Z(i, j) == -2.0 && g.Direct(i, j) == 0) return MaskedForm::GriddedXyz;
  return MaskedForm::None;
}

MaskedRecordCount CountMaskedNodeRecords(const NodeGrids& g, const Window& w) {
  MaskedRecordCount count;
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) {
      const MaskedForm form = MaskedNodeForm(g, i, j);
      if (form == MaskedForm::None) continue;
      ++count.total;
      if (form == MaskedForm::RawNoData) ++count.rawNoData;
    }
  return count;
}

}  // namespace landrix
