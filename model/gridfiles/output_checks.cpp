/*
 * Runs the checks made before an output is written. Each failure goes to support::Message at level
 * 1, which ends the run, so only the first failure met in scan order is reported. A grid is first
 * tested over its whole window, and only a failing grid is searched node by node. The parameter
 * checks go in number order: integers 1..20 first, then reals 21..70.
 */
#include "output_checks.h"

#include <cmath>
#include <string>

#include "finite_values.h"
#include "messages.h"
#include "recordio.h"
#include "region_model_file.h"

namespace landrix {

namespace {

std::string Named(int n) {
  // Example: Named(39) gives "Parameter 39 (b1)"; Named(18), whose label is blank, gives
  // "Parameter 18".
  const std::string label(rio::trim_right(ParameterLabel(n)));
  return "Parameter " + std::to_string(n) + (label.empty() ? "" : " (" + label + ")");
}

}  // namespace

void RequireFiniteOutput(std::span<const OutputGrid> grids, int kx, int ky, const Grid<std::int32_t>* Domain,
                         std::string_view file) {
  const Window nodes{1, kx, 1, ky};
  for (const OutputGrid& g : grids) {
    if (WindowFinite(*g.grid, nodes)) continue;
    const NodeAt at = FirstNonFiniteNode(*g.grid, nodes, g.activeOnly ? Domain : nullptr);
    // With activeOnly and a Domain given, non-finite values only at inactive nodes are not found,
    // so the grid passes.
    if (!at.found()) continue;
    support::Message(1, std::string("Non-finite ") + g.name + " (NaN or Infinity) at node " + rio::node_text(at.i, at.j) +
                            ": " + std::string(file) + " not written");
  }
}

void RequireUsableParameters(const ParameterBlock& p, bool exceptGridSize) {
  for (int n = 1; n <= 20; ++n) {
    // The grid size may be left to the grid-size check, whose message names the file the size came
    // from.
    if (exceptGridSize && (n == pn::Domain_X || n == pn::Domain_Y)) continue;
    if (!FitsHeaderField(p.i(n)))
      support::Message(1, Named(n) + " = " + std::to_string(p.i(n)) + " does not fit its field: from " +
                              std::to_string(kSmallestHeaderInteger) + " to " + std::to_string(kLargestHeaderInteger));
  }
  // The reals are tested unscaled here; the header values are tested only by
  // RequireWritableParameters.
  for (int n = 21; n <= 70; ++n)
    if (!std::isfinite(p.r(n))) support::Message(1, Named(n) + " is not a finite number");
  // b3 is the coefficient of every discharge (the runoff's, the channel initiation's).
  if (p.r(pn::b3) < 0.0)
    support::Message(1, Named(pn::b3) + " = " + rio::free_real64_exact(p.r(pn::b3) * ParameterScaleOf(pn::b3)) +
                            " makes every discharge negative, and a discharge cannot be negative (b3 of 0 or above)");
}

void RequireWritableParameters(const ParameterBlock& p, const std::array<double, 50>& scale, std::string_view file) {
  for (int n = 1; n <= 20; ++n)
    if (!FitsHeaderField(p.i(n)))
      support::Message(1, Named(n) + " = " + std::to_string(p.i(n)) + " does not fit its field: from " +
                              std::to_string(kSmallestHeaderInteger) + " to " + std::to_string(kLargestHeaderInteger) +
                              "; " + std::string(file) + " not written");
  for (int n = 21; n <= 70; ++n)
    if (!std::isfinite(p.r(n) * scale[static_cast<std::size_t>(n - 21)]))
      support::Message(1, Named(n) + " is not a finite number; " + std::string(file) + " not written");
}

}  // namespace landrix
