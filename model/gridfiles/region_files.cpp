/*
 * Reads and writes region files, grids of one character per node whose place in the region
 * alphabet gives the node's region number. OpenRegionFile opens a file and leaves its reader just
 * past the size line, and RequireRegionFileHeld compares that size with the bounds of the grid
 * that will receive it. ReadRegionRows then hands each checked character to a store callback and
 * releases the reader and source. ReadRegionFile stores full region numbers and demands the
 * model's exact size, while ReadRegionFileNoCheck stores only whether a node has a region and
 * accepts a smaller file. WriteRegionFile writes the same five lines before the rows that the
 * readers pass over and read.
 */
#include "region_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "character_rows.h"
#include "console.h"
#include "io_errors.h"
#include "recordio.h"

namespace landrix {

namespace {

// An open region file positioned after its size line.
struct RegionFile {
  std::string name;   // as given, whole: a name cut short would name another file
  std::unique_ptr<rio::LineSource> source;
  std::unique_ptr<rio::ListReader> reader;
  int nx = 0, ny = 0;
};

RegionFile OpenRegionFile(std::string_view name, int& status) {
  RegionFile file;
  file.name = std::string(rio::trim_right(name));
  EndIfFolder(file.name);
  file.source = rio::LineSource::open_text_file(rio::resolve_path(file.name));
  if (!file.source) {
    status = -1;
    EndOnFileError("Error opening region file " + file.name);
  }
  ShowText(" -- Opening RGN file = " + file.name);
  file.reader = std::make_unique<rio::ListReader>(*file.source);

  // The title and the three lines after it are passed over unread, stopping at the first line that
  // fails; the fifth line must then give nx and ny.
  std::string skipped;
  rio::Status read = rio::Status::Ok;
  for (int k = 0; k < 4 && read == rio::Status::Ok; ++k) read = file.reader->read_line(skipped);
  if (read == rio::Status::Ok) read = file.reader->read(file.nx, file.ny);
  if (read != rio::Status::Ok)
    FileLayerError("Reading the size line of the region file", file.name, file.source->line_number());
  return file;
}

// A file larger than the grid it is read into ends the run.
void RequireRegionFileHeld(const RegionFile& file, int hi1, int hi2) {
  // A file fits when neither of its sizes exceeds the bound given; equal sizes pass.
  if (hi1 >= file.nx && hi2 >= file.ny) return;
  EndOnFileError("Region file " + file.name + " has " + std::to_string(file.nx) + " x " + std::to_string(file.ny) +
                 " nodes, more than the grids hold (" + std::to_string(hi1) + " x " + std::to_string(hi2) + ")");
}

// Reads the ny rows, handing every node's character to store(i, j, c).
template <class Store>
void ReadRegionRows(RegionFile& file, Store store) {
  std::string row;
  // Rows go to j = 1 first, in file order, and a row's first character goes to i = 1.
  for (int j = 1; j <= file.ny; ++j) {
    const rio::Status status = ReadCharacterRow(*file.reader, file.nx, row);
    if (status == rio::Status::End) EndOnPrematureRows("RGN", file.name, j, file.ny);
    if (status == rio::Status::Error)
      FileLayerError("Reading a row of the region file", file.name, file.source->line_number());
    for (int i = 1; i <= file.nx; ++i) {
      const char c = row[static_cast<std::size_t>(i - 1)];
      if (c == ' ') EndOnInvalidSpace("region file " + file.name, i, j);
      // A tab or other control character marks no node as the user sees it.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        EndOnFileError("Invalid control character (code " + std::to_string(static_cast<int>(c)) + ") in region file " +
                       file.name + PositionText(i, j));
      store(i, j, c);
    }
  }
  // The file is released once row ny is read, so rows standing past it are never looked at.
  file.reader.reset();
  file.source.reset();
}

}  // namespace

int RegionNumber(char c) {
  // Example: '1' is at index 0 and gives region 1, 'a' at index 10 gives 11, and '^', the last of
  // the 64, gives 64; a character not in the alphabet gives 65.
  if (c == '.') return 0;
  const std::size_t k = kRegionAlphabet.find(c);
  return k == std::string_view::npos ? 65 : static_cast<int>(k) + 1;
}

