#include "direction_tables.h"

namespace landrix {

namespace {

// The tables must agree with each other; checked once at compile time.
constexpr bool TablesAgree() {
  for (int k = 1; k <= 8; ++k) {
    const int out = RingOutflowCode[k];
    const int in = RingInflowCode[k];
    if (CodeOffsetI[out] != RingOffsetI[k] || CodeOffsetJ[out] != RingOffsetJ[k]) return false;
    if (RingOfCode[out] != k) return false;
    if (CodeOffsetI[in] != -RingOffsetI[k] || CodeOffsetJ[in] != -RingOffsetJ[k]) return false;
  }
  return true;
}
static_assert(TablesAgree());

}  // namespace

DirectionCode OppositeCode(DirectionCode d) {
  if (d >= 1 && d <= 4) return d <= 2 ? d + 2 : d - 2;
  if (d >= 11 && d <= 14) return d <= 12 ? d + 2 : d - 2;
  return d;
}

}  // namespace landrix
