// Fixed-width output fields: Iw, Iw.m, Fw.d, Ew.d, 1PEw.d, Aw, nX.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "decimal_digits.h"
#include "recordio.h"

namespace rio {
namespace {

void put_stars(std::string& out, int w) {
  if (w > 0) out.append(static_cast<std::size_t>(w), '*');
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
  out.append(static_cast<std::size_t>(w) - n, ' ');
  out.append(a);
  out.append(b);
  out.append(c);
}

bool put_non_finite(std::string& out, double v, int w) {
  if (std::isfinite(v)) return false;
  std::string_view t = detail::non_finite_text(v);
  if (std::isinf(v) && t.size() > static_cast<std::size_t>(w)) t = v < 0 ? "-Inf" : "Inf";
  put_right(out, w, t);
  return true;
}

bool all_zero(std::string_view digits) {
  return digits.find_first_not_of("0.") == std::string_view::npos;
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
  std::string t;
  detail::fixed_digits(v, d, t);
  if (d == 0) t.push_back('.');
  const bool neg = std::signbit(v) && !all_zero(t);
  std::string_view body = t;
  // The zero before the point goes first when there is no room for it.
  if (body.size() + (neg ? 1 : 0) > static_cast<std::size_t>(w) && d > 0 && body[0] == '0')
    body.remove_prefix(1);
  put_right(out, w, neg ? "-" : "", body);
}

void put_E(std::string& out, double v, int w, int d) {
  if (w <= 0) return;
  if (put_non_finite(out, v, w)) return;
  if (d <= 0) {
    put_stars(out, w);
    return;
  }
  detail::Significant sig;
  detail::significant_digits(v, d, sig);
  char eb[8];
  const std::string_view ex = exponent_text(sig.exponent, eb);
  if (ex.empty()) {
    put_stars(out, w);
    return;
  }
  const bool neg = std::signbit(v) && !all_zero(sig.digits);
  const std::size_t n = (neg ? 1 : 0) + 1 + sig.digits.size() + ex.size();
  const std::string_view lead = n + 1 <= static_cast<std::size_t>(w) ? (neg ? "-0." : "0.") : (neg ? "-." : ".");
  put_right(out, w, lead, sig.digits, ex);
}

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
