// A uniform grid over the points of all banks, for finding the points near a segment
// without visiting every bank. Points with a non-finite coordinate are left out: they can
// never have a foot on a segment.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "contour_bank.h"

namespace banksieve {

class PointGrid {
 public:
  struct Entry {
    double x, y;
    int bank;
  };

  // False when the extent of the points is too large to grid (it overflows a double).
  bool Build(std::span<const ContourBank> banks);

  // Calls visit(entry) for every point in the cells that meet the box [x0, x1] x [y0, y1]
  // (at least the points inside the box).
  template <class Visit>
  void ForEachInBox(double x0, double x1, double y0, double y1, Visit&& visit) const {
    if (entries_.empty()) return;
    const int i0 = Cell(x0, x_origin_, nx_), i1 = Cell(x1, x_origin_, nx_);
    const int j0 = Cell(y0, y_origin_, ny_), j1 = Cell(y1, y_origin_, ny_);
    for (int j = j0; j <= j1; ++j) {
      const std::size_t row = static_cast<std::size_t>(j) * static_cast<std::size_t>(nx_);
      const int* s = &start_[row + static_cast<std::size_t>(i0)];
      const Entry* e = entries_.data() + s[0];
      const Entry* end = entries_.data() + s[i1 - i0 + 1];
      for (; e != end; ++e) visit(*e);
    }
  }

  bool Empty() const { return entries_.empty(); }
  double CellSize() const { return cell_; }
  // The diagonal of the box around all points: no two points lie farther apart.
  double Diagonal() const { return diagonal_; }
  // The largest magnitude of any coordinate held.
  double Magnitude() const { return magnitude_; }

 private:
  int Cell(double v, double origin, int n) const {
    const double t = std::floor((v - origin) / cell_);
    if (!(t > 0.0)) return 0;
    if (t >= n - 1) return n - 1;
    return static_cast<int>(t);
  }

  std::vector<Entry> entries_;   // by cell, row by row
  std::vector<int> start_;       // first entry of each cell, one more at the end
  double x_origin_ = 0.0, y_origin_ = 0.0, cell_ = 1.0;
  double diagonal_ = 0.0, magnitude_ = 0.0;
  int nx_ = 1, ny_ = 1;
};

}  // namespace banksieve
