// Area mode 2 along the flow, pushed downstream: a node once final adds its area to its
// receiver, which becomes final when its last donor has arrived. Without inflow points every
// area of this mode is a whole number of nodes below 2^31, so every partial sum is exact and
// the result is the recursive definition's to the bit whatever order the donors arrive in
// (an inflow area, a fraction, may round differently by the order of arrival). Directions that
// hold a cycle leave nodes waiting for ever; the caller then runs the depth-first
// accumulation, which breaks cycles.
#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

#include "area_link_space.h"

namespace landrix {

namespace {

using PushNode = AreaModuleState::PushNode;
using InflowAt = AreaModuleState::InflowAt;

constexpr std::uint8_t kOutside = 0x80;  // takes no part (yet)
constexpr std::uint8_t kSeen = 0x40;     // outside, met by a walk that settled it

struct PushCounts {
  std::int64_t taking = 0;    // nodes taking part
  std::int64_t backward = 0;  // links to a lower entry less those to a higher one
};

// Records every node's receiver and donor count; a node taking part (every node, or the
// active ones with UseDomain) starts at area 1.0, the others are marked outside.
PushCounts Link(PushNode* node, const LinkSpace& sp, double* area, const Grid<std::int32_t>& Direct,
                const Grid<std::int32_t>& Domain, bool UseDomain) {
  const Window& w = sp.w;
  PushCounts c;
  const auto clearRow = [&](int j) {
    PushNode* row = node + sp.rowStart(j);
    for (int n = 0; n < sp.width; ++n) row[n].wait = 0;
  };
  clearRow(w.j1);
  for (int j = w.j1; j <= w.j2; ++j) {
    // Links reach one row up: that row is cleared before it is linked into.
    if (j < w.j2) clearRow(j + 1);
    const int row = j - w.j1;
    const std::int32_t* dir = &Direct(w.i1, j);
    const std::int32_t* domain = UseDomain ? &Domain(w.i1, j) : nullptr;
    PushNode* const at = node + sp.rowStart(j);
    double* const a = area + sp.rowStart(j);
    ForEachInRow(sp, row, [&](int n, auto checked) {
      const int k = StepInWindow<decltype(checked)::value>(dir[n], n, row, sp);
      // Without a branch on k: a node that drains nowhere adds 0 to its own count.
      at[n].step = static_cast<std::uint8_t>(k);
      at[n + sp.off[k]].wait = static_cast<std::uint8_t>(at[n + sp.off[k]].wait + (k != 0));
      c.backward += sp.lean[k];
      if (!UseDomain || Active(domain[n])) {
        a[n] = 1.0;
        ++c.taking;
      } else {
        at[n].wait |= kOutside;
      }
    });
  }
  return c;
}

// Nodes outside the domain take part when their flow reaches a node that does: each
// unsettled one walks downstream until it meets a node taking part (the whole walk then
// takes part) or a dead end, a cycle or a node settled outside (the walk stays outside).
// Returns the number newly taking part.
std::int64_t MarkUpstream(std::vector<std::int32_t>& path, PushNode* node, const LinkSpace& sp, double* area) {
  std::int64_t marked = 0;
  for (int j = sp.w.j1; j <= sp.w.j2; ++j) {
    const std::ptrdiff_t start = sp.rowStart(j);
    for (std::ptrdiff_t p = start; p < start + sp.width; ++p) {
      if ((node[p].wait & (kOutside | kSeen)) != kOutside) continue;
      path.clear();
      bool reaches = false;
      for (std::ptrdiff_t cur = p;;) {
        node[cur].wait |= kSeen;
        path.push_back(static_cast<std::int32_t>(cur));
        if (node[cur].step == 0) break;
        const std::ptrdiff_t q = cur + sp.off[node[cur].step];
        if (!(node[q].wait & kOutside)) {
          reaches = true;
          break;
        }
        if (node[q].wait & kSeen) break;
        cur = q;
      }
      if (!reaches) continue;
      for (const std::int32_t q : path) {
        node[q].wait &= static_cast<std::uint8_t>(~(kOutside | kSeen));
        area[q] = 1.0;
      }
      marked += static_cast<std::int64_t>(path.size());
    }
  }
  return marked;
}

// One row by its scan: a node found final passes its area on, and a receiver it makes final
// passes its own on at once when the scan has passed it already, else when the scan gets
// there. Cheap where most nodes are final when the scan meets them; every such test is a
// branch. Returns the number made final and, in `late`, how many of them the scan had passed.
template <bool Backward>
std::int64_t PushRowByScan(PushNode* node, const LinkSpace& sp, std::ptrdiff_t start, double* area,
                           std::int64_t& late) {
  std::int64_t summed = 0;
  for (int n = 0; n < sp.width; ++n) {
    const std::ptrdiff_t p = InRow<Backward>(start, sp, n);
    if (node[p].wait != 0) continue;
    for (std::ptrdiff_t cur = p;;) {
      ++summed;
      const int k = node[cur].step;
      if (k == 0) break;
      const std::ptrdiff_t q = cur + sp.off[k];
      if (node[q].wait & kOutside) break;  // a receiver outside keeps its value
      area[q] += area[cur];
      if (--node[q].wait != 0 || (Backward ? q < p : q > p)) break;
      ++late;
      cur = q;
    }
  }
  return summed;
}

// One row by lists: the row's nodes found final, in scan order, then the receivers that
// they make final in this row or in one scanned already, then those that these make final,
// and so on. Each list is built and worked without branches on the data, and into a buffer
// apart from the one being read, so that no read of the list waits on the writes of its
// end. A node makes at most one receiver final, so no list is longer than the row. Cheap
// where finality is a coin flip. Returns the number made final and, in `late`, how many
// joined behind the row's scan. Kept out of line: inlined, it slowed the scans around it.
template <bool Backward>
[[gnu::noinline]] std::int64_t PushRowByList(std::vector<std::int32_t>& ready, PushNode* node,
                                             const LinkSpace& sp, std::ptrdiff_t start, double* area,
                                             std::int64_t& late) {
  const auto scanned = [start, &sp](std::ptrdiff_t q) { return Backward ? q >= start : q < start + sp.stride; };
  const std::size_t room = static_cast<std::size_t>(sp.width) + 1;  // one more for the write past the end
  if (ready.size() < 2 * room) ready.resize(2 * room);
  std::int32_t* list = ready.data();
  std::int32_t* next = list + room;
  std::size_t listed = 0;
  for (int n = 0; n < sp.width; ++n) {
    const std::ptrdiff_t p = InRow<Backward>(start, sp, n);
    list[listed] = static_cast<std::int32_t>(p);
    listed += node[p].wait == 0;
  }
  std::int64_t summed = static_cast<std::int64_t>(listed);
  while (listed != 0) {
    std::size_t made = 0;
    for (std::size_t h = 0; h < listed; ++h) {
      const std::ptrdiff_t p = list[h];
      const int k = node[p].step;
      const std::ptrdiff_t q = p + sp.off[k];  // p itself for k = 0, whose count is 0
      const std::uint8_t waiting = node[q].wait;
      // k = 0 adds +0.0 to the node's own area, a whole number, which leaves its bits.
      const std::uint64_t keep = std::uint64_t{0} - static_cast<std::uint64_t>(k != 0);
      const double passed = std::bit_cast<double>(std::bit_cast<std::uint64_t>(area[p]) & keep);
      if (!(waiting & kOutside)) area[q] += passed;  // a receiver outside keeps its value
      node[q].wait = static_cast<std::uint8_t>(waiting - (k != 0));
      next[made] = static_cast<std::int32_t>(q);
      made += (waiting == 1) & scanned(q);
    }
    std::swap(list, next);
    listed = made;
    summed += static_cast<std::int64_t>(made);
    late += static_cast<std::int64_t>(made);
  }
  return summed;
}

// Makes every node taking part final, row by row in row order, forward or backward. The scan
// runs the way most links point, so that most chains run in memory order. A row is worked by
// its scan while the row before found most nodes final in scan order, else by a list (on
// rough surfaces, where finality follows no pattern). Returns the number made final.
template <bool Backward>
std::int64_t Push(std::vector<std::int32_t>& work, PushNode* node, const LinkSpace& sp, double* area) {
  std::int64_t summed = 0;
  bool byList = false;
  for (int r = 0; r < sp.height; ++r) {
    const std::ptrdiff_t start = sp.rowStart(Backward ? sp.w.j2 - r : sp.w.j1 + r);
    std::int64_t late = 0;
    summed += byList ? PushRowByList<Backward>(work, node, sp, start, area, late)
                     : PushRowByScan<Backward>(node, sp, start, area, late);
    byList = late * 8 > sp.width;
  }
  return summed;
}

}  // namespace

bool PushAlongFlow(AreaModuleState& s, Grid<double>& Area, const Grid<std::int32_t>& Direct,
                   const Grid<std::int32_t>& Domain, bool UseDomain, const Window& w,
                   const std::vector<InflowAt>& inflow, const char* routine) {
  const LinkSpace sp(w, Area.extent(1));
  PrepareLinks(s, s.pushLinks, s.links, sp, routine);
  PushNode* node = s.pushLinks.data();
  double* area = &Area(w.i1, w.j1);
  const PushCounts counts = Link(node, sp, area, Direct, Domain, UseDomain);
  std::int64_t taking = counts.taking;
  if (taking < static_cast<std::int64_t>(sp.width) * sp.height) taking += MarkUpstream(s.linkStack, node, sp, area);
  // An inflow point starts at 1.0 plus its inflow, as in the donor-count walk.
  for (const InflowAt& at : inflow)
    if (!(node[at.entry].wait & kOutside)) area[at.entry] += at.value;
  const std::int64_t summed = counts.backward > 0 ? Push<true>(s.linkStack, node, sp, area)
                                                  : Push<false>(s.linkStack, node, sp, area);
  return summed == taking;
}

}  // namespace landrix
