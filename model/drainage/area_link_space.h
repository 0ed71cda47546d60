// The index space the accumulations along the flow share: window node (i, j) is entry
// (i - i1) + (j - j1) * stride, stride being the row length of Area, so that one offset per
// ring position steps to a neighbour in the work records and in Area alike.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "area_work.h"
#include "direction_tables.h"

namespace landrix {

struct LinkSpace {
  Window w;
  int width, height;
  std::ptrdiff_t stride;
  std::array<std::ptrdiff_t, 9> off{};  // entry 0: no step
  std::array<int, 9> lean{};            // 1 for a step to a lower entry, -1 higher, 0 none

  LinkSpace(const Window& window, std::ptrdiff_t rowLength)
      : w(window), width(window.i2 - window.i1 + 1), height(window.j2 - window.j1 + 1), stride(rowLength) {
    for (int k = 1; k <= 8; ++k) {
      off[k] = RingOffsetI[k] + RingOffsetJ[k] * stride;
      lean[k] = off[k] < 0 ? 1 : -1;
    }
  }
  std::ptrdiff_t rowStart(int j) const { return (j - w.j1) * stride; }
};

// Ring position of the neighbour a code names; 0 for a code that names none.
inline int RingOfAnyCode(std::int32_t code) {
  return static_cast<std::uint32_t>(code) <= static_cast<std::uint32_t>(kMaxDirectionCode) ? RingOfCode[code] : 0;
}

// The ring position a code steps to from node n of window row `row`, 0 when it names none
// or leaves the window (such a link counts for no one). Unchecked away from the window's edge.
template <bool Checked>
int StepInWindow(std::int32_t code, int n, int row, const LinkSpace& sp) {
  const int k = RingOfAnyCode(code);
  if constexpr (Checked) {
    if (k == 0) return 0;
    const bool inside = static_cast<unsigned>(n + RingOffsetI[k]) < static_cast<unsigned>(sp.width) &&
                        static_cast<unsigned>(row + RingOffsetJ[k]) < static_cast<unsigned>(sp.height);
    return inside ? k : 0;
  }
  return k;
}

// Entry of the n-th node met by a scan of the row starting at `start`.
template <bool Backward>
std::ptrdiff_t InRow(std::ptrdiff_t start, const LinkSpace& sp, int n) {
  return Backward ? start + sp.width - 1 - n : start + n;
}

// Calls visit(n, checked) for every node n of a window row: checked (std::true_type) on the
// window's edge, std::false_type on the interior run between.
template <class Visit>
void ForEachInRow(const LinkSpace& sp, int row, Visit&& visit) {
  if (row == 0 || row == sp.height - 1 || sp.width < 3) {
    for (int n = 0; n < sp.width; ++n) visit(n, std::true_type{});
    return;
  }
  visit(0, std::true_type{});
  for (int n = 1; n < sp.width - 1; ++n) visit(n, std::false_type{});
  visit(sp.width - 1, std::true_type{});
}

// Makes `links` cover the window in this index space, releasing `other` (the records of the
// other mode) so that only what the running mode needs stays held.
template <class Node, class Other>
void PrepareLinks(AreaModuleState& s, grid::BoundedArray<Node, 1>& links, grid::BoundedArray<Other, 1>& other,
                  const LinkSpace& sp, const char* routine) {
  const std::size_t entries = static_cast<std::size_t>(sp.height - 1) * static_cast<std::size_t>(sp.stride) +
                              static_cast<std::size_t>(sp.width);
  if (sp.stride < sp.width || entries > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    support::AllocationError("AreaLinks", routine);
  if (other.allocated()) other.release();
  if (links.allocated() && s.linkWindow == sp.w && s.linkStride == sp.stride) return;
  AllocateAreaWork(links, entries, "AreaLinks", routine);
  s.linkWindow = sp.w;
  s.linkStride = static_cast<int>(sp.stride);
}

// Mode 2 along the flow (see area_push.cpp); true when every node taking part was summed.
bool PushAlongFlow(AreaModuleState& s, Grid<double>& Area, const Grid<std::int32_t>& Direct,
                   const Grid<std::int32_t>& Domain, bool UseDomain, const Window& w,
                   const std::vector<AreaModuleState::InflowAt>& inflow, const char* routine);

}  // namespace landrix
