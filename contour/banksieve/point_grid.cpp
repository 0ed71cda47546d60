/*
 * Build puts every finite point of all banks into a uniform grid, sorted by counting. The first
 * pass finds the extent, the second counts the points per cell and prefix-sums the counts into
 * start_, and the third drops each point into the next free slot of its cell. The result is that
 * entries_ holds the cells row by row.
 */
#include "point_grid.h"

namespace banksieve {

bool PointGrid::Build(std::span<const ContourBank> banks) {
  entries_.clear();
  start_.clear();
  double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
  std::size_t n = 0;
  for (const ContourBank& b : banks)
    for (const BankPoint& p : b.points) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      if (n++ == 0) {
        x0 = x1 = p.x;
        y0 = y1 = p.y;
      }
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  if (n == 0) return true;
  const double width = x1 - x0, height = y1 - y0;
  diagonal_ = std::sqrt(width * width + height * height);
  // A huge extent overflows to infinity, and the caller then falls back to summing all pairs.
  if (!std::isfinite(diagonal_)) return false;
  magnitude_ = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)});
  // About one point per cell on average; a strip of points gets one row of cells.
  const double count = static_cast<double>(n);
  // For example, 100 points on a strip 1000 by 0 give sqrt(0) and 1000/100, so the cell is 10, nx
  // is 101 and ny is 1.
  cell_ = std::max(std::sqrt(width * height / count), std::max(width, height) / count);
  // All points coincide, so width and height are both 0.
  if (!(cell_ > 0.0)) cell_ = 1.0;
  x_origin_ = x0;
  y_origin_ = y0;
  nx_ = static_cast<int>(std::min(std::floor(width / cell_), count)) + 1;
  ny_ = static_cast<int>(std::min(std::floor(height / cell_), count)) + 1;

  const std::size_t cells = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_);
  std::vector<int> cell_of;
  cell_of.reserve(n);
  start_.assign(cells + 1, 0);
  for (std::size_t b = 0; b < banks.size(); ++b)
    for (const BankPoint& p : banks[b].points) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      const int c = Cell(p.y, y_origin_, ny_) * nx_ + Cell(p.x, x_origin_, nx_);
      cell_of.push_back(c);
      // Counts go one slot ahead, so after the prefix sum start_[c] is the first entry of cell c.
      ++start_[static_cast<std::size_t>(c) + 1];
    }
  for (std::size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
  entries_.resize(n);
  std::vector<int> fill(start_.begin(), start_.end() - 1);
  std::size_t k = 0;
  for (std::size_t b = 0; b < banks.size(); ++b)
    for (const BankPoint& p : banks[b].points) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      // k follows the same order and skips the same points as the counting pass, so cell_of[k]
      // belongs to this point.
      entries_[static_cast<std::size_t>(fill[static_cast<std::size_t>(cell_of[k++])]++)] = {p.x, p.y, static_cast<int>(b)};
    }
  return true;
}

}  // namespace banksieve
