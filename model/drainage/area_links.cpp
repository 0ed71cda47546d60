// Area mode 3 along the flow. Each node records which ring neighbours drain into it
// and how many of them are not final yet; a node is summed as soon as its last donor is
// final, pulling the donors' areas in ring order k = 1..8: the very sums of the recursive
// definition, without its stack and visit marks. Directions that hold a cycle leave nodes
// waiting for ever; the caller then runs the depth-first accumulation, which breaks cycles.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <vector>

#include "area_link_space.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace landrix {

namespace {

using LinkNode = AreaModuleState::LinkNode;

// Fields of a node's word (see AreaModuleState::LinkNode).
constexpr LinkNode kViaSecondShift = 8;
constexpr LinkNode kWaitingOne = LinkNode{1} << 16;
constexpr LinkNode kWaitingMask = LinkNode{0xff} << 16;
constexpr LinkNode kOutside = LinkNode{0x80} << 16;  // takes no part in the traversal (yet)
constexpr int kStepShift = 24;
constexpr int kSecondShift = 28;

// Ring position at which a node sits as seen from its neighbour at ring position k.
constexpr int Facing(int k) { return (k + 3) % 8 + 1; }
// Bit k-1 of a donor set for ring position k; none for k = 0.
constexpr std::array<std::uint8_t, 9> kRingBit = {0, 1, 2, 4, 8, 16, 32, 64, 128};

// What donor d passes on: the share of its area that goes through the link it drains by
// (viaSecond 1 for its second receiver, else 0). The weight's sign and the link vary from
// node to node without a pattern, so both choices are made on the bits instead of by
// branches (the same values: a negation flips the sign bit).
inline double DonorTerm(std::ptrdiff_t d, std::uint64_t viaSecond, const double* area, const double* weight) {
#if defined(__SSE2__)
  // Kept in the vector registers: only the link's mask comes from the integer ones.
  const __m128d w = _mm_load_sd(weight + d);
  const __m128d negative = _mm_and_pd(_mm_cmplt_sd(w, _mm_setzero_pd()), _mm_set_sd(-0.0));
  const __m128d wd = _mm_xor_pd(w, negative);
  const __m128d second = _mm_castsi128_pd(_mm_set_epi64x(0, static_cast<long long>(0 - viaSecond)));
  const __m128d share = _mm_or_pd(_mm_and_pd(second, wd), _mm_andnot_pd(second, _mm_sub_sd(_mm_set_sd(1.0), wd)));
  return _mm_cvtsd_f64(_mm_mul_sd(share, _mm_load_sd(area + d)));
#else
  const double w = weight[d];
  const std::uint64_t negative = std::uint64_t{w < 0.0} << 63;
  const double wd = std::bit_cast<double>(std::bit_cast<std::uint64_t>(w) ^ negative);
  const std::uint64_t second = std::uint64_t{0} - viaSecond;
  const std::uint64_t share =
      (std::bit_cast<std::uint64_t>(wd) & second) | (std::bit_cast<std::uint64_t>(1.0 - wd) & ~second);
  return std::bit_cast<double>(share) * area[d];
#endif
}

// What a link to ring position k adds to its receiver's word: the donor's bit (also as a
// second link) and one to the count; nothing for k = 0.
constexpr std::array<LinkNode, 9> kLinkAdd = [] {
  std::array<LinkNode, 9> a{};
  for (int k = 1; k <= 8; ++k) a[k] = kRingBit[Facing(k)] | kWaitingOne;
  return a;
}();
constexpr std::array<LinkNode, 9> kSecondLinkAdd = [] {
  std::array<LinkNode, 9> a{};
  for (int k = 1; k <= 8; ++k) a[k] = kLinkAdd[k] | LinkNode{kRingBit[Facing(k)]} << kViaSecondShift;
  return a;
}();
// What a final donor takes off the count of its receiver at ring position k.
constexpr std::array<LinkNode, 9> kCountDown = {0, kWaitingOne, kWaitingOne, kWaitingOne, kWaitingOne,
                                                kWaitingOne, kWaitingOne, kWaitingOne, kWaitingOne};

void ClearRow(LinkNode* node, const LinkSpace& sp, int j) {
  LinkNode* row = node + sp.rowStart(j);
  for (int n = 0; n < sp.width; ++n) row[n] = 0;
}

struct LinkCounts {
  std::int64_t taking = 0;    // nodes marked as taking part
  std::int64_t backward = 0;  // links to a lower entry less those to a higher one
};

// Records every node's receivers and every node's donors; marks the nodes that take part
// (all of them, or the active ones with UseDomain). Each field is set once or counted, so
// every record is written by adds: a link to ring position 0 adds nothing.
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
      const int k = StepInWindow<kChecked>(dir[n], n, row, sp);
      int k2 = StepInWindow<kChecked>(second[n], n, row, sp);
      if (k2 == k) k2 = 0;  // the D8 link takes precedence
      const bool takes = !UseDomain || Active(domain[n]);
      at[n] += LinkNode(k) << kStepShift | LinkNode(k2) << kSecondShift | (takes ? 0 : kOutside);
      at[n + sp.off[k]] += kLinkAdd[k];
      at[n + sp.off[k2]] += kSecondLinkAdd[k2];
      c.backward += sp.lean[k] + sp.lean[k2];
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
      if (node[p] & kOutside) continue;
      stack.push_back(static_cast<std::int32_t>(p));
      while (!stack.empty()) {
        const std::ptrdiff_t q = stack.back();
        stack.pop_back();
        for (unsigned m = node[q] & 0xffu; m != 0; m &= m - 1) {
          const std::ptrdiff_t d = q + sp.off[std::countr_zero(m) + 1];
          if (!(node[d] & kOutside)) continue;
          node[d] &= ~kOutside;
          ++marked;
          stack.push_back(static_cast<std::int32_t>(d));
        }
      }
    }
  }
  return marked;
}

