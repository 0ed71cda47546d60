// Area mode 3 along the flow. Each node records which ring neighbours drain into it
// and how many of them are not final yet; a node is summed as soon as its last donor is
// final, pulling the donors' areas in ring order k = 1..8: the very sums of the recursive
// definition, without its stack and visit marks. Directions that hold a cycle leave nodes
// waiting for ever; the caller then runs the depth-first accumulation, which breaks cycles.
#include <array>
#include <bit>
#include <cstddef>

#include "area_link_space.h"

namespace landrix {

namespace {

using LinkNode = AreaModuleState::LinkNode;

// In a node's count of donors still awaited: the node takes no part in the traversal (yet).
constexpr std::uint8_t kOutside = 0x80;

// Ring position at which a node sits as seen from its neighbour at ring position k.
constexpr int Facing(int k) { return (k + 3) % 8 + 1; }
// Bit k-1 of a donor set for ring position k; none for k = 0.
constexpr std::array<std::uint8_t, 9> kRingBit = {0, 1, 2, 4, 8, 16, 32, 64, 128};

// What donor d passes on: the share of its area that goes through the link it drains by.
// The weight's sign and the link vary from node to node without a pattern, so both choices
// are made on the bits instead of by branches (the same values: a negation flips the sign).
inline double DonorTerm(std::ptrdiff_t d, unsigned viaSecond, const double* area, const double* weight) {
  const double w = weight[d];
  const std::uint64_t negative = std::uint64_t{w < 0.0} << 63;
  const double wd = std::bit_cast<double>(std::bit_cast<std::uint64_t>(w) ^ negative);
  const std::uint64_t second = std::uint64_t{0} - std::uint64_t{viaSecond != 0};
  const std::uint64_t share =
      (std::bit_cast<std::uint64_t>(wd) & second) | (std::bit_cast<std::uint64_t>(1.0 - wd) & ~second);
  return std::bit_cast<double>(share) * area[d];
}

// Bit of a node in the donor set of its receiver at ring position k; none for k = 0.
constexpr std::array<std::uint8_t, 9> kFacingBit = [] {
  std::array<std::uint8_t, 9> b{};
  for (int k = 1; k <= 8; ++k) b[k] = kRingBit[Facing(k)];
  return b;
}();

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
LinkCounts Link(LinkNode* node, const LinkSpace& sp, const Grid<std::int32_t>& Direct,
                const Grid<std::int32_t>& DirectDinf, const Grid<std::int32_t>& Domain, bool UseDomain) {
  const Window& w = sp.w;
  LinkCounts c;
  ClearRow(node, sp, w.j1);
  for (int j = w.j1; j <= w.j2; ++j) {
    // Links reach one row up: that row is cleared before it is linked into.
    if (j < w.j2) ClearRow(node, sp, j + 1);
    const int row = j - w.j1;
    const std::int32_t* dir = &Direct(w.i1, j);
    const std::int32_t* second = &DirectDinf(w.i1, j);
    const std::int32_t* domain = UseDomain ? &Domain(w.i1, j) : nullptr;
    LinkNode* const at = node + sp.rowStart(j);
    ForEachInRow(sp, row, [&](int n, auto checked) {
      constexpr bool kChecked = decltype(checked)::value;
      // Without branches on the steps: a step 0 adds nothing to the node's own record.
      const int k = StepInWindow<kChecked>(dir[n], n, row, sp);
      at[n].step = static_cast<std::uint8_t>(k);
      LinkNode& to = at[n + sp.off[k]];
      to.donors |= kFacingBit[k];
      to.waiting = static_cast<std::uint8_t>(to.waiting + (k != 0));
      c.backward += sp.lean[k];
      int k2 = StepInWindow<kChecked>(second[n], n, row, sp);
      if (k2 == k) k2 = 0;  // the D8 link takes precedence
      at[n].stepSecond = static_cast<std::uint8_t>(k2);
      LinkNode& to2 = at[n + sp.off[k2]];
      to2.donors |= kFacingBit[k2];
      to2.viaSecond |= kFacingBit[k2];
      to2.waiting = static_cast<std::uint8_t>(to2.waiting + (k2 != 0));
      c.backward += sp.lean[k2];
      const bool takes = !UseDomain || Active(domain[n]);
      at[n].waiting |= takes ? 0 : kOutside;
      c.taking += takes;
    });
  }
  return c;
}

// Nodes outside the domain take part when their flow reaches a node that does: marks every
// node upstream of a marked one. Returns the number newly marked.
std::int64_t MarkUpstream(AreaModuleState& s, LinkNode* node, const LinkSpace& sp) {
  std::vector<std::int32_t>& stack = s.linkStack;
  std::int64_t marked = 0;
  for (int j = sp.w.j1; j <= sp.w.j2; ++j) {
    const std::ptrdiff_t start = sp.rowStart(j);
    for (std::ptrdiff_t p = start; p < start + sp.width; ++p) {
      if (node[p].waiting & kOutside) continue;
      stack.push_back(static_cast<std::int32_t>(p));
      while (!stack.empty()) {
        const std::ptrdiff_t q = stack.back();
        stack.pop_back();
        for (unsigned m = node[q].donors; m != 0; m &= m - 1) {
          const std::ptrdiff_t d = q + sp.off[std::countr_zero(m) + 1];
          if (!(node[d].waiting & kOutside)) continue;
          node[d].waiting &= static_cast<std::uint8_t>(~kOutside);
          ++marked;
          stack.push_back(static_cast<std::int32_t>(d));
        }
      }
    }
  }
  return marked;
}

// Entry of the n-th node of the r-th row met by a scan of the window in row order, forward
// (j1 to j2, i1 to i2) or backward.
template <bool Backward>
std::ptrdiff_t ScanEntry(const LinkSpace& sp, int r, int n) {
  const std::ptrdiff_t start = sp.rowStart(Backward ? sp.w.j2 - r : sp.w.j1 + r);
  return Backward ? start + sp.width - 1 - n : start + n;
}

// Sums every node that takes part once its donors are final. The window is scanned in
// row order, forward or backward: a node found ready is summed, and a receiver it makes
// ready is summed at once when the scan has passed it already, else left to the scan. The
// scan runs the way most links point, so that most nodes are summed in memory order; the
// sums themselves do not depend on the order. A node is met by the scan once and summed
// once: no mark of the nodes summed is needed. Returns the number summed.
template <bool Backward>
std::int64_t SumAlongFlow(std::vector<std::int32_t>& ready, LinkNode* node, const LinkSpace& sp, double* area,
                          const double* weight) {
  // ready: second receivers made ready while the first goes on.
  std::int64_t summed = 0;
  for (int r = 0; r < sp.height; ++r)
    for (int n = 0; n < sp.width; ++n) {
      const std::ptrdiff_t p = ScanEntry<Backward>(sp, r, n);
      if (node[p].waiting != 0) continue;
      // Receivers the scan has passed; those ahead of it are summed when it gets there.
      const auto passed = [p](std::ptrdiff_t q) { return Backward ? q > p : q < p; };
      for (std::ptrdiff_t cur = p;;) {
        const LinkNode& at = node[cur];
        double sum = 1.0;
        for (unsigned m = at.donors; m != 0; m &= m - 1) {
          const int k = std::countr_zero(m) + 1;
          sum += DonorTerm(cur + sp.off[k], at.viaSecond & kRingBit[k], area, weight);
        }
        area[cur] = sum;
        ++summed;
        // Both receivers counted down without a branch on the steps: a missing one (step 0)
        // counts down the node's own record, which no one reads again. A receiver outside
        // the traversal never comes down to 0.
        const std::ptrdiff_t q1 = cur + sp.off[at.step];
        const std::ptrdiff_t q2 = cur + sp.off[at.stepSecond];
        const int left1 = --node[q1].waiting;
        const int left2 = --node[q2].waiting;
        const bool go1 = passed(q1) & (left1 == 0);
        const bool go2 = passed(q2) & (left2 == 0);
        if (go1 | go2) {
          if (go1 & go2) ready.push_back(static_cast<std::int32_t>(q2));
          cur = go1 ? q1 : q2;
          continue;
        }
        if (ready.empty()) break;
        cur = ready.back();
        ready.pop_back();
      }
    }
  return summed;
}

bool Accumulate(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& DirectDinf,
                const Grid<double>& DirWeights, const Grid<std::int32_t>& Domain, bool UseDomain, const Window& w,
                const char* routine) {
  // The donors' weights are read in Area's index space.
  if (DirWeights.extent(1) != Area.extent(1)) return false;
  AreaModuleState& s = AreaState();
  const LinkSpace sp(w, Area.extent(1));
  PrepareLinks(s, s.links, s.pushLinks, sp, routine);
  LinkNode* node = s.links.data();
  s.linkStack.clear();
  const LinkCounts counts = Link(node, sp, Direct, DirectDinf, Domain, UseDomain);
  std::int64_t taking = counts.taking;
  if (taking < static_cast<std::int64_t>(sp.width) * sp.height) taking += MarkUpstream(s, node, sp);
  double* area = &Area(w.i1, w.j1);
  const double* weight = &DirWeights(w.i1, w.j1);
  const std::int64_t summed = counts.backward > 0 ? SumAlongFlow<true>(s.linkStack, node, sp, area, weight)
                                                  : SumAlongFlow<false>(s.linkStack, node, sp, area, weight);
  return summed == taking;
}

}  // namespace

bool AccumulateAlongFlow(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>* DirectDinf,
                         const Grid<double>* DirWeights, const Grid<std::int32_t>& Domain, bool UseDomain,
                         const Window& w, const char* routine) {
  AreaModuleState& s = AreaState();
  if (DirectDinf == nullptr) return PushAlongFlow(s, Area, Direct, Domain, UseDomain, w, routine);
  return Accumulate(Area, Direct, *DirectDinf, *DirWeights, Domain, UseDomain, w, routine);
}

}  // namespace landrix
