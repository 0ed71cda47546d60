#include "decimal_digits.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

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

}  // namespace

// std::to_chars rounds an exact binary tie to even; the suite's files round it away
// from zero (0.125 in F4.2 is " 0.13"), so ties are detected and bumped by hand.
void significant_digits(double a, int p, Significant& out) {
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

void fixed_digits(double a, int d, std::string& out) {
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

const char* non_finite_text(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

}  // namespace rio::detail
