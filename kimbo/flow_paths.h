// Direction codes as the statistics program reads them, the node downstream of a node,
// and the guard that keeps walks along flow paths from circling forever.
#pragma once

#include <cstdint>

#include "direction_codes.h"
#include "kimbo_console.h"

namespace kimbo {

// The suite's codes: 1..4 and 11..14 name a neighbour, 5 has no outflow; this program adds
// 6 for nodes outside the boundary and stores non-channel nodes negated.
using grid::CodeOffsetI;
using grid::CodeOffsetJ;
using grid::IsFlowCode;
inline constexpr std::int32_t kCodeOutlet = grid::kDirNone;
inline constexpr std::int32_t kCodeOutside = 6;
// |c| without overflow: the lowest integer has no positive twin and names no neighbour.
constexpr std::int32_t AbsCode(std::int32_t c) { return c >= 0 ? c : c == INT32_MIN ? 0 : -c; }

// The node that n drains into for a flow code; n itself, with stop set, for any other code
// and for a target outside nodes 1..kx*ky.
inline int DownstreamNode(int n, std::int32_t code, int kx, int ky, bool& stop) {
  if (IsFlowCode(code)) {
    const long long m = n + CodeOffsetI[static_cast<std::size_t>(code)] +
                        static_cast<long long>(kx) * CodeOffsetJ[static_cast<std::size_t>(code)];
    if (m >= 1 && m <= static_cast<long long>(kx) * ky) {
      stop = false;
      return static_cast<int>(m);
    }
  }
  stop = true;
  return n;
}

// The same on |code|, so that non-channel nodes are followed too.
inline int DownstreamNodeAbs(int n, std::int32_t code, int kx, int ky, bool& stop) {
  return DownstreamNode(n, AbsCode(code), kx, ky, stop);
}

// Counts the steps of one walk: a walk of more steps than there are nodes has met a cycle
// in the directions.
class WalkGuard {
 public:
  explicit WalkGuard(int nodeCount) : limit_(nodeCount) {}
  // False once the walk has taken more steps than there are nodes.
  bool step() { return ++steps_ <= limit_; }

 private:
  int limit_;
  int steps_ = 0;
};

// The warning of a walk stopped on a cycle through node n.
void CycleWarning(Console& console, int n);

}  // namespace kimbo
