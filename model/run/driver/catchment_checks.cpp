/*
 * Three start-of-run checks on the catchment that the starting files give, each writing at most
 * one message through support::Message. The size check compares the boundary grid with the restart
 * grid and speaks only when they differ. The masked-node warning counts the window's masked
 * records with CountMaskedNodeRecords, adds a sentence when some are raw no-data records, and
 * returns the count. The region note builds RegionSinks for the run's solver and counts the window
 * nodes whose region it holds. The three calls share no state.
 */
#include "catchment_checks.h"

#include <string>

#include "masked_records.h"
#include "messages.h"
#include "recordio.h"
#include "region_sinks.h"

namespace landrix {

namespace {

// Formats a grid size, e.g. Size(120, 80) gives "120 x 80".
std::string Size(int x, int y) { return std::to_string(x) + " x " + std::to_string(y); }

}  // namespace

void RequireBoundaryOfRestartSize(std::string_view boundary, int boundaryX, int boundaryY, std::string_view restart,
                                  int restartX, int restartY) {
  // Both axes must match; a difference in either one gives the message.
  if (boundaryX == restartX && boundaryY == restartY) return;
  support::Message(1, "Boundary file " + std::string(rio::trim_right(boundary)) + " has " + Size(boundaryX, boundaryY) +
                          " nodes, restart file " + std::string(rio::trim_right(restart)) + " has " +
                          Size(restartX, restartY) + ": a boundary file must have its restart file's grid size");
}

long WarnMaskedNodesWithoutBoundary(const NodeGrids& grids, const Window& w, std::string_view restart) {
  const MaskedRecordCount masked = CountMaskedNodeRecords(grids, w);
  // Without masked records nothing is said and 0 is returned.
  if (masked.total == 0) return 0;
  std::string text = "Restart file " + std::string(rio::trim_right(restart)) + " holds " +
                     std::to_string(masked.total) +
                     " masked nodes (records 0 0 0 0 0 5 0 0; in a starting file 0 0 0 -2 0 0 0 0, or from a raw grid "
                     "a record with its elevation below 0) and no boundary file is given: they join the domain at the "
                     "elevation of their records; give the boundary file that goes with it to keep its catchment";
  // A surface lowered below 0 after its preparation counts whole: say why.
  if (masked.rawNoData > 0)
    text += ". " + std::to_string(masked.rawNoData) +
            " of them are records in the raw no-data form: every record of a raw grid below 0 m counts, surveyed or "
            "not, as its boundary file leaves it outside";
  support::Message(4, text);
  // The returned count is the total; the raw no-data records are part of it, not added to it.
  return masked.total;
}

void NoteHeldRegionNodes(const Grid<std::int32_t>& Region, const Window& w, const RegionList& regions,
                         const ParameterBlock& p, std::string_view boundary) {
  // The dispatch runs solver 5 as 4.
  const int solver = p.i(pn::ModeSolver) == 5 ? 4 : p.i(pn::ModeSolver);
  const RegionSinks sinks(regions, solver);
  // When the sinks are not on for this solver, no node is counted and nothing is said.
  if (!sinks.on()) return;
  long held = 0;
  // Bounds are inclusive: i1=1, i2=3, j1=1, j2=2 visits 6 nodes.
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i)
      if (sinks.holds(Region(i, j))) ++held;
  // The note is written only when at least one node is held.
  if (held == 0) return;
  support::Message(0, "Boundary file " + std::string(rio::trim_right(boundary)) + ": " + std::to_string(held) +
                          " nodes of regions 1 to 10 (characters 1 to 9 and 0) keep their elevations: ModeSolver " +
                          std::to_string(solver) +
                          " gives their change only to the Regions Sediment Accounting. Inside nodes that change "
                          "are marked * (or another character but a digit, . or ^)");
}

}  // namespace landrix
