// Two neighbouring nodes of a row at once: their eight drops, the steepest drop in the scan
// order 1, 3, 5, 7, 2, 4, 6, 8 (a later drop replaces the best only when strictly larger)
// and the scan positions that hold it. For runs of nodes whose eight neighbours all take
// part. Built on SSE2, which every x86-64 processor has; elsewhere the callers keep their
// node-by-node loops.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "steepest_choice.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define LANDRIX_DROP_PAIRS 1
#endif

namespace landrix {

#if defined(LANDRIX_DROP_PAIRS)

struct DropPair {
  __m128d d[9];  // by ring position 1..8; entry 0 unused
  __m128d best;
  // Bit 2s (first node) or 2s + 1 (second node) set where scan position s holds the best
  // drop: the lowest set bit of a node is where the scan took it, since every earlier
  // drop was smaller.
  unsigned equal;
};

// Drops of the nodes at c[0] and c[1] (row length `stride`), diagonals times `diagonal`.
inline DropPair PairDrops(const double* c, std::ptrdiff_t stride, __m128d diagonal) {
  const double* up = c + stride;
  const double* down = c - stride;
  const __m128d zc = _mm_loadu_pd(c);
  DropPair p;
  p.d[1] = _mm_sub_pd(zc, _mm_loadu_pd(c + 1));
  p.d[2] = _mm_mul_pd(_mm_sub_pd(zc, _mm_loadu_pd(up + 1)), diagonal);
  p.d[3] = _mm_sub_pd(zc, _mm_loadu_pd(up));
  p.d[4] = _mm_mul_pd(_mm_sub_pd(zc, _mm_loadu_pd(up - 1)), diagonal);
  p.d[5] = _mm_sub_pd(zc, _mm_loadu_pd(c - 1));
  p.d[6] = _mm_mul_pd(_mm_sub_pd(zc, _mm_loadu_pd(down - 1)), diagonal);
  p.d[7] = _mm_sub_pd(zc, _mm_loadu_pd(down));
  p.d[8] = _mm_mul_pd(_mm_sub_pd(zc, _mm_loadu_pd(down + 1)), diagonal);
  // maxpd(a, b) is a > b ? a : b, operand order kept: exactly the scalar scan, NaN drops
  // included (they never replace the best).
  __m128d best = _mm_set1_pd(kInitialBestDrop);
  for (const int k : kScanOrder) best = _mm_max_pd(p.d[k], best);
  p.best = best;
  // Pack the eight equality masks into one byte per node and scan position.
  __m128i e[8];
  for (std::size_t s = 0; s < 8; ++s)
    e[s] = _mm_castpd_si128(_mm_cmpeq_pd(p.d[kScanOrder[s]], best));
  const __m128i low = _mm_packs_epi16(_mm_packs_epi32(e[0], e[1]), _mm_packs_epi32(e[2], e[3]));
  const __m128i high = _mm_packs_epi16(_mm_packs_epi32(e[4], e[5]), _mm_packs_epi32(e[6], e[7]));
  p.equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
  return p;
}

// Scan position (0..7) of the steepest drop of node `lane` (0 or 1) of the pair; 8 when no
// drop equals the best (the best is still the starting -1).
inline int ScanPositionOfBest(unsigned equal, int lane) {
  const unsigned mask = lane == 0 ? 0x5555u : 0xAAAAu;
  return std::countr_zero((equal & mask) | (0x10000u << lane)) >> 1;
}

#endif

}  // namespace landrix
