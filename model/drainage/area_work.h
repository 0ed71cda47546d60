// What the area accumulations share: allocation of their work arrays and the report of a
// cycle met in the flow directions.
#pragma once

#include <cstddef>

#include "areas.h"
#include "holders.h"

namespace landrix {

// Allocates n elements indexed from 0; a failure ends the run naming the array and routine.
template <class T>
void AllocateAreaWork(grid::BoundedArray<T, 1>& a, std::size_t n, const char* what, const char* routine) {
  if (!a.allocate(0, static_cast<int>(n) - 1)) support::AllocationError(what, routine);
}

// Area modes 2 and 3 (mode 3 when DirectDinf is given) along the flow, in place in Area.
// False when the directions hold a cycle, or the weights' rows differ in length from
// Area's: no node outside those the traversal visits has been written then, and the
// depth-first accumulation must run instead.
bool AccumulateAlongFlow(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>* DirectDinf,
                         const Grid<double>* DirWeights, const Grid<std::int32_t>& Domain, bool UseDomain,
                         const Window& w, const char* routine);

// Node (i, j) closes a cycle: its link downstream is dropped. The first cycle met in a run
// is reported as a warning.
void ReportDirectionCycle(AreaModuleState& s, int i, int j);

}  // namespace landrix
