// Array holders (arrays with their own bounds), allocation with a status, and the
// allocation messages that end the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "grid.h"

namespace support {

using IntHolder1D = grid::BoundedArray<std::int32_t, 1>;
using IntHolder2D = grid::BoundedArray<std::int32_t, 2>;
using IntHolder3D = grid::BoundedArray<std::int32_t, 3>;
using RealHolder1D = grid::BoundedArray<float, 1>;
using RealHolder2D = grid::BoundedArray<float, 2>;
using RealHolder3D = grid::BoundedArray<float, 3>;
using DoubleHolder1D = grid::BoundedArray<double, 1>;
using DoubleHolder2D = grid::BoundedArray<double, 2>;
using DoubleHolder3D = grid::BoundedArray<double, 3>;
using LogicalHolder1D = grid::BoundedArray<bool, 1>;
using LogicalHolder2D = grid::BoundedArray<bool, 2>;
using LogicalHolder3D = grid::BoundedArray<bool, 3>;

// Status follows the holder's allocate: 0 on success, 1 on failure. Reporting a failure, for
// example through AllocationErrorCode, is left to the caller.
template <class T>
void AllocateHolder(grid::BoundedArray<T, 1>& h, int l1, int u1, int& status) {
  status = h.allocate(l1, u1) ? 0 : 1;
}
// The two bound pairs go to allocate in the order given: first dimension, then second.
template <class T>
void AllocateHolder(grid::BoundedArray<T, 2>& h, int l1, int u1, int l2, int u2, int& status) {
  status = h.allocate(l1, u1, l2, u2) ? 0 : 1;
}
// The three bound pairs go to allocate in the order given.
template <class T>
void AllocateHolder(grid::BoundedArray<T, 3>& h, int l1, int u1, int l2, int u2, int l3, int u3, int& status) {
  status = h.allocate(l1, u1, l2, u2, l3, u3) ? 0 : 1;
}
// Releasing a holder that holds no array gives status 1 and keeps its bounds.
template <class T, int R>
void DeallocateHolder(grid::BoundedArray<T, R>& h, int* status = nullptr) {
  if (!h.allocated()) {
    if (status) *status = 1;
    return;
  }
  // A null status pointer lets the caller release without learning whether anything was held.
  h.release();
  if (status) *status = 0;
}

// Callers may rely on this never returning: its definition sends a level 1 message and then calls
// StopRun.
[[noreturn]] void AllocationError(std::string_view what, std::string_view routine);
// The routines below return to the caller. Whether the run goes on depends on the message level: 1
// for the allocation and deallocation messages, the caller's level for RoutineError.
void AllocationErrorCode(std::string_view what, std::string_view routine, std::optional<int> number = std::nullopt);
void DeallocationError(std::string_view what, std::string_view routine, std::optional<int> number = std::nullopt);
void RoutineError(int level, std::string_view routine, std::string_view text, std::optional<int> number = std::nullopt);

}  // namespace support
