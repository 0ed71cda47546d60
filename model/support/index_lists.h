// Index lists: a used count and one, two or three arrays of one capacity, indexed from 1.
#pragma once

#include <array>
#include <cstdint>

#include "grid.h"

namespace support {

template <class T, int N>
struct IndexList {
  int count = 0;
  std::array<grid::BoundedArray<T, 1>, N> items;

  T& operator()(int array, int k) { return items[static_cast<std::size_t>(array - 1)](k); }
  const T& operator()(int array, int k) const { return items[static_cast<std::size_t>(array - 1)](k); }
};

template <class T> using IndexList1 = IndexList<T, 1>;
template <class T> using IndexList2 = IndexList<T, 2>;
template <class T> using IndexList3 = IndexList<T, 3>;

// Allocates every array with indices 1..n (empty when n < 1); the first failure gives its
// non-zero status and leaves the rest. On success the count is 0.
template <class T, int N>
void AllocateIndexList(IndexList<T, N>& list, int n, int& status) {
  for (auto& a : list.items) {
    if (!a.allocate(1, n)) {
      status = 1;
      return;
    }
  }
  list.count = 0;
  status = 0;
}

// Releases every array; one that holds nothing stops the release with status 1.
template <class T, int N>
void DeallocateIndexList(IndexList<T, N>& list, int& status) {
  for (auto& a : list.items) {
    if (!a.allocated()) {
      status = 1;
      return;
    }
    a.release();
  }
  list.count = 0;
  status = 0;
}

}  // namespace support
