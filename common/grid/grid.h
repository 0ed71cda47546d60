// One array type for every grid and work array of the suite: bounds of its own in each
// dimension (1-based grids, holders with ghost rings or zero-based ranges), first index
// fastest in memory, matching the row-by-row file order (j outer, i inner).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>

namespace grid {

template <class T, int Rank>
class BoundedArray {
  static_assert(Rank >= 1 && Rank <= 3);

 public:
  BoundedArray() = default;

  // A 1-based array of the given extents, every element set to init.
  template <class... Ext>
    requires(sizeof...(Ext) == Rank)
  explicit BoundedArray(Ext... extents) {
    std::array<int, 2 * Rank> b{};
    int k = 0;
    ((b[k] = 1, b[k + 1] = static_cast<int>(extents), k += 2), ...);
    if (!allocate(b)) throw std::bad_alloc();
  }

  BoundedArray(const BoundedArray& o) { *this = o; }
  BoundedArray(BoundedArray&&) noexcept = default;
  BoundedArray& operator=(BoundedArray&&) noexcept = default;
  BoundedArray& operator=(const BoundedArray& o) {
    if (this == &o) return *this;
    if (!o.allocated_) {
      release();
      return *this;
    }
    if (!allocate(o.bounds_)) throw std::bad_alloc();
    for (std::size_t n = 0; n < size_; ++n) data_[n] = o.data_[n];
    return *this;
  }

  // Allocates with bounds (lower1, upper1, lower2, upper2, ...); an upper bound below
  // its lower one gives an empty dimension. Returns false, leaving the array as it was,
  // when the memory cannot be had. A new allocation replaces the old array.
  bool allocate(const std::array<int, 2 * Rank>& bounds) {
    std::size_t total = 1;
    std::array<std::size_t, Rank> ext{};
    for (int d = 0; d < Rank; ++d) {
      const long long e = static_cast<long long>(bounds[2 * d + 1]) - bounds[2 * d] + 1;
      ext[d] = e > 0 ? static_cast<std::size_t>(e) : 0;
      if (ext[d] != 0 && total > std::numeric_limits<std::size_t>::max() / sizeof(T) / ext[d]) return false;
      total *= ext[d];
    }
    std::unique_ptr<T[]> fresh(new (std::nothrow) T[total == 0 ? 1 : total]());
    if (!fresh) return false;
    data_ = std::move(fresh);
    size_ = total;
    bounds_ = bounds;
    ext_ = ext;
    allocated_ = true;
    return true;
  }

  template <class... B>
    requires(sizeof...(B) == 2 * Rank)
  bool allocate(B... bounds) {
    return allocate(std::array<int, 2 * Rank>{static_cast<int>(bounds)...});
  }

  // Frees the array; every bound becomes 0.
  void release() {
    data_.reset();
    size_ = 0;
    bounds_ = {};
    ext_ = {};
    allocated_ = false;
  }

  bool allocated() const { return allocated_; }
  int lower(int dim) const { return bounds_[2 * (dim - 1)]; }
  int upper(int dim) const { return bounds_[2 * (dim - 1) + 1]; }
  int extent(int dim) const { return static_cast<int>(ext_[dim - 1]); }
  const std::array<int, 2 * Rank>& bounds() const { return bounds_; }
  std::size_t size() const { return size_; }
  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }
  T* begin() { return data_.get(); }
  T* end() { return data_.get() + size_; }
  const T* begin() const { return data_.get(); }
  const T* end() const { return data_.get() + size_; }

  void fill(const T& v) {
    for (std::size_t n = 0; n < size_; ++n) data_[n] = v;
  }

  template <class... I>
    requires(sizeof...(I) == Rank)
  bool contains(I... idx) const {
    const std::array<int, Rank> ix{static_cast<int>(idx)...};
    for (int d = 0; d < Rank; ++d)
      if (ix[d] < bounds_[2 * d] || ix[d] > bounds_[2 * d + 1]) return false;
    return allocated_;
  }

  // Linear offset of an element; i fastest.
  template <class... I>
    requires(sizeof...(I) == Rank)
  std::size_t offset(I... idx) const {
    const std::array<int, Rank> ix{static_cast<int>(idx)...};
    std::size_t off = 0;
    for (int d = Rank - 1; d >= 0; --d) off = off * ext_[d] + static_cast<std::size_t>(ix[d] - bounds_[2 * d]);
    return off;
  }

  template <class... I>
    requires(sizeof...(I) == Rank)
  T& operator()(I... idx) {
    return data_[offset(idx...)];
  }
  template <class... I>
    requires(sizeof...(I) == Rank)
  const T& operator()(I... idx) const {
    return data_[offset(idx...)];
  }

 private:
  std::unique_ptr<T[]> data_;
  std::size_t size_ = 0;
  std::array<int, 2 * Rank> bounds_{};
  std::array<std::size_t, Rank> ext_{};
  bool allocated_ = false;
};

// A model grid: 1-based, nx by ny (kx+1 by ky+1).
template <class T>
using Grid = BoundedArray<T, 2>;

// The window of nodes an analysis works on: i1..i2 by j1..j2.
struct Window {
  int i1 = 0, i2 = 0, j1 = 0, j2 = 0;
  friend bool operator==(const Window&, const Window&) = default;
};

}  // namespace grid
