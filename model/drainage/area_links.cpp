// Area modes 2 and 3 along the flow. Each node records which ring neighbours drain into it
// and how many of them are not final yet; a node is summed as soon as its last donor is
// final, pulling the donors' areas in ring order k = 1..8: the very sums of the recursive
// definition, without its stack and visit marks. Directions that hold a cycle leave nodes
// waiting for ever; the caller then runs the depth-first accumulation, which breaks cycles.
#include <array>
#include <bit>
#include <cstddef>
#include <limits>

#include "area_work.h"
#include "direction_tables.h"

namespace landrix {

namespace {

using LinkNode = AreaModuleState::LinkNode;

constexpr std::uint8_t kTakesPart = 1;  // visited by the definition's traversal
constexpr std::uint8_t kFinal = 2;      // area summed

// Ring position at which a node sits as seen from its neighbour at ring position k.
constexpr int Facing(int k) { return (k + 3) % 8 + 1; }
constexpr std::uint8_t RingBit(int k) { return static_cast<std::uint8_t>(1u << (k - 1)); }

// Ring position of the neighbour a code names, 0 when it names none or lies outside the
// window (such a link counts for no one).
int StepInWindow(std::int32_t code, int n, int row, int width, int height) {
  const int k = (code >= 0 && code <= kMaxDirectionCode) ? RingOfCode[code] : 0;
  if (k == 0) return 0;
  const bool inside = static_cast<unsigned>(n + RingOffsetI[k]) < static_cast<unsigned>(width) &&
                      static_cast<unsigned>(row + RingOffsetJ[k]) < static_cast<unsigned>(height);
  return inside ? k : 0;
}

struct LinkSpace {
  Window w;
  int width, height;
  std::ptrdiff_t stride;  // row length of Area (and of the weights)
  std::array<std::ptrdiff_t, 9> off{};
  std::ptrdiff_t rowStart(int j) const { return (j - w.j1) * stride; }
};

void PrepareLinks(AreaModuleState& s, const LinkSpace& sp, const char* routine) {
  const std::size_t entries =
      static_cast<std::size_t>(sp.height - 1) * static_cast<std::size_t>(sp.stride) + static_cast<std::size_t>(sp.width);
  if (sp.stride < sp.width || entries > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    support::AllocationError("AreaLinks", routine);
  if (s.links.allocated() && s.linkWindow == sp.w && s.linkStride == sp.stride) return;
  AllocateAreaWork(s.links, entries, "AreaLinks", routine);
  s.linkWindow = sp.w;
  s.linkStride = static_cast<int>(sp.stride);
}

void ClearRow(LinkNode* node, const LinkSpace& sp, int j) {
  LinkNode* row = node + sp.rowStart(j);
  for (int n = 0; n < sp.width; ++n) row[n] = LinkNode{};
}

struct LinkCounts {
  std::int64_t taking = 0;    // nodes marked as taking part
  std::int64_t backward = 0;  // links to a lower entry less those to a higher one
};

// Records every node's receivers and every node's donors; marks the nodes that take part
// (all of them, or the active ones with UseDomain).
template <bool Weighted>
LinkCounts Link(LinkNode* node, const LinkSpace& sp, const Grid<std::int32_t>& Direct,
                const Grid<std::int32_t>* DirectDinf, const Grid<std::int32_t>& Domain, bool UseDomain) {
  const Window& w = sp.w;
  std::int64_t taking = 0;
  std::int64_t backward = 0;
  ClearRow(node, sp, w.j1);
  for (int j = w.j1; j <= w.j2; ++j) {
    // Links reach one row up: that row is cleared before it is linked into.
    if (j < w.j2) ClearRow(node, sp, j + 1);
    const int row = j - w.j1;
    const std::int32_t* dir = &Direct(w.i1, j);
    const std::int32_t* second = Weighted ? &(*DirectDinf)(w.i1, j) : nullptr;
    const std::int32_t* domain = UseDomain ? &Domain(w.i1, j) : nullptr;
    LinkNode* const at = node + sp.rowStart(j);
    for (int n = 0; n < sp.width; ++n) {
      const int k = StepInWindow(dir[n], n, row, sp.width, sp.height);
      at[n].step = static_cast<std::uint8_t>(k);
      if (k != 0) {
        LinkNode& to = at[n + sp.off[k]];
        to.donors |= RingBit(Facing(k));
        ++to.waiting;
        backward += sp.off[k] < 0 ? 1 : -1;
      }
      if constexpr (Weighted) {
        int k2 = StepInWindow(second[n], n, row, sp.width, sp.height);
        if (k2 == k) k2 = 0;  // the D8 link takes precedence
        at[n].stepSecond = static_cast<std::uint8_t>(k2);
        if (k2 != 0) {
          LinkNode& to = at[n + sp.off[k2]];
          to.donors |= RingBit(Facing(k2));
          to.viaSecond |= RingBit(Facing(k2));
          ++to.waiting;
          backward += sp.off[k2] < 0 ? 1 : -1;
        }
      }
      const bool takes = !UseDomain || Active(domain[n]);
      at[n].state = takes ? kTakesPart : 0;
      taking += takes;
    }
  }
  return {taking, backward};
}

// Nodes outside the domain take part when their flow reaches a node that does: marks every
// node upstream of a marked one. Returns the number newly marked.
std::int64_t MarkUpstream(AreaModuleState& s, LinkNode* node, const LinkSpace& sp) {
  std::vector<std::int32_t>& stack = s.linkStack;
  std::int64_t marked = 0;
  for (int j = sp.w.j1; j <= sp.w.j2; ++j) {
    const std::ptrdiff_t start = sp.rowStart(j);
    for (std::ptrdiff_t p = start; p < start + sp.width; ++p) {
      if (!(node[p].state & kTakesPart)) continue;
      stack.push_back(static_cast<std::int32_t>(p));
      while (!stack.empty()) {
        const std::ptrdiff_t q = stack.back();
        stack.pop_back();
        for (unsigned m = node[q].donors; m != 0; m &= m - 1) {
          const std::ptrdiff_t d = q + sp.off[std::countr_zero(m) + 1];
          if (node[d].state & kTakesPart) continue;
          node[d].state = kTakesPart;
          ++marked;
          stack.push_back(static_cast<std::int32_t>(d));
        }
      }
    }
  }
  return marked;
}

// Sums every node that takes part once its donors are final. The window is scanned in
// row order, forward or backward: a node found ready is summed, and a receiver it makes
// ready is summed at once when the scan has passed it already, else left to the scan. The
// scan runs the way most links point, so that most nodes are summed in memory order; the
// sums themselves do not depend on the order. Returns the number summed.
template <bool Weighted, bool Backward>
std::int64_t SumAlongFlow(AreaModuleState& s, LinkNode* node, const LinkSpace& sp, double* area,
                          const double* weight) {
  std::vector<std::int32_t>& ready = s.linkStack;  // second receivers made ready (weighted)
  std::int64_t summed = 0;
  const int height = sp.height;
  for (int r = 0; r < height; ++r) {
    const std::ptrdiff_t start = sp.rowStart(Backward ? sp.w.j2 - r : sp.w.j1 + r);
    for (int n = 0; n < sp.width; ++n) {
      const std::ptrdiff_t p = Backward ? start + sp.width - 1 - n : start + n;
      if (node[p].state != kTakesPart || node[p].waiting != 0) continue;
      // Receivers the scan has passed; those ahead of it are summed when it gets there.
      const auto passed = [p](std::ptrdiff_t q) { return Backward ? q > p : q < p; };
      std::ptrdiff_t cur = p;
      for (;;) {
        LinkNode& at = node[cur];
        double sum = 1.0;
        for (unsigned m = at.donors; m != 0; m &= m - 1) {
          const int k = std::countr_zero(m) + 1;
          const std::ptrdiff_t d = cur + sp.off[k];
          if constexpr (Weighted) {
            const double wd = weight[d] < 0.0 ? -weight[d] : weight[d];
            sum += ((at.viaSecond & RingBit(k)) ? wd : 1.0 - wd) * area[d];
          } else {
            sum += area[d];
          }
        }
        area[cur] = sum;
        at.state = kTakesPart | kFinal;
        ++summed;
        std::ptrdiff_t next = -1;
        if (at.step != 0) {
          const std::ptrdiff_t q = cur + sp.off[at.step];
          if (--node[q].waiting == 0 && node[q].state == kTakesPart && passed(q)) next = q;
        }
        if constexpr (Weighted) {
          if (at.stepSecond != 0) {
            const std::ptrdiff_t q = cur + sp.off[at.stepSecond];
            if (--node[q].waiting == 0 && node[q].state == kTakesPart && passed(q)) {
              if (next < 0) next = q;
              else ready.push_back(static_cast<std::int32_t>(q));
            }
          }
          if (next < 0 && !ready.empty()) {
            next = ready.back();
            ready.pop_back();
          }
        }
        if (next < 0) break;
        cur = next;
      }
    }
  }
  return summed;
}

template <bool Weighted>
bool Accumulate(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>* DirectDinf,
                const Grid<double>* DirWeights, const Grid<std::int32_t>& Domain, bool UseDomain, const Window& w,
                const char* routine) {
  // The donors' weights are read in Area's index space.
  if constexpr (Weighted) {
    if (DirWeights->extent(1) != Area.extent(1)) return false;
  }
  AreaModuleState& s = AreaState();
  LinkSpace sp{w, w.i2 - w.i1 + 1, w.j2 - w.j1 + 1, Area.extent(1)};
  for (int k = 1; k <= 8; ++k) sp.off[k] = RingOffsetI[k] + RingOffsetJ[k] * sp.stride;
  PrepareLinks(s, sp, routine);
  LinkNode* node = s.links.data();
  s.linkStack.clear();
  const LinkCounts counts = Link<Weighted>(node, sp, Direct, DirectDinf, Domain, UseDomain);
  std::int64_t taking = counts.taking;
  if (taking < static_cast<std::int64_t>(sp.width) * sp.height) taking += MarkUpstream(s, node, sp);
  double* area = &Area(w.i1, w.j1);
  const double* weight = Weighted ? &(*DirWeights)(w.i1, w.j1) : nullptr;
  const std::int64_t summed = counts.backward > 0 ? SumAlongFlow<Weighted, true>(s, node, sp, area, weight)
                                                  : SumAlongFlow<Weighted, false>(s, node, sp, area, weight);
  return summed == taking;
}

}  // namespace

bool AccumulateAlongFlow(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>* DirectDinf,
                         const Grid<double>* DirWeights, const Grid<std::int32_t>& Domain, bool UseDomain,
                         const Window& w, const char* routine) {
  if (DirectDinf != nullptr)
    return Accumulate<true>(Area, Direct, DirectDinf, DirWeights, Domain, UseDomain, w, routine);
  return Accumulate<false>(Area, Direct, nullptr, nullptr, Domain, UseDomain, w, routine);
}

}  // namespace landrix
