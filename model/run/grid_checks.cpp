#include "grid_checks.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "message_values.h"
#include "messages.h"
#include "recordio.h"

namespace landrix {

namespace {

constexpr std::int32_t kLargestExtent = std::numeric_limits<std::int32_t>::max();

std::int64_t Magnitude(std::int32_t index) { return std::llabs(static_cast<std::int64_t>(index)); }

// Node kx + 1 (ky + 1) is the grid's ghost column (row), outside the window like column 1.
bool Inside(std::int32_t index, std::int32_t nodes) {
  const std::int64_t k = Magnitude(index);
  return k >= 1 && k <= static_cast<std::int64_t>(nodes);
}

// The outlets named by position, at most the first ten and the count of the others.
std::string OutletList(const std::vector<std::size_t>& which, const FixedPoints& outlets) {
  constexpr std::size_t kShown = 10;
  std::string text;
  for (std::size_t n = 0; n < std::min(which.size(), kShown); ++n)
    text += (n == 0 ? "" : " ") + rio::node_text(outlets.FixedI[which[n]], outlets.FixedJ[which[n]]);
  if (which.size() > kShown) text += " and " + std::to_string(which.size() - kShown) + " more";
  return text;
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

bool InFirstRowOrColumn(std::int32_t i, std::int32_t j) { return Magnitude(i) == 1 || Magnitude(j) == 1; }

void CheckLowerBoundaryOutlets(const FixedPoints& outlets, std::string_view source) {
  const std::size_t count = static_cast<std::size_t>(std::clamp<std::int64_t>(
      outlets.NFixed, 0, static_cast<std::int64_t>(std::min(outlets.FixedI.size(), outlets.FixedJ.size()))));
  std::vector<std::size_t> lost;
  for (std::size_t k = 0; k < count; ++k)
    if (InFirstRowOrColumn(outlets.FixedI[k], outlets.FixedJ[k])) lost.push_back(k);
  if (lost.empty()) return;
  const std::string from(rio::trim_right(source));
  const bool one = lost.size() == 1;
  const std::string which = OutletList(lost, outlets);
  if (lost.size() < count) {
    support::Message(4, "Resetting the lower boundaries loses " + std::string(one ? "outlet " : "outlets ") + which +
                            " of " + from + " (first row or column): " + (one ? "it holds" : "they hold") +
                            " no node; the other outlets drain the catchment");
    return;
  }
  support::Message(1, "No working outlet is left in " + from + ": " + (one ? "its outlet " : "its outlets ") + which +
                          (one ? " lies" : " lie") +
                          " in the first row or column, outside the window the model computes, and the catchment "
                          "would have no exit");
  support::StopRun(1);
}

}  // namespace landrix