void ReadRegionFile(std::string_view name, Grid<std::int32_t>& Region, int nxModel, int nyModel, int& status) {
  status = 0;
  RegionFile file = OpenRegionFile(name, status);
  // The model's size first: a file of another grid is that, whether or not the grids would
  // hold it.
  if (file.nx != nxModel || file.ny != nyModel)
    EndOnFileError("Size of region file (" + std::to_string(file.nx) + "," + std::to_string(file.ny) +
                   ") does not match rst2 file (" + std::to_string(nxModel) + "," + std::to_string(nyModel) +
                   ") for region file = " + file.name);
  // The size matches the model's by now, but it may still exceed Region's extents.
  RequireRegionFileHeld(file, Region.extent(1), Region.extent(2));
  ReadRegionRows(file, [&](int i, int j, char c) { Region(i, j) = RegionNumber(c); });
  ClearGhostColumnAndRow(Region, file.nx, file.ny, 0);
}

void ReadRegionFileNoCheck(std::string_view name, support::LogicalHolder2D& mask, int& status, int nxModel,
                           int nyModel) {
  status = 0;
  RegionFile file = OpenRegionFile(name, status);
  // Nodes past the model's grid are none of its nodes: a larger file is of another grid.
  if (file.nx > nxModel || file.ny > nyModel)
    EndOnFileError("Region file " + file.name + " has " + std::to_string(file.nx) + " x " + std::to_string(file.ny) +
                   " nodes, more than the model's grid (" + std::to_string(nxModel) + " x " + std::to_string(nyModel) +
                   ")");
  // A mask with no extent in a direction counts as holding no node there, so a file of one or more
  // columns or rows fails the next check.
  const int hi1 = mask.extent(1) > 0 ? mask.upper(1) : 0;
  const int hi2 = mask.extent(2) > 0 ? mask.upper(2) : 0;
  RequireRegionFileHeld(file, hi1, hi2);
  const int lo1 = mask.lower(1), lo2 = mask.lower(2);
  ReadRegionRows(file, [&](int i, int j, char c) {
    // Nodes below the mask's lower bounds are read and dropped; any region character, an unlisted
    // one (65) included, makes the node true.
    if (i >= lo1 && j >= lo2) mask(i, j) = RegionNumber(c) != 0;
  });
  // Called only when the mask reaches past the file's last column.
  if (hi1 > file.nx) ClearGhostColumnAndRow(mask, file.nx, file.ny, false);
}

void WriteRegionFile(const Grid<std::int32_t>& Region, std::string_view name, int nx, int ny,
                     std::string_view title, int sign) {
  const std::string path(rio::trim_right(name));
  std::error_code ec;
  rio::TextWriter out;
  // A region file is never replaced.
  if (std::filesystem::exists(path, ec) || ec) {
    IOErrorNamed(" -- Error in opening new boundary file", path);
    return;
  }
  if (!OpenCharacterFile(out, path)) return;

  out.line(rio::FreeRecord().text(rio::trim_right(title)).str());
  for (int k = 0; k < 3; ++k) out.line("");
  out.line(rio::FreeRecord().i(nx).i(ny).str());
  std::string row;
  for (int j = 1; j <= ny; ++j) {
    // Each row starts as nx + 1 dots, so a node left alone is written as no region, and one dot
    // stands past column nx.
    row.assign(static_cast<std::size_t>(std::max(nx + 1, 0)), '.');
    for (int i = 1; i <= nx; ++i) {
      // With sign 1 only positive regions are written, with sign -1 only negative ones: under sign
      // -1 a Region of -3 gives 3, which passes, and is written by its absolute value as '3'.
      if (!Region.contains(i, j) || static_cast<long long>(sign) * Region(i, j) < 1) continue;
      const long long r = std::llabs(static_cast<long long>(Region(i, j)));
      // Region 11 is written as 'a'; the alphabet holds 64 characters, but regions 62 and above
      // are written as '?'.
      row[static_cast<std::size_t>(i - 1)] = r <= 61 ? kRegionAlphabet[static_cast<std::size_t>(r - 1)] : '?';
    }
    out.line(row);
  }
  if (!CloseCharacterFile(out, path)) return;
  ShowText(" -- RGN Region file " + path + " output");
}

}  // namespace landrix
