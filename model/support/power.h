// x^e with exactly the bits of std::pow, for the model's per-node powers. glibc's pow entry
// wraps the routine that computes the power in an errno check the model never reads; where
// the C library still exports that routine on its own (glibc's __pow_finite), calling it
// saves about a quarter of each power's time. Elsewhere this is std::pow.
#pragma once

#include <cmath>

#if defined(LANDRIX_HAVE_POW_ROUTINE)
extern "C" double landrix_pow_routine(double x, double e);
__asm__(".symver landrix_pow_routine,__pow_finite@GLIBC_2.15");
#endif

namespace support {

inline double Power(double x, double e) {
#if defined(LANDRIX_HAVE_POW_ROUTINE)
  return landrix_pow_routine(x, e);
#else
  return std::pow(x, e);
#endif
}

}  // namespace support
