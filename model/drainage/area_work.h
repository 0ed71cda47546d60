// What the area accumulations share: allocation of their work arrays and the report of a
// cycle met in the flow directions.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "areas.h"
#include "holders.h"

namespace landrix {

// Allocates n elements indexed from 0; a failure ends the run naming the array and routine.
template <class T>
void AllocateAreaWork(grid::BoundedArray<T, 1>& a, std::size_t n, const char* what, const char* routine) {
  if (!a.allocate(0, static_cast<int>(n) - 1)) support::AllocationError(what, routine);
}

// Area modes 2 and 3 (mode 3 when DirectDinf is given) along the flow, in place in Area;
// `inflow` lists the inflow points in the window as InflowInside gives them.
// False when the directions hold a cycle, or the weights' rows differ in length from
// Area's: no node outside those the traversal visits has been written then, and the
// depth-first accumulation must run instead.
bool AccumulateAlongFlow(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>* DirectDinf,
                         const Grid<double>* DirWeights, const Grid<std::int32_t>& Domain, bool UseDomain,
                         const Window& w, const std::vector<AreaModuleState::InflowAt>& inflow,
                         const char* routine);

// The inflow points inside the window as entries (i - i1) + (j - j1) * stride, in point
// order at each node (several points may share one). Points outside the window are passed
// to `outside` with their node.
template <class Outside>
void InflowInside(const InflowList& inflow, const Window& w, std::ptrdiff_t stride,
                  std::vector<AreaModuleState::InflowAt>& inside, Outside&& outside) {
  inside.clear();
  const std::size_t points = std::min(static_cast<std::size_t>(std::max(inflow.InflowCount, 0)),
                                      std::min(inflow.InflowNodes.size(), inflow.InflowValues.size()));
  for (std::size_t q = 0; q < points; ++q) {
    const int i = inflow.InflowNodes[q][0];
    const int j = inflow.InflowNodes[q][1];
    const double value = inflow.InflowValues[q][0];
    if (i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2)
      inside.push_back({static_cast<std::int32_t>((i - w.i1) + (j - w.j1) * stride), value});
    else
      outside(i, j, value);
  }
  using At = AreaModuleState::InflowAt;
  std::stable_sort(inside.begin(), inside.end(), [](const At& a, const At& b) { return a.entry < b.entry; });
}

// The starting areas of the accumulations along the flow when inflow points lie in the
// window: 1.0 at every entry, plus each point's inflow at its own node (added in point
// order, as the donor-count walk adds them); `entry` maps a point's entry into `start`'s
// index space. Null when no point lies in the window: every node then starts at 1.0.
template <class Entry>
const double* InflowStarts(grid::BoundedArray<double, 1>& start, std::size_t entries,
                           const std::vector<AreaModuleState::InflowAt>& inside, Entry&& entry, const char* routine) {
  if (inside.empty()) return nullptr;
  if (!start.allocated() || start.size() != entries) AllocateAreaWork(start, entries, "AreaInflow", routine);
  std::fill(start.data(), start.data() + entries, 1.0);
  for (const AreaModuleState::InflowAt& at : inside) start.data()[entry(at.entry)] += at.value;
  return start.data();
}

// Node (i, j) closes a cycle: its link downstream is dropped. The first cycle met in a run
// is reported as a warning.
void ReportDirectionCycle(AreaModuleState& s, int i, int j);

}  // namespace landrix
