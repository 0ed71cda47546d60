#include "grid_checks.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "message_values.h"
#include "messages.h"
#include "recordio.h"

namespace landrix {

namespace {

constexpr std::int32_t kLargestExtent = std::numeric_limits<std::int32_t>::max();

bool Inside(std::int32_t index, std::int32_t intervals) {
  const std::int64_t k = std::llabs(static_cast<std::int64_t>(index));
  return k >= 1 && k <= static_cast<std::int64_t>(intervals) + 1;
}

// Grids up to this many nodes are allocated whatever their file holds: the file's reader
// then reports where it ends.
constexpr std::uint64_t kSmallGridNodes = 1 << 16;

// Every node of a restart file starts a record of its own and every node of a boundary
// file takes a character, so a file shorter than the grid's node count cannot describe it:
// its size must not size large grids.
bool FileCanHoldGrid(std::string_view source, std::int32_t Domain_X, std::int32_t Domain_Y) {
  if (rio::trim_right(source).empty()) return true;
  if (static_cast<std::uint64_t>(Domain_X) * static_cast<std::uint64_t>(Domain_Y) <= kSmallGridNodes) return true;
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(rio::resolve_path(rio::trim_right(source)), ec);
  return ec || static_cast<std::uintmax_t>(Domain_X) * static_cast<std::uintmax_t>(Domain_Y) <= bytes;
}

}  // namespace

std::int64_t GridNodeCount(std::int32_t Domain_X, std::int32_t Domain_Y) {
  return (static_cast<std::int64_t>(Domain_X) + 1) * (static_cast<std::int64_t>(Domain_Y) + 1);
}

void CheckGridDimensions(std::int32_t Domain_X, std::int32_t Domain_Y, std::string_view source) {
  if (Domain_X >= 2 && Domain_Y >= 2 && Domain_X < kLargestExtent && Domain_Y < kLargestExtent &&
      FileCanHoldGrid(source, Domain_X, Domain_Y))
    return;
  std::string text = "Invalid grid size";
  if (!rio::trim_right(source).empty()) text += " in " + std::string(rio::trim_right(source));
  support::MessageI(1, text + ": Domain_X = ", Domain_X, ", Domain_Y = ", Domain_Y);
  support::StopRun(1);
}

void CheckOutletPositions(const FixedPoints& outlets, std::int32_t Domain_X, std::int32_t Domain_Y) {
  const std::int64_t capacity = static_cast<std::int64_t>(
      std::min({static_cast<std::size_t>(kMaxFixedPoints), outlets.FixedI.size(), outlets.FixedJ.size()}));
  if (outlets.NFixed < 0 || outlets.NFixed > capacity) {
    support::MessageI(1, "Invalid number of outlet nodes = ", outlets.NFixed, " Maximum Allowed = ", capacity);
    support::StopRun(1);
  }
  for (std::size_t k = 0; k < static_cast<std::size_t>(outlets.NFixed); ++k) {
    const std::int32_t i = outlets.FixedI[k], j = outlets.FixedJ[k];
    if (Inside(i, Domain_X) && Inside(j, Domain_Y)) continue;
    support::MessageI(1, "Outlet node outside the grid at (", i, ",", j, ")");
    support::StopRun(1);
  }
}

}  // namespace landrix
