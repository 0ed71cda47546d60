/*
 * Reads RSU text tables. ReadRSUSizes skips four lines and reads nx, ny and ncol. A header line
 * follows, then the node rows read by ReadNodeRows. ReadNodeRows walks j outer and i inner, either
 * way reversible, and requires each row to hold exactly ncol finite values before passing it to a
 * store callback. ReadInRSUi checks the column and the sizes before any node is stored. ReadRSUAll
 * starts from a reader already at the first node row and copies every column. OpenRSU reports the
 * column count and reads no rows.
 */
#include "rsu_input.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "console.h"
#include "io_errors.h"
#include "unread_values.h"

namespace landrix {

namespace {

[[noreturn]] void TableTooBig(int nx, int ny, int dimX, int dimY) {
  EndOnFileError("Input RSU file too big " + rio::I(nx, 6) + rio::I(ny, 6) + " for LANDRIX < " + rio::I(dimX, 6) +
                 rio::I(dimY, 6));
}

// Node rows in file order, handing each row's values to store(i, j, values).
template <class Store>
void ReadNodeRows(rio::ListReader& in, int nx, int ny, int ncol, bool reverseX, bool reverseY, Store store) {
  // For an empty table no buffer is built and nothing is read.
  if (nx < 1 || ny < 1) return;
  // One buffer is reused for every row. The targets point into it, so values must keep its size
  // while they are in use.
  std::vector<double> values(static_cast<std::size_t>(ncol), 0.0);
  std::vector<rio::Target> targets;
  targets.reserve(values.size());
  for (double& v : values) targets.emplace_back(&v);
  for (int jj = 1; jj <= ny; ++jj) {
    // Example of reversal: with ny = 3 the file's first row (jj = 1) is stored at j = 3.
    const int j = reverseY ? ny + 1 - jj : jj;
    for (int ii = 1; ii <= nx; ++ii) {
      const int i = reverseX ? nx + 1 - ii : ii;
      if (in.read(std::span<const rio::Target>(targets)) != rio::Status::Ok)
        FileLayerError("Reading a node row of the RSU file", in.source().name(), in.source().line_number());
      // Values left over on the line are refused, so a row holding more than ncol values cannot
      // spill into the next node.
      RefuseItemsLeft(in, in.source().name(),
                      "a node row of the RSU file reads its " + std::to_string(ncol) + " columns");
      // first_non_finite returns values.size() when every value is finite; the column reported is
      // counted from 1, as bad + 1.
      const std::size_t bad = rio::first_non_finite(values);
      if (bad < values.size())
        EndOnNonFinite(in.source().name(), rio::node_value_text("column " + std::to_string(bad + 1), i, j) +
                                               ", line " + std::to_string(in.source().line_number()));
      store(i, j, values);
    }
  }
}

}  // namespace

rio::Status ReadRSUSizes(rio::ListReader& in, int& nx, int& ny, int& ncol) {
  std::string skipped;
  for (int k = 0; k < 4; ++k) {
    const rio::Status status = in.read_line(skipped);
    if (status != rio::Status::Ok) return status;
  }
  return in.read(nx, ny, ncol);
}

void ReadInRSUi(std::string_view name, Grid<double>& grid, int column, int nxModel, int nyModel, bool reverseX,
                bool reverseY) {
  const std::string trimmed(rio::trim_right(name));
  EndIfFolder(trimmed);
  const std::string path = rio::resolve_path(trimmed);
  auto source = rio::LineSource::open_text_file(path);
  if (!source) FileLayerError("Opening the RSU file", trimmed, 0);
  rio::ListReader in(*source);

  int nx = 0, ny = 0, ncol = 0;
  if (ReadRSUSizes(in, nx, ny, ncol) != rio::Status::Ok)
    FileLayerError("Reading the size line of the RSU file", trimmed, source->line_number());
  // A column the file does not hold would leave the grid unread.
  if (ncol < column || column < 1)
    EndOnFileError("Trying to input an invalid RSU column in ReadInRSUi: " + trimmed + " holds " +
                   std::to_string(ncol) + " columns, column " + std::to_string(column) + " asked");
  // A table of another grid, smaller or larger, would give its values to the wrong nodes or
  // leave nodes unread.
  if (nx != nxModel || ny != nyModel)
    EndOnFileError("Size of RSU file " + trimmed + " (" + std::to_string(nx) + "," + std::to_string(ny) +
                   ") does not match the model grid (" + std::to_string(nxModel) + "," + std::to_string(nyModel) +
                   ")");
  // The model size can match while the grid's own extents are smaller, so the extents are checked
  // separately.
  if (nx > grid.extent(1) || ny > grid.extent(2)) TableTooBig(nx, ny, grid.extent(1), grid.extent(2));

  std::string headers;
  if (in.read_line(headers) != rio::Status::Ok)
    FileLayerError("Reading the column headers of the RSU file", trimmed, source->line_number());
  // Each value of a node row takes at least one character of the file: a larger count
  // cannot be read and must not size the row buffer.
  std::error_code ec;
  // The error-code overload keeps a failed size query from throwing; in that case the guard below
  // is skipped.
  const auto bytes = std::filesystem::file_size(path, ec);
  // Example: ncol = 1000000 in a 2 KB file is refused here before a million-value row buffer is
  // allocated. The line reported is the first node row.
  if (nx >= 1 && ny >= 1 && !ec && static_cast<std::uintmax_t>(ncol) > bytes)
    FileLayerError("Reading a node row of the RSU file", trimmed, source->line_number() + 1);
  // column counts from 1; k is its index in the row buffer.
  const auto k = static_cast<std::size_t>(column - 1);
  ReadNodeRows(in, nx, ny, ncol, reverseX, reverseY,
               [&](int i, int j, const std::vector<double>& values) { grid(i, j) = values[k]; });
}

void ReadRSUAll(rio::ListReader& rows, support::DoubleHolder3D& array, int nx, int ny, int ncol, bool reverseX,
                bool reverseY) {
  if (nx < 1 || ny < 1 || ncol < 1) return;
  // Both corners of the nx by ny by ncol box must be inside the holder. The message reports only
  // its first two extents.
  if (!array.contains(1, 1, 1) || !array.contains(nx, ny, ncol))
    TableTooBig(nx, ny, array.extent(1), array.extent(2));
  ReadNodeRows(rows, nx, ny, ncol, reverseX, reverseY, [&](int i, int j, const std::vector<double>& values) {
    for (int k = 1; k <= ncol; ++k) array(i, j, k) = values[static_cast<std::size_t>(k - 1)];
  });
}

bool OpenRSU(std::string_view name, int& ncol) {
  // The trimmed name is resolved, while the console message below shows the name as given.
  const std::string path = rio::resolve_path(rio::trim_right(name));
  if (!rio::file_exists(path)) return false;
  auto source = rio::LineSource::open_text_file(path);
  if (!source) return false;
  ShowText(std::string(" -- Opening RSU file = ") + std::string(name));
  rio::ListReader in(*source);
  int nx = 0, ny = 0, sizes = 0;
  // nx and ny are read only to reach ncol and are then dropped.
  if (ReadRSUSizes(in, nx, ny, sizes) != rio::Status::Ok) return false;
  ncol = sizes;
  return true;
}

}  // namespace landrix