// A node summed: 1.0 (its start, at an inflow point) plus its donors' terms in ring order.
// Both receivers are counted down without a branch on the steps (a missing one, step 0,
// takes nothing off the node's own word); each is named when that made it ready. A receiver outside the traversal never
// comes down to 0.
struct Released {
  std::ptrdiff_t q1, q2;
  bool ready1, ready2;
};
inline Released SumNode(std::ptrdiff_t cur, LinkNode* node, const LinkSpace& sp, double* area, const double* weight,
                        const double* start) {
  const LinkNode at = node[cur];
  const std::ptrdiff_t* offByBit = sp.off.data() + 1;  // ring position k at entry k-1
  double sum = start ? start[cur] : 1.0;
  for (unsigned m = at & 0xffu; m != 0; m &= m - 1) {
    const int bit = std::countr_zero(m);  // ring position bit + 1
    sum += DonorTerm(cur + offByBit[bit], (at >> (kViaSecondShift + bit)) & 1u, area, weight);
  }
  area[cur] = sum;
  const unsigned k1 = (at >> kStepShift) & 0xfu;
  const unsigned k2 = at >> kSecondShift;
  const std::ptrdiff_t q1 = cur + sp.off[k1];
  const std::ptrdiff_t q2 = cur + sp.off[k2];
  const LinkNode left1 = node[q1] -= kCountDown[k1];
  const LinkNode left2 = node[q2] -= kCountDown[k2];
  const bool ready1 = (k1 != 0) & ((left1 & kWaitingMask) == 0);
  const bool ready2 = (k2 != 0) & ((left2 & kWaitingMask) == 0);
  return {q1, q2, ready1, ready2};
}

// One row by its scan: a node found ready is summed, and a receiver it makes ready is summed
// at once when the scan has passed it, else left to the scan. Cheap where most nodes are
// ready when the scan meets them; every such test is a branch. Returns the number summed
// and, in `late`, how many of them the scan had passed.
template <bool Backward>
std::int64_t SumRowByScan(std::vector<std::int32_t>& stack, LinkNode* node, const LinkSpace& sp,
                          std::ptrdiff_t rowStart, double* area, const double* weight, const double* start,
                          std::int64_t& late) {
  std::int64_t summed = 0;
  std::size_t top = 0;  // receivers made ready while a chain goes on
  for (int n = 0; n < sp.width; ++n) {
    const std::ptrdiff_t p = InRow<Backward>(rowStart, sp, n);
    if (node[p] & kWaitingMask) continue;
    const auto passed = [p](std::ptrdiff_t q) { return Backward ? q > p : q < p; };
    for (std::ptrdiff_t cur = p;;) {
      const Released r = SumNode(cur, node, sp, area, weight, start);
      ++summed;
      const bool go1 = r.ready1 & passed(r.q1);
      const bool go2 = r.ready2 & passed(r.q2);
      if (go1 | go2) {
        if (go1 & go2) {
          if (top == stack.size()) stack.resize(std::max<std::size_t>(64, 2 * stack.size()));
          stack[top++] = static_cast<std::int32_t>(r.q2);
        }
        cur = go1 ? r.q1 : r.q2;
        ++late;
        continue;
      }
      if (top == 0) break;
      cur = stack[--top];
      ++late;
    }
  }
  return summed;
}

