/*
 * Writes one grid per scratch file. ScratchFileName and WriteScratchFile map the same enumerator
 * to a name and to Elevation, Direction, Label or Count. WriteRows packs each row, columns 1..nx,
 * into a byte buffer and writes it with one fwrite per row.
 */
#include "scratch_files.h"

#include <cstdio>
#include <vector>

#include "recordio.h"

namespace streamweb {

namespace {

template <class T>
bool WriteRows(const std::string& path, const grid::Grid<T>& grid, const ChannelGrids& g) {
  // A link or other entry under the fixed name is refused, never written through.
  std::FILE* f = rio::open_fixed_name(path);
  if (!f) return false;
  std::vector<std::uint8_t> row;
  row.reserve(static_cast<std::size_t>(g.nx) * sizeof(T));
  bool ok = true;
  for (int r = 1; r <= g.ny && ok; ++r) {
    row.clear();
    for (int c = 1; c <= g.nx; ++c) {
      // The element width picks the encoding: 2-byte grids are written as 16-bit, all others as
      // 32-bit.
      if constexpr (sizeof(T) == 2)
        rio::put_i16le(row, grid(c, r));
      else
        rio::put_i32le(row, grid(c, r));
    }
    ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
  }
  // fclose runs even after a failed write, so the handle is always released; an error on close
  // also returns false.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

const char* ScratchFileName(ScratchFile f) {
  switch (f) {
    case ScratchFile::Fil: return "fil.bin";
    case ScratchFile::Dir: return "dir.bin";
    case ScratchFile::Mas: return "mas.bin";
    case ScratchFile::Cou: return "cou.bin";
  }
  return "";
}

bool WriteScratchFile(const std::string& path, ScratchFile f, const ChannelGrids& g) {
  switch (f) {
    case ScratchFile::Fil: return WriteRows(path, g.Elevation, g);
    case ScratchFile::Dir: return WriteRows(path, g.Direction, g);
    case ScratchFile::Mas: return WriteRows(path, g.Label, g);
    case ScratchFile::Cou: return WriteRows(path, g.Count, g);
  }
  return false;
}

}  // namespace streamweb
