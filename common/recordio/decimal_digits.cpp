#include "decimal_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rio::detail {
namespace {

// Whether a * 10^q lies exactly halfway between two integers (a > 0, finite). Writing
// a = m * 2^e, that holds when 2 * a * 10^q = m * 2^(e+1+q) * 5^q is an odd integer.
bool is_tie(double a, long q) {
  int ex = 0;
  const double f = std::frexp(a, &ex);
  const auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
  const long e = ex - 53L;
  const int tz = std::countr_zero(m);
  if (tz + e + 1 + q != 0) return false;
  if (q >= 0) return true;
  if (-q > 22) return false;  // 5^23 exceeds any 53-bit significand
  std::uint64_t p5 = 1;
  for (long k = 0; k < -q; ++k) p5 *= 5;
  return ((m >> tz) % p5) == 0;
}

// Adds one unit in the last digit of a digit string (a '.' is skipped). Returns true
// when the carry ran past the first digit, in which case a '1' has been put in front.
bool increment(std::string& s) {
  for (std::size_t k = s.size(); k-- > 0;) {
    if (s[k] == '.') continue;
    if (s[k] != '9') {
      ++s[k];
      return false;
    }
    s[k] = '0';
  }
  s.insert(s.begin(), '1');
  return true;
}

// std::to_chars into a stack buffer, or into heap storage for very long forms; the
// caller's view stays valid until the next call with the same Chars.
struct Chars {
  char local[128];
  std::string heap;
  std::string_view text;
};
template <class... Fmt>
void chars_into(Chars& c, double a, Fmt... fmt) {
  auto r = std::to_chars(c.local, c.local + sizeof c.local, a, fmt...);
  if (r.ec == std::errc()) {
    c.text = std::string_view(c.local, static_cast<std::size_t>(r.ptr - c.local));
    return;
  }
  c.heap.resize(2 * sizeof c.local);
  for (;;) {
    r = std::to_chars(c.heap.data(), c.heap.data() + c.heap.size(), a, fmt...);
    if (r.ec == std::errc()) {
      c.text = std::string_view(c.heap.data(), static_cast<std::size_t>(r.ptr - c.heap.data()));
      return;
    }
    c.heap.resize(c.heap.size() * 2);
  }
}

// Splits "D.DDDe+XX" into the digits (appended to s) and the exponent XX.
int split_scientific(std::string_view t, std::string& s) {
  const std::size_t epos = t.find('e');
  const char* b = t.data() + epos + 1;
  if (*b == '+') ++b;
  int x = 0;
  std::from_chars(b, t.data() + t.size(), x);
  s.clear();
  s.push_back(t[0]);
  if (epos > 1) s.append(t.substr(2, epos - 2));
  return x;
}

__extension__ typedef unsigned __int128 Wide;

constexpr auto kPowersOfFive = [] {
  std::array<std::uint64_t, 28> t{};
  t[0] = 1;
  for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 5;
  return t;
}();
constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 20> t{};
  t[0] = 1;
  for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10;
  return t;
}();

// floor(a * 10^q) and whether a * 10^q lies at or above halfway to the next integer,
// computed exactly in 128 bits: a = m * 2^e, so a * 10^q = m * 5^q * 2^(e+q). Covers
// 0 <= q <= 27 (5^27 < 2^63) with a result below 2^63; false elsewhere.
bool scaled_exactly(double a, int q, std::uint64_t& floor_part, bool& round_up) {
  if (q < 0 || q > 27) return false;
  if (a == 0.0) {
    floor_part = 0;
    round_up = false;
    return true;
  }
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const auto field = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;
  if (field != 0) {
    m |= std::uint64_t{1} << 52;
    e = field - 1075;
  }
  const Wide num = static_cast<Wide>(m) * kPowersOfFive[static_cast<std::size_t>(q)];
  const int shift = -(e + q);
  if (shift <= 0) {
    if (shift < -10 || (num >> (63 + shift)) != 0) return false;
    floor_part = static_cast<std::uint64_t>(num << -shift);
    round_up = false;
    return true;
  }
  if (shift >= 127) return false;
  const Wide whole = num >> shift;
  if ((whole >> 63) != 0) return false;
  floor_part = static_cast<std::uint64_t>(whole);
  round_up = ((num >> (shift - 1)) & 1) != 0;  // the first bit after the point: >= 1/2
  return true;
}