// One row by a list: the row's nodes found ready, in scan order, then each receiver made
// ready in this row or one scanned already, as it comes; the list is built without
// branches on the data. Cheap where readiness is a coin flip. Returns the number summed and,
// in `late`, how many joined the list behind the row's scan.
template <bool Backward>
std::int64_t SumRowByList(std::vector<std::int32_t>& ready, LinkNode* node, const LinkSpace& sp,
                          std::ptrdiff_t rowStart, double* area, const double* weight, const double* start,
                          std::int64_t& late) {
  const auto scanned = [rowStart, &sp](std::ptrdiff_t q) {
    return Backward ? q >= rowStart : q < rowStart + sp.stride;
  };
  if (ready.size() < static_cast<std::size_t>(sp.width) + 2) ready.resize(static_cast<std::size_t>(sp.width) + 2);
  std::int32_t* list = ready.data();
  std::size_t listed = 0;
  for (int n = 0; n < sp.width; ++n) {
    const std::ptrdiff_t p = InRow<Backward>(rowStart, sp, n);
    list[listed] = static_cast<std::int32_t>(p);
    listed += (node[p] & kWaitingMask) == 0;
  }
  const std::size_t found = listed;
  for (std::size_t h = 0; h < listed; ++h) {
    if (listed + 2 > ready.size()) {
      ready.resize(2 * ready.size());
      list = ready.data();
    }
    const Released r = SumNode(list[h], node, sp, area, weight, start);
    list[listed] = static_cast<std::int32_t>(r.q1);
    listed += r.ready1 & scanned(r.q1);
    list[listed] = static_cast<std::int32_t>(r.q2);
    listed += r.ready2 & scanned(r.q2);
  }
  late += static_cast<std::int64_t>(listed - found);
  return static_cast<std::int64_t>(listed);
}

// Sums every node that takes part once its donors are final, row by row in row order,
// forward (j1 to j2) or backward. The scan runs the way most links point, so that most
// nodes are summed in memory order; the sums themselves do not depend on the order. A row
// is worked by its scan while the rows before it found most nodes ready in scan order, else
// by a list (on rough surfaces, where readiness follows no pattern). Returns the number
// summed.
template <bool Backward>
std::int64_t SumAlongFlow(std::vector<std::int32_t>& work, LinkNode* node, const LinkSpace& sp, double* area,
                          const double* weight, const double* start) {
  std::int64_t summed = 0;
  bool byList = false;
  for (int r = 0; r < sp.height; ++r) {
    const std::ptrdiff_t row = sp.rowStart(Backward ? sp.w.j2 - r : sp.w.j1 + r);
    std::int64_t late = 0;
    summed += byList ? SumRowByList<Backward>(work, node, sp, row, area, weight, start, late)
                     : SumRowByScan<Backward>(work, node, sp, row, area, weight, start, late);
    byList = late * 8 > sp.width;
  }
  return summed;
}

bool Accumulate(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>& DirectDinf,
                const Grid<double>& DirWeights, const Grid<std::int32_t>& Domain, bool UseDomain, const Window& w,
                const std::vector<AreaModuleState::InflowAt>& inflow, const char* routine) {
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
  const std::size_t entries = static_cast<std::size_t>(sp.height - 1) * static_cast<std::size_t>(sp.stride) +
                              static_cast<std::size_t>(sp.width);
  const double* start = InflowStarts(s.flowStart, entries, inflow, [](std::int32_t entry) { return entry; }, routine);
  const std::int64_t summed = counts.backward > 0 ? SumAlongFlow<true>(s.linkStack, node, sp, area, weight, start)
                                                  : SumAlongFlow<false>(s.linkStack, node, sp, area, weight, start);
  return summed == taking;
}

}  // namespace

bool AccumulateAlongFlow(Grid<double>& Area, const Grid<std::int32_t>& Direct, const Grid<std::int32_t>* DirectDinf,
                         const Grid<double>* DirWeights, const Grid<std::int32_t>& Domain, bool UseDomain,
                         const Window& w, const std::vector<AreaModuleState::InflowAt>& inflow,
                         const char* routine) {
  AreaModuleState& s = AreaState();
  if (DirectDinf == nullptr) return PushAlongFlow(s, Area, Direct, Domain, UseDomain, w, inflow, routine);
  return Accumulate(Area, Direct, *DirectDinf, *DirWeights, Domain, UseDomain, w, inflow, routine);
}

}  // namespace landrix
