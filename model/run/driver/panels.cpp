// Character maps of a grid and of the drainage directions, in panels of 80 columns.
#include <algorithm>
#include <cmath>
#include <string>

#include "message_values.h"
#include "messages.h"
#include "recordio.h"
#include "run_report.h"

namespace landrix {

namespace {

constexpr int kPanelWidth = 80;

// Prints the panels of kx columns by rows 2..ky; cell(i, j) gives each character.
template <class Cell>
void Panels(std::string_view continued, int kx, int ky, Cell cell) {
  // A kx below 1 prints nothing. Otherwise the columns are split into panels of at most
  // kPanelWidth; kx = 170 gives (169)/80 + 1 = 3 panels, covering columns 1–80, 81–160 and
  // 161–170.
  if (kx < 1) return;
  const int panels = (kx - 1) / kPanelWidth + 1;
  for (int p = 1; p <= panels; ++p) {
    // Only the second and later panels get a heading line, made from `continued` and the panel
    // number.
    if (p >= 2) support::MessageI(0, std::string(continued) + ": (continued)  Panel ", p);
    const int first = kPanelWidth * (p - 1) + 1;
    const int last = std::min(kPanelWidth * p, kx);
    const std::string dashes(static_cast<std::size_t>(last - first + 1), '-');
    support::Message(0, dashes);
    std::string row;
    // Row 1 is never printed. With ky below 2, each panel shows only its two dash lines.
    for (int j = 2; j <= ky; ++j) {
      row.clear();
      for (int i = first; i <= last; ++i) row.push_back(cell(i, j));
      support::Message(0, row);
    }
    support::Message(0, dashes);
    support::Message(0, " ");
  }
}

}  // namespace

void GridPanelDisplay(const Grid<double>& a, double minimum, double maximum, std::string_view title,
                      bool UseDomain, const Grid<std::int32_t>& Domain, int kx, int ky, double scale) {
  const std::string name(rio::trim_right(title));
  support::MessageR(0, name + ":       Min = ", minimum * scale, " Max = ", maximum * scale);
  // d0 is an offset of a millionth of the maximum that lifts the minimum just into the first
  // level. It and the range r are floored, so the division below never divides by zero, even for a
  // flat or all-zero grid.
  double d0 = std::fabs(double(1e-6f) * maximum);
  double r = std::fabs(maximum - minimum);
  if (r <= d0) r = d0;
  if (r <= double(1e-20f)) r = double(1e-20f);
  if (d0 <= double(1e-20f)) d0 = double(1e-20f);
  // Both limits are clipped to the array's extents, so cell(i, j) never reads past the grid.
  kx = std::min(kx, a.extent(1));
  ky = std::min(ky, a.extent(2));
  Panels(name, kx, ky, [&](int i, int j) {
    if (UseDomain && !Active(Domain(i, j))) return '.';
    // Example with minimum 0 and maximum 100: d0 is about 1e-4 and r = 100. A value of 50 gives
    // level ≈ 10.00002, which prints as 'j'. A value of 0 gives about 2e-6, which prints as a
    // blank. A value of 100 gives just over 20, which prints as 't'.
    const double level = ((a(i, j) - minimum) + d0) * 20.0 / r;
    // Compared before the truncation: huge values must not overflow the integer.
    if (!(level >= 1.0)) return ' ';
    if (level >= 20.0) return 't';
    // Levels from 1 up to below 20 map to 'a' through 's'. A NaN fails the first test and prints
    // as a blank.
    return static_cast<char>('a' + static_cast<int>(level) - 1);
  });
}

void DirectionPanelDisplay(const Grid<std::int32_t>& Direct, bool UseDomain, const Grid<std::int32_t>& Domain,
                           int kx, int ky) {
  support::Message(0, "  Drainage Directions");
  kx = std::min(kx, Direct.extent(1));
  ky = std::min(ky, Direct.extent(2));
  Panels("  Drainage Directions", kx, ky, [&](int i, int j) {
    if (UseDomain && !Active(Domain(i, j))) return '.';
    // Codes not listed print as '.', the same character as a node outside the domain.
    switch (Direct(i, j)) {
      case 1: case 3: return '-';
      case 2: case 4: return '|';
      case 11: case 13: return '/';
      case 12: case 14: return '\\';
      case 5: case 6: return 'O';
      default: return '.';
    }
  });
}

}  // namespace landrix
