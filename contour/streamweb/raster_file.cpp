/*
 * Reads elevations row by row through one rio::ListReader into a reused nx-wide long long buffer,
 * range-checking each value before storing it. A separate check compares the file's byte count
 * with the grid's cell count.
 */
#include "raster_file.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

namespace streamweb {

std::optional<RasterProblem> ReadRaster(rio::LineSource& source, ChannelGrids& g) {
  // A value no read can give marks what a read left unset (a null value, "/", an error).
  constexpr long long kUnset = std::numeric_limits<long long>::min();
  std::vector<long long> values(static_cast<std::size_t>(g.nx));
  std::vector<rio::Target> targets;
  targets.reserve(values.size());
  // Targets point into values, so that buffer must not be resized after this.
  for (long long& v : values) targets.emplace_back(&v);
  rio::ListReader reader(source);
  for (int r = 1; r <= g.ny; ++r) {
    // Reset each row, so a value the read left unset shows as kUnset and fails the range check.
    for (long long& v : values) v = kUnset;
    const rio::Status st = reader.read(std::span<const rio::Target>(targets));
    for (int c = 1; c <= g.nx; ++c) {
      const long long v = values[static_cast<std::size_t>(c - 1)];
      if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        return RasterProblem{r, c, v == kUnset && st == rio::Status::End};
      g.Elevation(c, r) = static_cast<std::int16_t>(v);
    }
  }
  return std::nullopt;
}

bool RasterCanFillGrid(const std::string& path, int nx, int ny) {
  constexpr std::uintmax_t kSmallGridCells = 1 << 16;
  const std::uintmax_t cells = static_cast<std::uintmax_t>(nx) * static_cast<std::uintmax_t>(ny);
  if (cells <= kSmallGridCells) return true;
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  return ec || cells <= bytes;
}

}  // namespace streamweb
