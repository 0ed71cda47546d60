#include "flat_resolution.h"

#include <algorithm>

namespace streamweb {

namespace {

enum RowState : std::uint8_t { kIdle = 0, kThisSweep = 1, kNextSweep = 2 };

int CandidateBits(int centre, const std::array<std::int16_t, kNeighbours>& neighbours) {
  const int equal = -centre;
  int bits = 0;
  for (int k = 0; k < kNeighbours; ++k)
    if ((equal & kBit[k]) != 0 && neighbours[k] > 0 && neighbours[k] != kBit[Opposite(k)]) bits += kBit[k];
  return bits;
}

class Resolver {
 public:
  Resolver(ChannelGrids& g, FlatWork& w) : g_(g), w_(w), dir_(g.Direction.data()) {
    for (int k = 0; k < kNeighbours; ++k) step_[k] = RowStep(k) * g.stride() + ColumnStep(k);
  }

  void run() {
    for (int r = 2; r < g_.ny; ++r)
      for (int c = 2; c < g_.nx; ++c)
        if (IsFlat(dir_[g_.at(c, r)]) && CandidateBits(dir_[g_.at(c, r)], around(g_.at(c, r))) != 0)
          wait(c, r, r);
    int heading = 1;   // first sweep north to south
    while (!w_.nextSweepRows.empty()) {
      w_.sweepRows.swap(w_.nextSweepRows);
      w_.nextSweepRows.clear();
      sweep(heading);
      heading = -heading;
    }
  }

 private:
  std::array<std::int16_t, kNeighbours> around(std::ptrdiff_t n) const {
    std::array<std::int16_t, kNeighbours> a{};
    for (int k = 0; k < kNeighbours; ++k) a[k] = dir_[n + step_[k]];
    return a;
  }

  // Cell (c, r) waits for the next visit of its row, seen from the row being worked on.
  void wait(int c, int r, int current) {
    w_.queued[static_cast<std::size_t>(g_.at(c, r))] = 1;
    w_.rowCells[static_cast<std::size_t>(r)].push_back(c);
    if (w_.rowState[static_cast<std::size_t>(r)] != kIdle) return;
    // Only the row just ahead is visited later in this sweep; before the first sweep every
    // row waits for it.
    if (r == current + heading_ && r != current) {
      w_.rowState[static_cast<std::size_t>(r)] = kThisSweep;
      carried_ = r;
    } else {
      w_.rowState[static_cast<std::size_t>(r)] = kNextSweep;
      w_.nextSweepRows.push_back(r);
    }
  }

  void sweep(int heading) {
    heading_ = heading;
    std::vector<int>& rows = w_.sweepRows;
    if (heading > 0)
      std::sort(rows.begin(), rows.end());
    else
      std::sort(rows.begin(), rows.end(), [](int a, int b) { return a > b; });
    for (int r : rows) w_.rowState[static_cast<std::size_t>(r)] = kThisSweep;
    std::size_t next = 0;
    carried_ = 0;
    for (;;) {
      int r;
      if (carried_ != 0 && (next >= rows.size() || rows[next] == carried_ || (rows[next] - carried_) * heading > 0)) {
        r = carried_;
        if (next < rows.size() && rows[next] == r) ++next;
      } else if (next < rows.size()) {
        r = rows[next++];
      } else {
        break;
      }
      carried_ = 0;
      w_.rowState[static_cast<std::size_t>(r)] = kIdle;
      visitRow(r);
    }
  }

  // The row's scans: every waiting cell resolves at its turn; the cell east of a resolved
  // one may follow in the same scan, the cell west of it in the next.
  void visitRow(int r) {
    std::vector<int>& scan = w_.scan;
    scan.swap(w_.rowCells[static_cast<std::size_t>(r)]);
    w_.rowCells[static_cast<std::size_t>(r)].clear();
    std::sort(scan.begin(), scan.end());
    while (!scan.empty()) {
      w_.nextScan.clear();
      std::size_t i = 0;
      int following = 0;
      for (;;) {
        int c;
        if (following != 0 && (i >= scan.size() || following <= scan[i])) {
          c = following;
          if (i < scan.size() && scan[i] == c) ++i;
        } else if (i < scan.size()) {
          c = scan[i++];
        } else {
          break;
        }
        following = resolve(c, r);
      }
      scan.swap(w_.nextScan);
    }
  }

  // Resolves cell (c, r) and lets the equal neighbours that can now drain through it wait;
  // returns the column of the eastern one when it does, else 0.
  int resolve(int c, int r) {
    const std::ptrdiff_t n = g_.at(c, r);
    w_.queued[static_cast<std::size_t>(n)] = 0;
    const std::int16_t code = ResolveFlatCell(dir_[n], around(n));
    if (!(code > 0)) return 0;
    dir_[n] = code;
    int following = 0;
    for (int k = 0; k < kNeighbours; ++k) {
      const int cc = c + ColumnStep(k), rr = r + RowStep(k);
      const std::ptrdiff_t m = n + step_[k];
      if (!g_.interior(cc, rr) || w_.queued[static_cast<std::size_t>(m)] != 0 || !IsFlat(dir_[m])) continue;
      if ((-dir_[m] & kBit[Opposite(k)]) == 0 || code == kBit[k]) continue;
      if (rr != r) {
        wait(cc, rr, r);
      } else {
        w_.queued[static_cast<std::size_t>(m)] = 1;
        if (cc > c)
          following = cc;
        else
          w_.nextScan.push_back(cc);
      }
    }
    return following;
  }

  ChannelGrids& g_;
  FlatWork& w_;
  std::int16_t* dir_;
  std::array<std::ptrdiff_t, kNeighbours> step_{};
  int heading_ = 0;
  int carried_ = 0;
};

}  // namespace

std::int16_t ResolveFlatCell(std::int16_t centre, const std::array<std::int16_t, kNeighbours>& neighbours) {
  if (!IsFlat(centre)) return centre;
  const int bits = CandidateBits(centre, neighbours);
  return bits == 0 ? centre : TieTable[static_cast<std::size_t>(bits)];
}

void FlatWork::reset(const ChannelGrids& g) {
  const std::size_t cells = static_cast<std::size_t>(g.stride()) * static_cast<std::size_t>(g.ny + 2);
  queued.assign(cells, 0);
  rowCells.resize(static_cast<std::size_t>(g.ny) + 2);
  for (auto& cells_of_row : rowCells) cells_of_row.clear();
  rowState.assign(static_cast<std::size_t>(g.ny) + 2, kIdle);
  sweepRows.clear();
  nextSweepRows.clear();
  scan.clear();
  nextScan.clear();
}

void ResolveFlats(ChannelGrids& g, FlatWork& work) {
  work.reset(g);
  Resolver(g, work).run();
}

}  // namespace streamweb
