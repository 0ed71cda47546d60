// A list of records whose length is not known in advance (pits, descent stacks, flow
// paths). It grows by doubling, so filling it costs time linear in its length; a growth
// copies the records aside, allocates the larger list and copies them back, and either
// allocation failing ends the run with the name the list was started with.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>

#include "grid.h"
#include "holders.h"

namespace landrix {

// What a failed allocation of a list reports: the first allocation, the copy made aside
// while growing, and the larger list.
struct ListNames {
  const char* start;
  const char* copy;
  const char* larger;
};

template <class T>
class GrowingList {
 public:
  // Empties the list; allocates `capacity` records when it holds fewer. Later growth
  // reports through `names`.
  void Start(std::size_t capacity, const ListNames& names, const char* routine) {
    names_ = names;
    routine_ = routine;
    count_ = 0;
    if (capacity_ >= capacity && capacity_ > 0) return;
    if (capacity == 0) capacity = 1;
    if (!data_.allocate(0, static_cast<int>(capacity) - 1)) support::AllocationError(names.start, routine);
    capacity_ = capacity;
  }

  void Push(const T& v) {
    if (count_ == capacity_) Grow();
    data_.data()[count_++] = v;
  }
  T Pop() { return data_.data()[--count_]; }
  bool Empty() const { return count_ == 0; }
  std::size_t Size() const { return count_; }
  void Clear() { count_ = 0; }
  T& operator[](std::size_t n) { return data_.data()[n]; }
  const T& operator[](std::size_t n) const { return data_.data()[n]; }
  const T* begin() const { return data_.data(); }
  const T* end() const { return data_.data() + count_; }

 private:
  void Grow() {
    const std::size_t larger = capacity_ * 2;
    grid::BoundedArray<T, 1> aside;
    if (!aside.allocate(0, static_cast<int>(count_) - 1)) support::AllocationError(names_.copy, routine_);
    std::copy(data_.data(), data_.data() + count_, aside.data());
    data_.release();
    if (larger > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !data_.allocate(0, static_cast<int>(larger) - 1))
      support::AllocationError(names_.larger, routine_);
    std::copy(aside.data(), aside.data() + count_, data_.data());
    capacity_ = larger;
  }

  grid::BoundedArray<T, 1> data_;
  std::size_t capacity_ = 0;
  std::size_t count_ = 0;
  ListNames names_{"", "", ""};
  const char* routine_ = "";
};

}  // namespace landrix
