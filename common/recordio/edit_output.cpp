// Fixed-width output fields: Iw, Iw.m, Fw.d, Ew.d, 1PEw.d, Aw, nX.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "decimal_digits.h"
#include "recordio.h"

namespace rio {
namespace {

constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 19> t{};
  t[0] = 1;
  for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10;
  return t;
}();

void put_stars(std::string& out, int w) {
  if (w > 0) out.append(static_cast<std::size_t>(w), '*');
}

// w blank columns added at the end of out; returns where they start. The fields are
// composed in place: one resize instead of an append per piece.
char* blank_field(std::string& out, int w) {
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(w), ' ');
  return out.data() + start;
}

char* put_text(char* p, std::string_view s) {
  for (char c : s) *p++ = c;
  return p;
}

// Right-aligns the pieces in w columns, or writes w asterisks when they do not fit.
void put_right(std::string& out, int w, std::string_view a, std::string_view b = {},
               std::string_view c = {}) {
  const std::size_t n = a.size() + b.size() + c.size();
  if (w <= 0) return;
  if (n > static_cast<std::size_t>(w)) {
    put_stars(out, w);
    return;
  }
  char* p = blank_field(out, w) + (static_cast<std::size_t>(w) - n);
  put_text(put_text(put_text(p, a), b), c);
}

// Kept out of line: the fields are written by the million and these almost never.
[[gnu::noinline]] bool put_non_finite_text(std::string& out, double v, int w) {
  std::string_view t = detail::non_finite_text(v);
  if (std::isinf(v) && t.size() > static_cast<std::size_t>(w)) t = v < 0 ? "-Inf" : "Inf";
  put_right(out, w, t);
  return true;
}

inline bool put_non_finite(std::string& out, double v, int w) {
  if (std::isfinite(v)) [[likely]] return false;
  return put_non_finite_text(out, v, w);
}

// n as exactly `count` digits (leading zeros) at p; returns the end.
// Two digits per division: the divisions form one dependent chain.
char* put_digits(char* p, std::uint64_t n, int count) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* const end = p + count;
  char* q = end;
  while (q - p >= 2) {
    const auto r = static_cast<std::size_t>(n % 100) * 2;
    n /= 100;
    *--q = kPairs[r + 1];
    *--q = kPairs[r];
  }
  if (q > p) *--q = static_cast<char>('0' + n % 10);
  return end;
}

bool all_zero(std::string_view digits) {
  for (char c : digits)
    if (c != '0' && c != '.') return false;
  return true;
}

// The exponent part of an E field: "E+dd", or "+ddd" taking the place of the letter;
// empty when the exponent has more than three digits.
std::string_view exponent_text(int x, char (&buf)[8]) {
  const int ax = std::abs(x);
  if (ax > 999) return {};
  char* p = buf;
  if (ax <= 99) *p++ = 'E';
  *p++ = x < 0 ? '-' : '+';
  if (ax > 99) *p++ = static_cast<char>('0' + ax / 100);
  *p++ = static_cast<char>('0' + ax / 10 % 10);
  *p++ = static_cast<char>('0' + ax % 10);
  return {buf, static_cast<std::size_t>(p - buf)};
}

// "0.ddddE+xx" right-aligned in w columns; the zero goes first when there is no room.
void lay_out_E(std::string& out, int w, bool neg, std::string_view digits, int x) {
  char eb[8];
  const std::string_view ex = exponent_text(x, eb);
  const std::size_t n = (neg ? 1 : 0) + 1 + digits.size() + ex.size();
  const auto uw = static_cast<std::size_t>(w);
  if (ex.empty() || n > uw) {
    put_stars(out, w);
    return;
  }
  const bool lead_zero = n + 1 <= uw;
  char* p = blank_field(out, w) + (uw - n - (lead_zero ? 1 : 0));
  if (neg) *p++ = '-';
  if (lead_zero) *p++ = '0';
  *p++ = '.';
  put_text(put_text(p, digits), ex);
}

// The same with a three-digit exponent keeping its letter: the field of Ew.d and the letter
// before the exponent's sign, one column beyond it, unless the field is asterisks. Kept out
// of line and reached only for such exponents, so that an ordinary value costs what it does
// in Ew.d.
[[gnu::noinline]] void lay_out_E_keeping_letter(std::string& out, int w, bool neg, std::string_view digits, int x) {
  const std::size_t start = out.size();
  lay_out_E(out, w, neg, digits, x);
  if (out[start] != '*') out.insert(out.size() - 4, 1, 'E');
}

template <bool KeepLetter>
void put_E_field(std::string& out, double v, int w, int d) {
  if (w <= 0) return;
  if (put_non_finite(out, v, w)) return;
  if (d <= 0) {
    put_stars(out, w);
    return;
  }
  // The exponent decides which layout, once the digits are known.
  const auto lay_out = [&](bool neg, std::string_view digits, int x) {
    if (KeepLetter && (x > 99 || x < -99)) [[unlikely]]
      return lay_out_E_keeping_letter(out, w, neg, digits, x);
    lay_out_E(out, w, neg, digits, x);
  };
  std::uint64_t n = 0;
  int x = 0;
  if (d <= 18 && (v == 0.0 || detail::significant_integer(std::fabs(v), d, n, x))) {
    // The common case: digits from the rounded integer, no digit string built.
    char digits[18];
    put_digits(digits, n, d);
    lay_out(std::signbit(v) && v != 0.0, {digits, static_cast<std::size_t>(d)}, x);
    return;
  }
  detail::Significant sig;
  detail::significant_digits(v, d, sig);
  lay_out(std::signbit(v) && !all_zero(sig.digits), sig.digits, sig.exponent);
}

}  // namespace

