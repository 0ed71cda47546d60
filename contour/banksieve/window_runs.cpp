/*
 * Cuts a bank into its consecutive runs of points inside the window. WindowRuns finds the runs,
 * and WriteBankInWindow writes each one to the thinned file as a separate bank under the caller's
 * label.
 */
#include "window_runs.h"

#include "bank_files.h"

namespace banksieve {

std::vector<PointRun> WindowRuns(const BankWindow& window, std::span<const BankPoint> points) {
  std::vector<PointRun> runs;
  const std::size_t n = points.size();
  std::size_t next = 0;
  while (next < n) {
    std::size_t first = next;
    while (first < n && !window.Inside(points[first])) ++first;
    if (first == n) break;
    std::size_t end = first + 1;
    while (end < n && window.Inside(points[end])) ++end;
    // A lone inside point ends the whole search, not only this run: the pattern "ioii" yields no
    // runs at all.
    if (end - first < 2) break;
    runs.push_back({first, end - first});
    next = end;
  }
  return runs;
}

void WriteBankInWindow(const BankWindow& window, const ContourBank& bank, std::string_view label,
                       rio::TextWriter& thinned) {
  const std::span<const BankPoint> points(bank.points);
  for (const PointRun& run : WindowRuns(window, points))
    WriteBankRecords(thinned, label, points.subspan(run.first, run.count), kThinnedPoints);
}

}  // namespace banksieve
