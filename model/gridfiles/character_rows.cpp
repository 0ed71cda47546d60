/*
 * Reads character rows that may span several lines. Also opens and closes the writers' character
 * files with shared error reports, and builds the run-ending errors for blanks and short files.
 */
#include "character_rows.h"

#include <algorithm>

namespace landrix {

rio::Status ReadCharacterRow(rio::ListReader& in, int nx, std::string& row) {
  row.clear();
  const std::size_t wanted = static_cast<std::size_t>(std::max(nx, 0));
  std::string line;
  // Even an empty row takes its line.
  do {
    const rio::Status status = in.read_line(line);
    // On End or Error, the row is left holding what was read so far.
    if (status != rio::Status::Ok) return status;
    const std::size_t cr = line.find('\r');
    if (cr != std::string::npos) line.resize(cr);
    // Each line supplies at most 10001 characters, so nx = 25000 takes 10001, 10001 and 4998 over
    // three lines. take never underflows, because row grows by exactly take and the loop stops at
    // wanted.
    const std::size_t take = std::min(wanted - row.size(), static_cast<std::size_t>(kRowCharactersPerLine));
    const std::size_t have = std::min(take, line.size());
    row.append(line, 0, have);
    row.append(take - have, ' ');
  } while (row.size() < wanted);
  return rio::Status::Ok;
}

}  // namespace landrix

#include "console.h"
#include "io_errors.h"

namespace landrix {

bool OpenCharacterFile(rio::TextWriter& out, std::string_view name) {
  // Trailing blanks of the name are dropped before opening.
  if (out.open_whole(std::string(rio::trim_right(name)))) return true;
  IOErrorNamed(" -- Error in opening new boundary file", rio::trim_right(name));
  return false;
}

bool CloseCharacterFile(rio::TextWriter& out, std::string_view name) {
  if (out.close()) return true;
  IOErrorNamed(" -- Error in writing TO new boundary file", rio::trim_right(name));
  return false;
}

}  // namespace landrix

namespace landrix {

std::string PositionText(int i, int j) { return " at position (i, j) = (" + rio::I(i, 6) + "," + rio::I(j, 6) + ")"; }

void EndOnInvalidSpace(std::string_view what, int i, int j) {
  EndOnFileError("Invalid space in " + std::string(what) + PositionText(i, j));
}

void EndOnPrematureRows(std::string_view kind, std::string_view file, int j, int ny) {
  EndOnFileError("Premature end of " + std::string(kind) + " file at Line = " + std::to_string(j) + ": " +
                 std::string(rio::trim_right(file)) + " holds " + std::to_string(j - 1) + " of its " +
                 std::to_string(ny) + " rows");
}

}  // namespace landrix
