// Boundary files over a dataset: a title line, the size line (the dataset's kx and ky),
// then one row of characters per grid row j = 1..ky, of which the first kx count.
#include "dataset_input.h"
#include "flow_paths.h"
#include "kimbo_limits.h"
#include "read_failure.h"

namespace kimbo {

void ApplyIrregularBoundary(Console& console, rio::LineSource& file, Dataset& d, std::vector<std::int32_t>& OutletI,
                            std::vector<std::int32_t>& OutletJ) {
  rio::ListReader in(file);
  std::string row;
  rio::Status st = in.read_line(row);
  if (st != rio::Status::Ok)
    ReadFailure(console, rio::FreeRecord().text(" -- ERROR -- While reading boundary file title").str(), st,
                WhereInText(in));
  int width = 0, height = 0;
  st = in.read(width, height);
  if (st != rio::Status::Ok)
    ReadFailure(console, rio::FreeRecord().text(" -- ERROR -- While reading boundary file size").str(), st,
                WhereInText(in));
  // A boundary of another grid would give the restart's nodes another catchment, row by
  // row: refused as a file that cannot be read, before any other word on it.
  if (width != d.kx || height != d.ky)
    ReadFailure(console,
                rio::FreeRecord()
                    .text(" -- ERROR -- Boundary file has (kx,ky)")
                    .i(width)
                    .i(height)
                    .text("but the restart file")
                    .i(d.kx)
                    .i(d.ky)
                    .str(),
                rio::Status::Error, WhereInText(in.source().name(), in.source().line_number()));
  if (width > MaxBoundaryWidth) {
    ReadFailure(console,
                rio::FreeRecord()
                    .text(" -- ERROR -- Boundary file is too wide for code limitations")
                    .i(width)
                    .text(">")
                    .i(MaxBoundaryWidth)
                    .str(),
                rio::Status::Error, WhereInText(in.source().name(), in.source().line_number()));
  }

  OutletI.clear();
  OutletJ.clear();
  int catchment = 0;
  for (int j = 1; j <= d.ky; ++j) {
    st = in.read_line(row);
    // A file cut short would leave its last rows inside the catchment.
    if (st != rio::Status::Ok)
      ReadFailure(console, rio::FreeRecord().text(" -- ERROR -- While reading boundary file row").i(j).str(), st,
                  WhereInText(in));
    for (int i = 1; i <= d.kx; ++i) {
      const char c = static_cast<std::size_t>(i) <= row.size() ? row[static_cast<std::size_t>(i - 1)] : ' ';
      const int n = d.Node(i, j);
      if (c == '.') {
        d.Direct(n) = kCodeOutside;
        if (d.Elevation(n) != 0.0f)
          console.line(rio::FreeRecord().text(" -- Error in boundaries").i(n).r(d.Elevation(n)).str());
        continue;
      }
      ++catchment;
      if (c == '^' && static_cast<int>(OutletI.size()) < MaxOutlets) {
        OutletI.push_back(i);
        OutletJ.push_back(j);
      }
    }
  }
  console.line(rio::FreeRecord().text("  -- Area of catchment = ").i(catchment).str());
  console.line(rio::FreeRecord().text("  -- Total Area of grid = ").i(static_cast<long long>(d.kx) * d.ky).str());
}

}  // namespace kimbo