// n written as exactly `count` digits (leading zeros) at the end of s.
void append_digits(std::string& s, std::uint64_t n, int count) {
  const std::size_t start = s.size();
  s.resize(start + static_cast<std::size_t>(count));
  for (std::size_t k = s.size(); k-- > start;) {
    s[k] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
}

// The shortest round-trip digits S of a value x > 0: x ~ 0.S * 10^exponent.
struct Shortest {
  char digits[24];
  int n = 0;
  int exponent = 0;
};

void shortest_digits(double a, Shortest& out) {
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  const char* e = buf + 1;
  while (*e != 'e') ++e;
  out.digits[0] = buf[0];
  int n = 1;
  for (const char* q = buf + 2; q < e; ++q) out.digits[n++] = *q;
  out.n = n;
  const char* b = e + 1;
  const bool negative = *b++ == '-';
  int x = 0;
  for (; b < r.ptr; ++b) x = x * 10 + (*b - '0');
  out.exponent = (negative ? -x : x) + 1;
}

// S settles most roundings to p significant digits (counted from S's exponent). For
// p <= 15 the p-th digit's step exceeds an ulp and |x - S| is at most half an ulp, so:
// S of at most p digits is x rounded; S of p+2 or more digits rounds as x does, since a
// halfway point between x and S would be a shorter round-trip form than S. S of exactly
// p+1 digits may straddle a halfway point (or x is a tie): left undecided (false).
bool round_shortest(const Shortest& sh, int p, Significant& out) {
  if (p > 15 || sh.n == p + 1) return false;
  std::string& s = out.digits;
  int x = sh.exponent;
  if (sh.n <= p) {
    s.assign(sh.digits, static_cast<std::size_t>(sh.n));
    s.append(static_cast<std::size_t>(p - sh.n), '0');
  } else {
    s.assign(sh.digits, static_cast<std::size_t>(p));
    if (sh.digits[p] >= '5' && increment(s)) {
      s.pop_back();
      ++x;
    }
  }
  out.exponent = x;
  return true;
}

}  // namespace

int decimal_length(std::uint64_t n) {
  int count = 1;
  while (count < 20 && n >= kPowersOfTen[static_cast<std::size_t>(count)]) ++count;
  return count;
}

bool significant_integer(double a, int p, std::uint64_t& n, int& x) {
  if (p < 1 || p > 18) return false;
  const auto field = static_cast<int>(std::bit_cast<std::uint64_t>(a) >> 52);
  if (field == 0 || field > 2046) return false;  // zero, subnormal or not finite
  // 2^(be-1) <= a < 2^be; the estimate of the decimal exponent is corrected below.
  const int be = field - 1022;
  x = (((be - 1) * 1233) >> 12) + 1;
  const std::uint64_t low = kPowersOfTen[static_cast<std::size_t>(p - 1)];
  const std::uint64_t high = kPowersOfTen[static_cast<std::size_t>(p)];
  for (int tries = 0; tries < 3; ++tries) {
    std::uint64_t t = 0;
    bool up = false;
    if (!scaled_exactly(a, p - x, t, up)) return false;
    if (t >= high) {
      ++x;
      continue;
    }
    if (t < low) {
      --x;
      continue;
    }
    if (up) ++t;  // ties away from zero
    if (t == high) {
      t = low;
      ++x;
    }
    n = t;
    return true;
  }
  return false;
}

bool fixed_integer(double a, int d, std::uint64_t& n) {
  bool up = false;
  if (!scaled_exactly(a, d, n, up)) return false;
  if (up) ++n;
  return true;
}

// std::to_chars rounds an exact binary tie to even; the suite's files round it away
// from zero (0.125 in F4.2 is " 0.13"), so ties are detected and bumped by hand.
void significant_digits_by_precision(double a, int p, Significant& out) {
  a = std::fabs(a);
  std::string& s = out.digits;
  if (a == 0.0) {
    s.assign(static_cast<std::size_t>(p), '0');
    out.exponent = 0;
    return;
  }
  Chars c;
  chars_into(c, a, std::chars_format::scientific, p - 1);
  int x = split_scientific(c.text, s) + 1;
  if (is_tie(a, static_cast<long>(p) - x)) {
    // A tie has exactly p+1 significant digits, so this form is exact.
    chars_into(c, a, std::chars_format::scientific, p);
    x = split_scientific(c.text, s) + 1;
    s.pop_back();
    if (increment(s)) {
      s.pop_back();
      ++x;
    }
  }
  out.exponent = x;
}

namespace {
// Subnormals hold fewer than 15 significant digits: they take the exact route.
bool normal(double a) { return a >= std::numeric_limits<double>::min(); }
}  // namespace

void significant_digits(double a, int p, Significant& out) {
  a = std::fabs(a);
  std::uint64_t n = 0;
  if (significant_integer(a, p, n, out.exponent)) {
    out.digits.clear();
    append_digits(out.digits, n, p);
    return;
  }
  if (normal(a)) {
    Shortest sh;
    shortest_digits(a, sh);
    if (round_shortest(sh, p, out)) return;
  }
  significant_digits_by_precision(a, p, out);
}

void fixed_digits_by_precision(double a, int d, std::string& out) {
  a = std::fabs(a);
  Chars c;
  chars_into(c, a, std::chars_format::fixed, d);
  if (a != 0.0 && is_tie(a, d)) {
    chars_into(c, a, std::chars_format::fixed, d + 1);  // exact for a tie
    out.assign(c.text.substr(0, c.text.size() - (d == 0 ? 2 : 1)));
    increment(out);
    return;
  }
  out.assign(c.text);
}

void fixed_digits(double a, int d, std::string& out) {
  a = std::fabs(a);
  if (a == 0.0) {
    out.assign(d > 0 ? "0." : "0");
    out.append(static_cast<std::size_t>(d), '0');
    return;
  }
  if (std::uint64_t n = 0; fixed_integer(a, d, n)) {
    // At least one digit before the point.
    const int count = std::max(decimal_length(n), d + 1);
    out.clear();
    append_digits(out, n, count);
    if (d > 0) out.insert(out.size() - static_cast<std::size_t>(d), 1, '.');
    return;
  }
  fixed_digits_by_precision(a, d, out);
}

const char* non_finite_text(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

}  // namespace rio::detail
