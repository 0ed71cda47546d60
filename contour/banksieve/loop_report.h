// Nearly closed banks of large spread: the loop report of the thinning program.
#pragma once

#include "contour_bank.h"

namespace banksieve {

inline constexpr double kClosureLimit = 3.0;
inline constexpr double kSpreadLimit = 50.0;
inline constexpr double kSpreadIgnored = 100000.0;   // distances from here on do not count

// Whether the bank's first and last points lie closer than the closure limit and one of
// its points lies farther than the spread limit from one of its own segments (feet on the
// segment only). An empty bank is no loop.
bool IsWideLoop(const ContourBank& bank);

}  // namespace banksieve