void put_I(std::string& out, long long v, int w) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  put_right(out, w, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

void put_I0(std::string& out, long long v, int w, int m) {
  if (w <= 0) return;
  if (v == 0 && m == 0) {  // Iw.0 writes a zero as blanks
    out.append(static_cast<std::size_t>(w), ' ');
    return;
  }
  char buf[24];
  const unsigned long long mag = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : v;
  auto r = std::to_chars(buf, buf + sizeof buf, mag);
  const std::string_view digits(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t nd = std::max(digits.size(), static_cast<std::size_t>(std::max(m, 0)));
  const std::size_t n = nd + (v < 0 ? 1 : 0);
  if (n > static_cast<std::size_t>(w)) {
    put_stars(out, w);
    return;
  }
  out.append(static_cast<std::size_t>(w) - n, ' ');
  if (v < 0) out.push_back('-');
  out.append(nd - digits.size(), '0');
  out.append(digits);
}

void put_F(std::string& out, double v, int w, int d) {
  if (w <= 0) return;
  if (put_non_finite(out, v, w)) return;
  if (d < 0) d = 0;
  if (std::uint64_t n = 0; d <= 18 && detail::fixed_integer(std::fabs(v), d, n)) {
    // The common case, laid out from the rounded integer without a digit string.
    const int count = std::max(detail::decimal_length(n), d + 1);  // a digit before the point
    const bool neg = std::signbit(v) && n != 0;
    const auto uw = static_cast<std::size_t>(w);
    std::size_t len = static_cast<std::size_t>(count) + 1 + (neg ? 1 : 0);
    // The zero before the point goes first when there is no room for it.
    const int before = count - d;
    const bool drop_zero = len > uw && d > 0 && count == d + 1 && n < kPowersOfTen[static_cast<std::size_t>(d)];
    if (drop_zero) --len;
    if (len > uw) {
      put_stars(out, w);
      return;
    }
    char* p = blank_field(out, w) + (uw - len);
    if (neg) *p++ = '-';
    const std::uint64_t scale = kPowersOfTen[static_cast<std::size_t>(d)];
    if (!drop_zero) p = put_digits(p, n / scale, before);
    *p++ = '.';
    put_digits(p, n % scale, d);
    return;
  }
  std::string t;
  detail::fixed_digits(v, d, t);
  if (d == 0) t.push_back('.');
  const bool neg = std::signbit(v) && !all_zero(t);
  std::string_view body = t;
  // The zero before the point goes first when there is no room for it.
  if (body.size() + (neg ? 1 : 0) > static_cast<std::size_t>(w) && d > 0 && body[0] == '0')
    body.remove_prefix(1);
  put_right(out, w, neg ? std::string_view("-", 1) : std::string_view(), body);
}

void put_E(std::string& out, double v, int w, int d) { put_E_field<false>(out, v, w, d); }

void put_E_lettered(std::string& out, double v, int w, int d) { put_E_field<true>(out, v, w, d); }

void put_ES(std::string& out, double v, int w, int d) {
  if (w <= 0) return;
  if (put_non_finite(out, v, w)) return;
  if (d < 0) d = 0;
  detail::Significant sig;
  detail::significant_digits(v, d + 1, sig);
  char eb[8];
  const std::string_view ex = exponent_text(v == 0.0 ? 0 : sig.exponent - 1, eb);
  if (ex.empty()) {
    put_stars(out, w);
    return;
  }
  const bool neg = std::signbit(v) && !all_zero(sig.digits);
  std::string t;
  t.clear();
  if (neg) t.push_back('-');
  t.push_back(sig.digits[0]);
  t.push_back('.');
  t.append(sig.digits, 1);
  put_right(out, w, t, ex);
}

void put_A(std::string& out, std::string_view s, int w) {
  if (w <= 0) return;
  const auto uw = static_cast<std::size_t>(w);
  if (s.size() >= uw) {
    out.append(s.substr(0, uw));
  } else {
    out.append(uw - s.size(), ' ');
    out.append(s);
  }
}

void put_X(std::string& out, int n) {
  if (n > 0) out.append(static_cast<std::size_t>(n), ' ');
}

std::string I(long long v, int w) {
  std::string s;
  put_I(s, v, w);
  return s;
}
std::string I0(long long v, int w, int m) {
  std::string s;
  put_I0(s, v, w, m);
  return s;
}
std::string F(double v, int w, int d) {
  std::string s;
  put_F(s, v, w, d);
  return s;
}
std::string E(double v, int w, int d) {
  std::string s;
  put_E(s, v, w, d);
  return s;
}
std::string A(std::string_view s, int w) {
  std::string r;
  put_A(r, s, w);
  return r;
}

}  // namespace rio
