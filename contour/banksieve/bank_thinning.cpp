#include "bank_thinning.h"

#include <algorithm>
#include <cmath>

namespace banksieve {
namespace {

// Rounding in the distance computations stays far below this share of the largest
// coordinate; bounds are widened by it so that they never exclude a bank that could win.
constexpr double kRoundingShare = 1.0E-9;

bool FiniteGeometry(const ContourBank& bank) {
  return std::all_of(bank.points.begin(), bank.points.end(),
                     [](const BankPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// The plain geometric distance from a point to a segment, for bounds only.
double DistanceToSegment(double px, double py, double ax, double ay, double dx, double dy, double len2) {
  double t = len2 > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = px - (ax + t * dx), ey = py - (ay + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

class NeighbourFinder {
 public:
  NeighbourFinder(std::span<const ContourBank> banks, ThinningState& s) : banks_(banks), s_(s) {}

  int AllPairs(int i) {
    summed_.clear();
    for (int j = 0; j < static_cast<int>(banks_.size()); ++j)
      if (j != i && s_.live[static_cast<std::size_t>(j)]) Sum(j);
    return Select();
  }

  // Only banks that can reach the least mean are summed. A bank's mean is no less than the
  // smallest distance from its points to the segments, so rounds over a growing reach r
  // find the banks with a point within r, sum them in the order of that bound while it
  // can still win, and end once the best mean lies below r.
  int Indexed(int i) {
    summed_.clear();
    const ContourBank& bank = banks_[static_cast<std::size_t>(i)];
    if (static_cast<int>(bank.points.size()) < kMinFacingSegments + 1) return -1;
    const PointGrid& grid = s_.grid;
    const double margin = kRoundingShare * grid.Magnitude();
    double best = kNoFoot;
    for (double r = grid.CellSize();; r = std::max(best + 3.0 * margin, 2.0 * r)) {
      const bool everything = r > grid.Diagonal() + margin;
      Gather(i, r, margin, everything);
      for (int j : s_.candidates) {
        if (s_.bound[static_cast<std::size_t>(j)] - 2.0 * margin > best) break;
        if (s_.sums_stamp[static_cast<std::size_t>(j)] == s_.turn) continue;
        const FacingSums& f = Sum(j);
        if (f.count >= kMinFacingSegments) best = std::min(best, f.sumd / f.count);
      }
      if (everything || best < r - 2.0 * margin) break;
    }
    std::sort(summed_.begin(), summed_.end());
    return Select();
  }

 private:
  const FacingSums& Sum(int j) {
    const std::size_t u = static_cast<std::size_t>(j);
    s_.sums[u] = FaceBank(s_.examined, banks_[u]);
    s_.sums_stamp[u] = s_.turn;
    summed_.push_back(j);
    return s_.sums[u];
  }

  // The banks summed, in input order: the least mean, the later bank on equal means.
  int Select() const {
    double best = kNoFoot;
    int nearest = -1;
    for (int j : summed_) {
      const FacingSums& f = s_.sums[static_cast<std::size_t>(j)];
      if (f.count < kMinFacingSegments) continue;
      const double mean = f.sumd / f.count;
      if (mean <= best) {
        best = mean;
        nearest = j;
      }
    }
    return nearest;
  }

  // The live banks with a point within reach r of a segment of bank i, with a lower bound
  // of their distance (r at most), by increasing bound.
  void Gather(int i, double r, double margin, bool everything) {
    ++s_.round;
    s_.candidates.clear();
    const auto offer = [&](int j, double g) {
      const std::size_t u = static_cast<std::size_t>(j);
      if (j == i || !s_.live[u]) return;
      if (s_.bound_stamp[u] != s_.round) {
        s_.bound_stamp[u] = s_.round;
        s_.bound[u] = std::min(g, r);
        s_.candidates.push_back(j);
      } else if (g < s_.bound[u]) {
        s_.bound[u] = g;
      }
    };
    if (everything) {
      for (int j = 0; j < static_cast<int>(banks_.size()); ++j)
        if (!banks_[static_cast<std::size_t>(j)].points.empty()) offer(j, 0.0);
    } else {
      const auto& p = banks_[static_cast<std::size_t>(i)].points;
      const double reach = r + margin;
      for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        if (!s_.examined.segments[k].HasLength()) continue;
        const double ax = p[k].x, ay = p[k].y, dx = p[k + 1].x - ax, dy = p[k + 1].y - ay;
        const double len2 = dx * dx + dy * dy;
        s_.grid.ForEachInBox(std::min(ax, p[k + 1].x) - reach, std::max(ax, p[k + 1].x) + reach,
                             std::min(ay, p[k + 1].y) - reach, std::max(ay, p[k + 1].y) + reach,
                             [&](const PointGrid::Entry& e) {
                               offer(e.bank, DistanceToSegment(e.x, e.y, ax, ay, dx, dy, len2));
                             });
      }
    }
    std::sort(s_.candidates.begin(), s_.candidates.end(), [this](int a, int b) {
      const double ba = s_.bound[static_cast<std::size_t>(a)], bb = s_.bound[static_cast<std::size_t>(b)];
      return ba < bb || (ba == bb && a < b);
    });
  }

  std::span<const ContourBank> banks_;
  ThinningState& s_;
  std::vector<int> summed_;
};

}  // namespace

void ExaminedBank::Form(const ContourBank& bank) {
  segments.clear();
  zmid.clear();
  const auto& p = bank.points;
  for (std::size_t k = 0; k + 1 < p.size(); ++k) {
    segments.emplace_back(p[k].x, p[k + 1].x, p[k].y, p[k + 1].y);
    zmid.push_back((p[k + 1].z + p[k].z) / 2.0);
  }
}

FacingSums FaceBank(const ExaminedBank& examined, const ContourBank& j) {
  FacingSums f;
  for (std::size_t k = 0; k < examined.segments.size(); ++k) {
    const SegmentForm& segment = examined.segments[k];
    if (!segment.HasLength()) continue;   // its distances are all the sentinel
    double dmin = kNoFoot;
    double dz = 0.0;
    for (const BankPoint& w : j.points) {
      const double d = segment.Distance(w.x, w.y);
      if (d <= dmin) {
        dmin = d;
        dz = examined.zmid[k] - w.z;
      }
    }
    if (dmin != kNoFoot) {
      ++f.count;
      f.sumd += dmin;
      f.sumdz += dz;
    }
  }
  return f;
}

void ThinningState::Reset() {
  live.clear();
  bound.clear();
  bound_stamp.clear();
  sums.clear();
  sums_stamp.clear();
  candidates.clear();
  grid_usable = false;
  round = 0;
  turn = 0;
}

ThinningResult ThinBanks(std::span<const ContourBank> banks, ThinningState& s, NeighbourSearch search) {
  s.Reset();
  const std::size_t n = banks.size();
  s.live.assign(n, 1);
  s.bound.assign(n, 0.0);
  s.bound_stamp.assign(n, 0);
  s.sums.assign(n, FacingSums{});
  s.sums_stamp.assign(n, 0);
  s.grid_usable = search == NeighbourSearch::Indexed && s.grid.Build(banks);

  ThinningResult result;
  result.nearest.assign(n, -1);
  NeighbourFinder finder(banks, s);
  for (std::size_t i = 0; i < n; ++i) {
    if (!s.live[i]) continue;
    ++s.turn;
    s.examined.Form(banks[i]);
    const int bank = static_cast<int>(i);
    const int nearest = s.grid_usable && FiniteGeometry(banks[i]) ? finder.Indexed(bank) : finder.AllPairs(bank);
    result.nearest[i] = nearest;
    // The bank lies above its nearest neighbour: the neighbour goes, the bank is written.
    if (nearest >= 0 && s.sums[static_cast<std::size_t>(nearest)].sumdz > 0.0) {
      s.live[static_cast<std::size_t>(nearest)] = 0;
      result.written.push_back(bank);
    }
  }
  return result;
}

}  // namespace banksieve
