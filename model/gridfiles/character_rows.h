// Rows of one character per node, shared by boundary and region files: a row is read as
// at most 10001 characters per line and continues on the next line when it is longer; a
// short line reads as padded with blanks; a carriage return ends the line.
#pragma once

#include <string>
#include <string_view>

#include "recordio.h"

namespace landrix {

inline constexpr int kRowCharactersPerLine = 10001;

// Reads the nx characters of the next row into `row` (exactly nx characters). End when
// the file ends before the row is complete; Error on a read error.
rio::Status ReadCharacterRow(rio::ListReader& in, int nx, std::string& row);

// " at position (i, j) = (", i and j as I6 separated by ",", ")": a node of a file of rows,
// named in the order of the pages.
std::string PositionText(int i, int j);
// A blank at node (i, j) of the file (what: "boundary file <name>") ends the run with the
// error "Invalid space in <what>" and the position.
[[noreturn]] void EndOnInvalidSpace(std::string_view what, int i, int j);

// A file of rows (kind "BND" or "RGN") that ends before row j of its ny ends the run with
// an error naming the file and the rows it holds.
[[noreturn]] void EndOnPrematureRows(std::string_view kind, std::string_view file, int j, int ny);

// Sets the ghost column nx + 1 and the ghost row ny + 1 to value, where the array has them.
template <class Array, class V>
void ClearGhostColumnAndRow(Array& a, int nx, int ny, V value) {
  for (int j = 1; j <= ny + 1; ++j)
    if (a.contains(nx + 1, j)) a(nx + 1, j) = value;
  for (int i = 1; i <= nx + 1; ++i)
    if (a.contains(i, ny + 1)) a(i, ny + 1) = value;
}

}  // namespace landrix

namespace landrix {

// The writers of boundary and region files share their failure texts: false after the
// report when the run goes on (IOStop other than 1).
bool OpenCharacterFile(rio::TextWriter& out, std::string_view name);
bool CloseCharacterFile(rio::TextWriter& out, std::string_view name);

}  // namespace landrix
