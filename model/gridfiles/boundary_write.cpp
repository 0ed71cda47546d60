/*
 * Writes boundary files in the layout InputBoundaries reads: a title line, the size line nx ny,
 * then one row of characters per grid row. Both writers open through OpenCharacterFile and return
 * quietly when it fails. Both finish through FinishBoundaryFile, which announces the file only
 * after a successful close. WriteBoundaryFile draws from a mask and an outlet list,
 * WriteBoundaryFile2 from Domain and a direction grid.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include "boundary_files.h"
#include "character_rows.h"
#include "console.h"
#include "io_errors.h"
#include "recordio.h"

namespace landrix {

namespace {

void WriteBoundaryHead(rio::TextWriter& out, std::string_view title, int nx, int ny) {
  out.line(rio::FreeRecord().text(rio::trim_right(title)).str());
  out.line(rio::FreeRecord().i(nx).i(ny).str());
}

void FinishBoundaryFile(rio::TextWriter& out, std::string_view name) {
  if (!CloseCharacterFile(out, name)) return;
  ShowText(" -- BND boundary file " + std::string(rio::trim_right(name)) + " output");
}

}  // namespace

void WriteBoundaryFile(const Grid<std::int32_t>& mask, std::string_view name, int nx, int ny,
                       std::string_view title, const FixedPoints& outlets) {
  if (nx >= 200)
    EndOnFileError("Error in writing boundary file " + std::string(rio::trim_right(name)) +
                   ": X DIMENSION of the boundary is too large > 200");
  rio::TextWriter out;
  if (!OpenCharacterFile(out, name)) return;
  WriteBoundaryHead(out, title, nx, ny);

  // The outlets written are NFixed (a negative count taken as 0), capped by the size of both
  // arrays.
  const std::size_t count = std::min<std::size_t>(
      {static_cast<std::size_t>(std::max(outlets.NFixed, 0)), outlets.FixedI.size(), outlets.FixedJ.size()});
  std::string row;
  for (int j = 1; j <= ny + 1; ++j) {
    // Each row has nx + 1 characters. contains() guards the ghost column nx + 1, which a grid may
    // lack.
    row.assign(static_cast<std::size_t>(std::max(nx + 1, 0)), '.');
    for (int i = 1; i <= nx + 1; ++i)
      if (mask.contains(i, j) && Active(mask(i, j))) row[static_cast<std::size_t>(i - 1)] = '*';
    // Outlets are placed after the mask, so '^' overrides '*'.
    for (std::size_t n = 0; n < count; ++n) {
      const int i = outlets.FixedI[n];
      if (outlets.FixedJ[n] == j && i >= 1 && i <= nx + 1) row[static_cast<std::size_t>(i - 1)] = '^';
    }
    out.line(row);
  }
  FinishBoundaryFile(out, name);
}

void WriteBoundaryFile2(const Grid<std::int32_t>& Domain, const Grid<std::int32_t>& Direct, std::string_view name,
                        int nx, int ny, std::string_view title, int sign) {
  rio::TextWriter out;
  if (!OpenCharacterFile(out, name)) return;
  WriteBoundaryHead(out, title, nx, ny);

  std::string row;
  for (int j = 1; j <= ny; ++j) {
    // Only columns 1..nx are filled, so column nx + 1 stays '.'.
    row.assign(static_cast<std::size_t>(std::max(nx + 1, 0)), '.');
    for (int i = 1; i <= nx; ++i) {
      // sign flips which Domain values count as inside: with sign -1, Domain -1 gives 1 and is
      // written. The product is taken in long long so that it cannot overflow.
      if (!Domain.contains(i, j) || static_cast<long long>(sign) * Domain(i, j) < 1) continue;
      const bool outlet = Direct.contains(i, j) && std::abs(Direct(i, j)) == 5;
      row[static_cast<std::size_t>(i - 1)] = outlet ? '^' : '*';
    }
    out.line(row);
  }
  FinishBoundaryFile(out, name);
}

}  // namespace landrix
