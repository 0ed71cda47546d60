#include "uplift_pulses.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace landrix {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

u64 MulMod(u64 a, u64 b, u64 m) { return static_cast<u64>(static_cast<u128>(a) * b % m); }

// The inverse of a modulo m, for a and m coprime (m > 1).
u64 InverseMod(u64 a, u64 m) {
  __int128 r0 = m, r1 = a % m, t0 = 0, t1 = 1;
  while (r1 != 0) {
    const __int128 k = r0 / r1;
    const __int128 r2 = r0 - k * r1, t2 = t0 - k * t1;
    r0 = r1, r1 = r2, t0 = t1, t1 = t2;
  }
  return static_cast<u64>(t0 < 0 ? t0 + m : t0);
}

// Whether some n in [lo, hi], 0 <= lo, has fmod(n, q) == target (q > 0). fmod is exact,
// so that holds where n = target + k q for a whole k; with q = Q / 2^e in lowest terms
// (Q a whole number, odd when e > 0) that is n 2^e = target 2^e + k Q: target 2^e must be
// whole, and n is one residue modulo Q.
bool NonNegativeHit(long long lo, long long hi, double q, double target) {
  if (lo > hi || !(target >= 0.0) || !(target < q)) return false;
  // Past the range's top, the remainder is the counter itself.
  if (q > static_cast<double>(hi)) return target == std::floor(target) && target >= static_cast<double>(lo) && target <= static_cast<double>(hi);
  int e = 0;
  while (std::ldexp(q, e) != std::floor(std::ldexp(q, e))) ++e;   // ends: q is a dyadic fraction
  const double scaledTarget = std::ldexp(target, e);
  if (scaledTarget != std::floor(scaledTarget)) return false;
  const u64 Q = static_cast<u64>(std::ldexp(q, e)), s = static_cast<u64>(scaledTarget);   // s < Q <= 2^53
  if (Q == 1) return true;
  u64 twoE = 1 % Q;
  for (int k = 0; k < e; ++k) twoE = (twoE * 2) % Q;
  const u64 residue = e == 0 ? s : MulMod(s, InverseMod(twoE, Q), Q);
  const u64 offset = (residue + Q - static_cast<u64>(lo) % Q) % Q;
  return static_cast<u128>(static_cast<u64>(lo)) + offset <= static_cast<u128>(static_cast<u64>(hi));
}

}  // namespace

bool UpliftPulseAt(std::int32_t counter, double period, double phase) {
  return std::fmod(static_cast<double>(counter), period) + phase == 0.0;
}

bool UpliftPulsesBetween(long long first, long long last, double period, double phase) {
  const double q = std::fabs(period);
  if (first > last || std::isnan(q) || std::isnan(phase) || std::isinf(phase)) return false;
  // A sum of finite doubles is 0 only where they are opposites: a counter n >= 0 needs
  // fmod(n, q) = -phase, a counter n < 0 (whose remainder is -fmod(-n, q)) fmod(-n, q) = phase.
  const bool negative = first < 0 && NonNegativeHit(std::max(-last, 1LL), -first, q, phase);
  return negative || NonNegativeHit(std::max(first, 0LL), last, q, -phase);
}

}  // namespace landrix
