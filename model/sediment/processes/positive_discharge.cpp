/*
 * Ends the run when runoff input would give a negative discharge. This covers a negative rate in a
 * row of a runoff grid, and inflow areas that take a node's contributing area to 0 or below. The
 * messages convert internal areas back to file units with areaScale and name the first inflow
 * point whose area is negative.
 */
#include "positive_discharge.h"

#include "io_errors.h"
#include "model_parameters.h"
#include "recordio.h"

namespace landrix {

namespace {

// The first point whose inflow area is below 0, as "inflow point 2 at (3,4): -50".
std::string NegativePoint(const InflowList& inflow) {
  const double areaScale = Program().areaScale;
  // Points are scanned in file order and numbered from 1. The stored area is multiplied back by
  // areaScale for display.
  for (int k = 0; k < inflow.InflowCount; ++k) {
    const auto& node = inflow.InflowNodes[static_cast<std::size_t>(k)];
    const double area = inflow.InflowValues[static_cast<std::size_t>(k)][0];
    if (area < 0.0)
      return "inflow point " + std::to_string(k + 1) + " at " + rio::node_text(node[0], node[1]) + ": " +
             rio::free_real64_exact(area * areaScale);
  }
  // Used when every inflow area is 0 or above, so the error message still reads as a whole
  // sentence.
  return "no inflow point below 0";
}

}  // namespace

// Rates are indexed (column, row) over columns 1..columns. The first negative rate ends the run,
// while a rate of exactly 0 passes.
void RequireRatesOfRow(std::string_view file, const Grid<double>& rates, int row, int columns, long line) {
  for (int c = 1; c <= columns; ++c)
    if (rates(c, row) < 0.0)
      EndOnFileError("Negative runoff rate " + rio::free_real64_exact(rates(c, row)) + " in " + std::string(file) +
                     ": node " + rio::node_text(c, row) + " of the runoff grid, line " + std::to_string(line) +
                     "; it makes a discharge negative" + std::string(kPositiveDischarge) +
                     " (a rate of 0 or above)");
}

void RequirePositiveInflowAreas(const ModelGrids& g, bool UseDomain, const Window& w, const InflowList& inflow,
                                std::string_view file) {
  for (int j = w.j1; j <= w.j2; ++j)
    for (int i = w.i1; i <= w.i2; ++i) {
      // Nodes outside the domain are skipped when UseDomain is set. Only an area strictly above 0
      // passes, so an area of 0 also ends the run. Nodes are checked row by row (j outer, i
      // inner), and the first failing node is the one reported.
      if ((UseDomain && !Active(g.Domain(i, j))) || g.Area(i, j) > 0.0) continue;
      EndOnFileError("Inflow areas of " + std::string(rio::trim_right(file)) + " take the contributing area of node " +
                     rio::node_text(i, j) + " to " + rio::free_real64_exact(g.Area(i, j) * Program().areaScale) + " (" +
                     NegativePoint(inflow) + "): a node's area must stay above 0 (its discharge is b3 x area^m3)");
    }
}

}  // namespace landrix
