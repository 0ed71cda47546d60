// The runoff grid file of runoff mode 1: header "LANDRIX RUNOFF", three lines not read,
// the sizes nr and mr, then mr rows of nr runoff rates, each row on new lines.
#include <cmath>
#include <string>
#include <vector>

#include "inflow_file.h"
#include "edge_tabs.h"
#include "io_errors.h"
#include "messages.h"
#include "module_grids.h"
#include "positive_discharge.h"
#include "recordio.h"
#include "unread_values.h"
#include "runoff_model.h"
#include "stage_services.h"

namespace landrix {

namespace {

// The cell fraction and left index along one axis for model index n.
struct AxisCell {
  // f is the fraction of the way from data column (or row) k to k + 1. k stays within 1..cells, so
  // k + 1 never passes the last data column.
  double f;
  int k;
};
// Maps model index n onto the data grid, with node 2 at data position 1: x = (n − 2)·step + 1.
// With nr = 5 and Domain_X = 10, step = 0.5, so n = 5 gives x = 2.5, k = 2 and f = 0.5. An index
// before node 2 gives x < 1 and is held at k = 1.
AxisCell CellAlong(int n, float step, int domainLast, int cells) {
  const double x = static_cast<double>(n - 2) * static_cast<double>(step) + 1.0;
  const double whole = std::trunc(x);
  // At the last domain index, x equals the data size (5 in the example), so k is clamped to cells
  // and the fraction would be 0. Setting f = 1 puts the node exactly on the last data column,
  // whatever the rounding of the float step leaves in x.
  AxisCell c{n == domainLast ? 1.0 : x - whole, x < 1.0 ? 1 : static_cast<int>(whole)};
  if (c.k > cells) c.k = cells;
  return c;
}

}  // namespace

void RainfallSeriesReader(std::string_view file, Grid<double>& Runoff, int Domain_X, int Domain_Y,
                          const Window& w) {
  const std::string name(rio::trim_right(file));
  EndIfFolder(name);
  auto source = rio::LineSource::open_text_file(rio::resolve_path(name));
  if (!source) support::Message(1, "Error opening file Rainfall File =" + name);
  rio::ListReader in(*source);
  // Reports a failed read with the line the source has reached.
  const auto readError = [&] { FileLayerError("Reading the runoff grid file", name, source->line_number()); };

  std::string line;
  if (in.read_line(line) != rio::Status::Ok) readError();
  // The header is compared with tabs at its edges turned into blanks and trailing blanks cut. The
  // leading blank of the first accepted form is kept.
  std::string head(line);
  rio::edge_tabs_as_blanks(head);
  head.resize(rio::trim_right(head).size());
  if (head != " LANDRIX RUNOFF" && head != kRunoffHeader)
    EndOnFileError("Specified Runoff file  is not a LANDRIX runoff DATA file: " + AtLineOf(name, 1, line) +
                   " (line 1 is LANDRIX RUNOFF alone)");
  for (int k = 2; k <= 4; ++k)
    if (in.read_line(line) != rio::Status::Ok) readError();
  std::int32_t nr = 0, mr = 0;
  if (in.read(nr, mr) != rio::Status::Ok) readError();
  RefuseItemsLeft(in, name, "line 5 holds nr and mr, the columns and rows of the runoff grid");

  // The interpolation needs two columns and rows of data, an interior of at least two
  // nodes each way, and data no larger than the model grid.
  if (nr < 2 || mr < 2 || nr > Domain_X || mr > Domain_Y || Domain_X < 3 || Domain_Y < 3)
    EndOnFileError("Size of runoff grid (" + std::to_string(nr) + "," + std::to_string(mr) +
                   ") does not fit the model grid (" + std::to_string(Domain_X) + "," + std::to_string(Domain_Y) +
                   "): " + AtLineOf(name, source->line_number(), in.last_line()) +
                   " (a runoff grid is 2 by 2 nodes or more and at most the model grid, which is 3 by 3 or more)");

  // The file's grid lives in the module state and is reused while its extents stay the same.
  Grid<double>& g = RunoffModule().fileGrid;
  EnsureGrid(g, nr, mr, "RunoffGrid", "RainfallSeriesReader");
  // Each target points at g(c, r), so one read fills row r in place, column 1 first.
  std::vector<rio::Target> row(static_cast<std::size_t>(nr));
  for (int r = 1; r <= mr; ++r) {
    for (int c = 1; c <= nr; ++c) row[static_cast<std::size_t>(c - 1)] = &g(c, r);
    if (in.read(std::span<const rio::Target>(row)) != rio::Status::Ok) readError();
    RefuseItemsLeft(in, name, "a row of the runoff grid holds nr = " + std::to_string(nr) + " runoff rates");
    // Every rate of the row must be finite before the row check that follows.
    for (int c = 1; c <= nr; ++c)
      if (!std::isfinite(g(c, r)))
        EndOnNonFinite(name, rio::node_value_text("runoff rate", c, r) + " of the runoff grid, line " +
                                 std::to_string(source->line_number()));
    RequireRatesOfRow(name, g, r, nr, source->line_number());
  }

  RefuseLinesAfter(in, name, "the rows its size on line 5 gives (" + std::to_string(mr) + ")");

  // Sets the spacing along each axis so that data column 1 lands on node 2 and column nr on node
  // Domain_X. Domain_X ≥ 3 keeps the divisor positive.
  const float xs = static_cast<float>(nr - 1) / static_cast<float>(Domain_X - 2);
  const float ys = static_cast<float>(mr - 1) / static_cast<float>(Domain_Y - 2);
  for (int j = w.j1; j <= w.j2; ++j) {
    // The row cell depends only on j, so it is found once per row.
    const AxisCell cy = CellAlong(j, ys, Domain_Y, mr - 1);
    for (int i = w.i1; i <= w.i2; ++i) {
      const AxisCell cx = CellAlong(i, xs, Domain_X, nr - 1);
      // The corners are passed around the cell in the order (k, k), (k+1, k), (k+1, k+1), (k,
      // k+1). cx.f weights the column step and cy.f the row step.
      Runoff(i, j) = BilinearInterpolate(cx.f, cy.f, g(cx.k, cy.k), g(cx.k + 1, cy.k), g(cx.k + 1, cy.k + 1),
                                         g(cx.k, cy.k + 1));
    }
  }
}

}  // namespace landrix
