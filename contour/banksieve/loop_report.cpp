/*
 * Decides whether a bank is a nearly closed loop of large spread, from the gap between its end
 * points and the foot distances of its own points from its own segments.
 */
#include "loop_report.h"

#include <cmath>

#include "point_segment.h"

namespace banksieve {

bool IsWideLoop(const ContourBank& bank) {
  const auto& p = bank.points;
  if (p.empty()) return false;
  const BankPoint& first = p.front();
  const BankPoint& last = p.back();
  const double closure = std::sqrt((first.y - last.y) * (first.y - last.y) + (first.x - last.x) * (first.x - last.x));
  // Written as a negation, so a NaN gap also counts as not closed; a gap of exactly 3.0 is not
  // closed either.
  if (!(closure < kClosureLimit)) return false;
  // Only whether the spread passes the limit is reported, so the search ends there.
  double spread = 0.0;
  for (std::size_t k = 0; k + 1 < p.size(); ++k) {
    const SegmentForm segment(p[k].x, p[k + 1].x, p[k].y, p[k + 1].y);
    if (!segment.HasLength()) continue;
    for (const BankPoint& w : p) {
      const double d = segment.Distance(w.x, w.y);
      // kNoFoot (1.0E10) is above kSpreadIgnored, so points with no foot drop out here.
      if (d < kSpreadIgnored && d > spread) {
        spread = d;
        if (spread > kSpreadLimit) return true;
      }
    }
  }
  return false;
}

}  // namespace banksieve
