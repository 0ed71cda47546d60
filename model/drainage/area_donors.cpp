// Donor-count accumulations: each source's flow path is followed downstream, and a node
// passes on what it holds once its last donor has arrived.
//
// The walks run in the order of the sources, as the sums require, but they do not wait for
// the whole window to be prepared: a row is made ready (links, counts, starting values)
// just before the first walk that needs it, so on large grids the walks find their nodes
// still cached. A walk only ever enters rows whose counts are final.
#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include "area_work.h"
#include "areas.h"
#include "direction_tables.h"

namespace landrix {

namespace {

using IntArray2 = grid::BoundedArray<std::int32_t, 2>;
using RealArray2 = grid::BoundedArray<double, 2>;

using WalkNode = AreaModuleState::WalkNode;
using InflowAt = AreaModuleState::InflowAt;

constexpr std::int32_t kNotTaking = -1;  // stamp of a node that does not take part

// The walk's index space: window node (i, j) is entry (i - i1) + (j - j1) * stride, where
// stride is the row length of the caller's array that receives the sums.
struct WalkSpace {
  Window w;
  std::int32_t width = 0;
  std::int32_t stride = 0;
  std::array<std::int32_t, 9> offset{};  // per ring position; entry 0 unused

  WalkSpace(const Window& window, int rowLength) : w(window), width(window.i2 - window.i1 + 1), stride(rowLength) {
    for (int k = 1; k <= 8; ++k) offset[k] = RingOffsetI[k] + RingOffsetJ[k] * stride;
  }
  std::int32_t rowStart(int j) const { return (j - w.j1) * stride; }
  // Entries up to the last window node (the gaps between rows are never walked).
  std::size_t entries() const {
    return static_cast<std::size_t>(w.j2 - w.j1) * static_cast<std::size_t>(stride) +
           static_cast<std::size_t>(width);
  }
};

// Makes the walk arrays cover this index space; the arrays of the mean over donors are
// dropped when it changes.
void PrepareWalkArrays(AreaModuleState& s, const WalkSpace& sp, const char* routine) {
  if (sp.stride < sp.width || sp.entries() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    support::AllocationError("AreaWalk", routine);
  if (s.walk.allocated() && s.walkWindow == sp.w && s.walkStride == sp.stride) return;
  s.walkQuantity.release();
  s.walkLinks.release();
  AllocateAreaWork(s.walk, sp.entries(), "AreaWalk", routine);
  AllocateAreaWork(s.sources, sp.entries(), "AreaSources", routine);
  s.walkWindow = sp.w;
  s.walkStride = sp.stride;
}

// The rows of the window, made ready in order. Preparing row j sets its downstream steps
// and starting values (1.0, plus its inflow) and counts its links into rows j-1..j+1; so
// row j's counts are final, and its sources (nodes taking part without donors) are listed
// in row order, once row j+1 is prepared too.
class WalkRows {
 public:
  WalkRows(AreaModuleState& s, const WalkSpace& sp, double* value, const IntArray2& dir,
           const Grid<std::int32_t>& Domain, bool UseDomain, const InflowAt* inflow, const InflowAt* inflowEnd)
      : sp_(sp), node_(s.walk.data()), sources_(s.sources.data()), value_(value), dir_(dir), domain_(Domain),
        useDomain_(UseDomain), inflow_(inflow), inflowEnd_(inflowEnd), prepared_(sp.w.j1 - 1) {
    ClearDonors(sp.w.j1);
  }

  std::int32_t listed() const { return listed_; }
  std::int32_t linked() const { return linked_; }
  bool allFinal() const { return prepared_ == sp_.w.j2; }
  // Entries below this bound lie in rows whose counts are final.
  std::int32_t finalEnd() const { return finalEnd_; }

  // Prepares rows until entry p lies in a final row (or every row is final).
  void MakeFinal(std::int32_t p) {
    while (p >= finalEnd_ && !allFinal()) Next();
  }

  // Prepares the next row.
  void Next() {
    const Window& w = sp_.w;
    const int j = ++prepared_;
    if (j < w.j2) ClearDonors(j + 1);
    const std::int32_t* dirRow = &dir_(w.i1, j);
    const std::int32_t* domainRow = useDomain_ ? &domain_(w.i1, j) : nullptr;
    const std::int32_t start = sp_.rowStart(j);
    std::fill(value_ + start, value_ + start + sp_.width, 1.0);
    // Locals: the byte stores into the records could otherwise alias every member.
    const std::int32_t width = sp_.width;
    const unsigned height = static_cast<unsigned>(w.j2 - w.j1 + 1);
    const bool useDomain = useDomain_;
    WalkNode* const row = node_ + start;
    std::int32_t linked = 0;
    for (std::int32_t n = 0; n < width; ++n) {
      const std::int32_t d = dirRow[n];
      const int k = (d >= 0 && d <= kMaxDirectionCode) ? RingOfCode[d] : 0;
      // Ring position 0 names no neighbour; its offsets are only looked at to keep this
      // free of branches.
      const bool inside = k != 0 && static_cast<unsigned>(n + RingOffsetI[k]) < static_cast<unsigned>(width) &&
                          static_cast<unsigned>(j - w.j1 + RingOffsetJ[k]) < height;
      const bool taking = !useDomain || Active(domainRow[n]);
      row[n].step = static_cast<std::int8_t>(inside ? k : 0);
      row[n].stamp = taking ? 0 : kNotTaking;
      if (taking && inside) {
        ++row[n + sp_.offset[k]].donors;
        ++linked;
      }
    }
    linked_ += linked;
    for (const std::int32_t end = start + sp_.width; inflow_ != inflowEnd_ && inflow_->entry < end; ++inflow_)
      value_[inflow_->entry] += inflow_->value;
    if (j > w.j1) ListSources(j - 1);
    if (j == w.j2) {
      ListSources(j);
      finalEnd_ = std::numeric_limits<std::int32_t>::max();
    } else {
      finalEnd_ = start;
    }
  }

 private:
  void ClearDonors(int j) {
    WalkNode* row = node_ + sp_.rowStart(j);
    for (std::int32_t n = 0; n < sp_.width; ++n) row[n].donors = 0;
  }
  void ListSources(int j) {
    const WalkNode* const node = node_;
    std::int32_t* const sources = sources_;
    std::int32_t listed = listed_;
    const std::int32_t start = sp_.rowStart(j);
    for (std::int32_t p = start; p < start + sp_.width; ++p)
      if (node[p].stamp == 0 && node[p].donors == 0) sources[listed++] = p;
    listed_ = listed;
  }

  const WalkSpace& sp_;
  WalkNode* node_;
  std::int32_t* sources_;
  double* value_;
  const IntArray2& dir_;
  const Grid<std::int32_t>& domain_;
  bool useDomain_;
  const InflowAt* inflow_;
  const InflowAt* inflowEnd_;
  int prepared_;
  std::int32_t finalEnd_ = 0;
  std::int32_t listed_ = 0;
  std::int32_t linked_ = 0;
};

void ReportAt(AreaModuleState& s, const WalkSpace& sp, std::int32_t p) {
  ReportDirectionCycle(s, sp.w.i1 + p % sp.stride, sp.w.j1 + p / sp.stride);
}

// Nodes that take part and have a downstream node but were never walked wait on a cycle
// whose donors never all arrive. Reports a node on such a cycle, found by following the
// flow from the first waiting node (each node is followed at most once).
void ReportWaitingCycle(AreaModuleState& s, const WalkSpace& sp) {
  if (s.cycleReported) return;
  WalkNode* node = s.walk.data();
  std::int32_t follow = 0;
  for (int j = sp.w.j1; j <= sp.w.j2; ++j) {
    const std::int32_t start = sp.rowStart(j);
    for (std::int32_t u = start; u < start + sp.width; ++u) {
      if (node[u].stamp != 0 || node[u].step == 0) continue;
      const std::int32_t tag = -2 - follow++;
      std::int32_t cur = u;
      while (node[cur].stamp >= kNotTaking && node[cur].stamp <= 0) {
        node[cur].stamp = tag;
        if (node[cur].step == 0) break;
        cur += sp.offset[node[cur].step];
      }
      if (node[cur].stamp == tag && node[cur].step != 0) {
        ReportAt(s, sp, cur);
        return;
      }
    }
  }
}

// Prepares the rows and follows each source's path, in list order; link(from, to) moves
// what `from` passes on into `to`. A path that comes back to a node it has already passed
// closes a cycle and stops there.
template <class Link>
void Walk(AreaModuleState& s, const WalkSpace& sp, WalkRows& rows, Link link) {
  WalkNode* node = s.walk.data();
  const std::int32_t* sources = s.sources.data();
  std::int32_t walkedLinked = 0;
  for (std::int32_t n = 0;; ++n) {
    while (n == rows.listed() && !rows.allFinal()) rows.Next();
    if (n == rows.listed()) break;
    std::int32_t finalEnd = rows.finalEnd();
    const std::int32_t tag = n + 1;
    std::int32_t cur = sources[n];
    node[cur].stamp = tag;
    if (node[cur].step != 0) ++walkedLinked;
    for (;;) {
      const int k = node[cur].step;
      if (k == 0) break;
      const std::int32_t d = cur + sp.offset[k];
      if (d >= finalEnd) {
        rows.MakeFinal(d);
        finalEnd = rows.finalEnd();
      }
      WalkNode& to = node[d];
      if (to.stamp == tag) {
        ReportAt(s, sp, cur);
        break;
      }
      link(cur, d);
      if (to.donors == 1) {
        if (to.stamp == 0 && to.step != 0) ++walkedLinked;
        to.stamp = tag;
        cur = d;
        continue;
      }
      // A count already at 0 stays there: it can never reach 1 again either way.
      if (to.donors > 0) --to.donors;
      break;
    }
  }
  if (walkedLinked < rows.linked()) ReportWaitingCycle(s, sp);
}

void DonorCountAreas(RealArray2& Area, const IntArray2& Direct, const Grid<std::int32_t>& Domain, bool UseDomain,
                     const Window& w, const InflowList& inflow, const char* routine) {
  if (w.i2 < w.i1 || w.j2 < w.j1) return;
  AreaModuleState& s = AreaState();
  const WalkSpace sp(w, Area.extent(1));
  PrepareWalkArrays(s, sp, routine);
  // Inflow inside the window is added as each row is prepared, in point order at each
  // node; elsewhere in the array it is added now.
  std::vector<InflowAt>& inside = s.walkInflow;
  InflowInside(inflow, w, sp.stride, inside, [&Area](int i, int j, double value) {
    if (Area.contains(i, j)) Area(i, j) += value;
  });
  double* area = &Area(w.i1, w.j1);
  WalkRows rows(s, sp, area, Direct, Domain, UseDomain, inside.data(), inside.data() + inside.size());
  Walk(s, sp, rows, [area](std::int32_t from, std::int32_t to) { area[to] += area[from]; });
}

}  // namespace

void AreaByDonorCount(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& Domain,
                      bool UseDomain, const Window& window, const InflowList& inflow) {
  DonorCountAreas(Area, Direct, Domain, UseDomain, window, inflow, "AreaByDonorCount");
}

void BedrockArea(grid::BoundedArray<double, 2>& area, const grid::BoundedArray<std::int32_t, 2>& directions,
                 const Grid<std::int32_t>& Domain, bool UseDomain, const Window& window, const InflowList& inflow) {
  DonorCountAreas(area, directions, Domain, UseDomain, window, inflow, "BedrockArea");
}

void AreaAnalysisLocal(Grid<double>& Out, const Grid<double>& Quantity, const Grid<std::int32_t>& Direct,
                       bool UseDomain, const Grid<std::int32_t>& Domain, const Window& w) {
  if (w.i2 < w.i1 || w.j2 < w.j1) return;
  AreaModuleState& s = AreaState();
  const WalkSpace sp(w, Out.extent(1));
  PrepareWalkArrays(s, sp, "AreaAnalysisLocal");
  if (!s.walkQuantity.allocated()) {
    AllocateAreaWork(s.walkQuantity, sp.entries(), "AreaQuantity", "AreaAnalysisLocal");
    AllocateAreaWork(s.walkLinks, sp.entries(), "AreaLinks", "AreaAnalysisLocal");
  }
  double* quantity = s.walkQuantity.data();
  std::int32_t* links = s.walkLinks.data();
  // The quantity is copied before Out is first written, so the two may be one grid.
  for (int j = w.j1; j <= w.j2; ++j) {
    const double* row = &Quantity(w.i1, j);
    const std::int32_t start = sp.rowStart(j);
    for (std::int32_t n = 0; n < sp.width; ++n) {
      quantity[start + n] = row[n];
      links[start + n] = 0;
    }
  }
  double* out = &Out(w.i1, w.j1);
  WalkRows rows(s, sp, out, Direct, Domain, UseDomain, nullptr, nullptr);
  Walk(s, sp, rows, [out, quantity, links](std::int32_t from, std::int32_t to) {
    out[to] += quantity[from];
    ++links[to];
  });
  for (int j = w.j1; j <= w.j2; ++j) {
    const std::int32_t start = sp.rowStart(j);
    for (std::int32_t p = start; p < start + sp.width; ++p) out[p] = links[p] > 0 ? out[p] / links[p] : 0.0;
  }
}

}  // namespace landrix
