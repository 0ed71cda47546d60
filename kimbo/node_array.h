// Per-node values addressed by node number n = (j-1)*kx + i, 1-based. The arrays grow as
// records are read, so nothing is sized from a count that a file merely states.
#pragma once

#include <cstddef>
#include <vector>

namespace kimbo {

template <class T>
class NodeArray {
 public:
  NodeArray() : v_(1) {}

  int count() const { return static_cast<int>(v_.size()) - 1; }
  T& operator()(int n) { return v_[static_cast<std::size_t>(n)]; }
  const T& operator()(int n) const { return v_[static_cast<std::size_t>(n)]; }

  // No nodes; storage is kept for the next read.
  void clear() { v_.resize(1); }
  void reserve(int n) { v_.reserve(static_cast<std::size_t>(n) + 1); }
  void append(const T& value) { v_.push_back(value); }
  // n nodes; those beyond the old count get value.
  void resize(int n, const T& value = T{}) { v_.resize(static_cast<std::size_t>(n) + 1, value); }
  // n nodes, every one set to value.
  void assign(int n, const T& value) { v_.assign(static_cast<std::size_t>(n) + 1, value); }

  // Node 1 onwards, for whole-array loops.
  T* nodes() { return v_.data() + 1; }
  const T* nodes() const { return v_.data() + 1; }

 private:
  std::vector<T> v_;   // element 0 is unused
};

}  // namespace kimbo
