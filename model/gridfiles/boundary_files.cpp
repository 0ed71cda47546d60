/*
 * Reads a boundary (.bnd) file into the grids. OpenBoundaryFile trims and resolves the name, opens
 * it directly or through the kept input, and reads past the title and size lines. ReadBoundarySize
 * and ReadBoundaryHeader use only that size. InputBoundaries reads every character row: it marks
 * each node inside or outside, records outlets and region numbers through AddRegion, and then
 * finds the bounding window of the catchment. All of its checks end the run through EndOnFileError
 * and the shared row errors.
 */
#include "boundary_files.h"

#include <algorithm>
#include <memory>
#include <string>

#include "character_rows.h"
#include "console.h"
#include "io_errors.h"
#include "recordio.h"

namespace landrix {

namespace {

// A character's region is its 1-based position in this string: '1'..'9' give 1..9, '0' gives 10,
// and 'a'..'z' give 11..36.
constexpr std::string_view kBoundaryRegionAlphabet = "1234567890abcdefghijklmnopqrstuvwxyz";


// An open boundary file positioned after its size line.
struct BoundaryFile {
  // The reader is built on *source. Because source is declared first, it is destroyed after the
  // reader.
  std::unique_ptr<rio::LineSource> source;
  std::unique_ptr<rio::ListReader> reader;
  int nx = 0, ny = 0;
};

BoundaryFile OpenBoundaryFile(std::string_view name, rio::KeptInput* kept) {
  BoundaryFile file;
  // The name is trimmed of trailing blanks, refused if it names a folder, then resolved. With
  // kept, the stream comes through the kept input rather than straight from the file.
  const std::string trimmed(rio::trim_right(name));
  EndIfFolder(trimmed);
  const std::string path = rio::resolve_path(trimmed);
  file.source = kept ? kept->open(path) : rio::LineSource::open_file(path);
  if (!file.source) EndOnFileError("Cannot OPEN boundary file " + trimmed);
  ShowText(" -- Opening BND file = " + trimmed);
  file.reader = std::make_unique<rio::ListReader>(*file.source);

  std::string title;
  // The title line is read and dropped. The size is read only if the title was, so a file that
  // ends after its title reports the same missing size line.
  rio::Status status = file.reader->read_line(title);
  if (status == rio::Status::Ok) status = file.reader->read(file.nx, file.ny);
  if (status != rio::Status::Ok)
    EndOnFileError("Premature end of BND file in header: " + trimmed + " has no size line nx ny (line " +
                   std::to_string(file.source->line_number()) + ")");
  return file;
}

std::string Size(int x, int y) { return std::to_string(x) + " x " + std::to_string(y); }

}  // namespace

// Example: 'c' sits at offset 12, so it gives 13, and '^' gives -1.
int RegionIndex(char c) {
  const std::size_t k = kBoundaryRegionAlphabet.find(c);
  return k == std::string_view::npos ? -1 : static_cast<int>(k) + 1;
}

// The filled part is scanned for the region, and a stored entry of zero or less ends the run. A
// new region goes at position RegionCount, within the smaller of maxRegions and the array's size.
// RegionSlot[region] then records its 1-based position, and RegionSlot grows as needed. Example:
// adding 3 to an empty list gives Regions[0] = 3, RegionCount 1 and RegionSlot[3] = 1; adding 3
// again returns at once.
void AddRegion(int region, RegionList& regions, int maxRegions) {
  for (int k = 0; k < regions.RegionCount; ++k) {
    const std::int32_t entry = regions.Regions[static_cast<std::size_t>(k)];
    if (entry <= 0) EndOnFileError("Internal error in  AddRegion");
    if (entry == region) return;
  }
  const int capacity = std::min(maxRegions, static_cast<int>(regions.Regions.size()));
  if (regions.RegionCount >= capacity)
    EndOnFileError("Too many Regions in InputBoundaries > " + std::to_string(maxRegions));
  regions.Regions[static_cast<std::size_t>(regions.RegionCount)] = region;
  ++regions.RegionCount;
  if (region >= 0) {
    const auto slot = static_cast<std::size_t>(region);
    if (slot >= regions.RegionSlot.size()) regions.RegionSlot.resize(slot + 1, 0);
    regions.RegionSlot[slot] = regions.RegionCount;
  }
}

// The file is opened and closed again here; only the size line is kept.
BoundarySize ReadBoundarySize(std::string_view name, rio::KeptInput* kept) {
  const BoundaryFile file = OpenBoundaryFile(name, kept);
  return {file.nx, file.ny};
}

void ReadBoundaryHeader(std::string_view name, std::int32_t& Domain_X, std::int32_t& Domain_Y, rio::KeptInput* kept) {
  const BoundarySize size = ReadBoundarySize(name, kept);
  // Only growth is reported, but the file's size is taken either way, so the grid can also shrink.
  if (Domain_X < size.nx || Domain_Y < size.ny) {
    ShowText(" --- The Grid is too small for input boundaries");
    ShowText("     KX, KY increased");
  }
  Domain_X = size.nx;
  Domain_Y = size.ny;
}

void InputBoundaries(std::string_view name, Grid<std::int32_t>& Domain, std::int32_t& Domain_X,
                     std::int32_t& Domain_Y, FixedPoints& fixed, RegionList& regions, int maxRegions,
                     Grid<std::int32_t>& Region, Window& window, rio::KeptInput* kept) {
  BoundaryFile file = OpenBoundaryFile(name, kept);
  const std::string trimmed(rio::trim_right(name));
  const int nx = file.nx, ny = file.ny;
  // The file must fit in both grids.
  const int dimX = std::min(Domain.extent(1), Region.extent(1));
  const int dimY = std::min(Domain.extent(2), Region.extent(2));
  if (dimX < nx || dimY < ny)
    EndOnFileError("Boundary file " + trimmed + " has " + Size(nx, ny) + " nodes, more than the grids hold (" +
                   Size(dimX, dimY) + ")");
  Domain_X = nx;
  Domain_Y = ny;

  // The number of outlets is bounded by kMaxFixedPoints and by both coordinate arrays.
  const std::size_t outletCapacity = std::min<std::size_t>(
      {static_cast<std::size_t>(kMaxFixedPoints), fixed.FixedI.size(), fixed.FixedJ.size()});
  int inside = 0;
  std::size_t outlets = 0;
  std::string row;
  for (int j = 1; j <= ny; ++j) {
    const rio::Status status = ReadCharacterRow(*file.reader, nx, row);
    if (status == rio::Status::End) EndOnPrematureRows("BND", trimmed, j, ny);
    if (status == rio::Status::Error)
      FileLayerError("Reading a row of the boundary file", trimmed, file.source->line_number());
    for (int i = 1; i <= nx; ++i) {
      const char c = row[static_cast<std::size_t>(i - 1)];
      // Every node, outside or not, starts without a region.
      Region(i, j) = -1;
      // ReadCharacterRow pads a short line with blanks, so a line shorter than nx ends the run
      // here at its first missing column.
      if (c == ' ') EndOnInvalidSpace("boundary file " + trimmed, i, j);
      if (c == '.') {
        Domain(i, j) = 0;
        continue;
      }
      // Any character other than '.' and a blank counts as catchment, outlets included.
      ++inside;
      Domain(i, j) = -1;
      if (c == '^') {
        // The count is raised before the check, so index outlets - 1 is in bounds when written.
        // With a capacity of 3, the fourth '^' ends the run.
        if (++outlets > outletCapacity)
          EndOnFileError("No of Outlet nodes in boundary file " + trimmed + " too large: Max Allowed = " +
                         std::to_string(kMaxFixedPoints));
        fixed.FixedI[outlets - 1] = i;
        fixed.FixedJ[outlets - 1] = j;
      }
      // Only '1'..'9' and '0' (indices 1..10) give a region. Letters lie inside without one, and
      // '^' has index -1.
      const int k = RegionIndex(c);
      if (k >= 1 && k <= 10) {
        Region(i, j) = k;
        AddRegion(k, regions, maxRegions);
      }
    }
  }
  // At least one outlet is required, and NFixed is set only after the whole file has been read.
  if (outlets == 0) EndOnFileError("No Outlet node has been specified in the boundary file " + trimmed);
  fixed.NFixed = static_cast<std::int32_t>(outlets);
  // The reader goes before the source, since the reader was built on the source.
  file.reader.reset();
  file.source.reset();

  // Each node that Active accepts widens the window by min and max, so the window ends as the
  // bounding box of the catchment.
  window = {Domain_X, 1, Domain_Y, 1};
  for (int j = 1; j <= Domain_Y; ++j) {
    for (int i = 1; i <= Domain_X; ++i) {
      if (!Active(Domain(i, j))) continue;
      window.i1 = std::min(window.i1, i);
      window.i2 = std::max(window.i2, i);
      window.j1 = std::min(window.j1, j);
      window.j2 = std::max(window.j2, j);
    }
  }
  // The ghost column nx + 1 and row ny + 1 are marked outside (0) wherever Domain has them.
  ClearGhostColumnAndRow(Domain, nx, ny, 0);

  ShowText(" -- Irregular boundaries have been input");
  // The area is the count of inside nodes.
  support::ConsoleWrite(rio::FreeRecord().text(" -- Total catchment Area = ").i(inside).str());
  support::ConsoleWrite(rio::FreeRecord().text(" -- No of specified catchment outlets").i(fixed.NFixed).str());
  support::ConsoleWrite(rio::FreeRecord().text(" -- DATA range X = ").i(window.i1).i(window.i2).str());
  support::ConsoleWrite(rio::FreeRecord().text("               Y = ").i(window.j1).i(window.j2).str());
}

}  // namespace landrix
