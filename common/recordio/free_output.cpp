// Free-form (list-directed) output: single values and records.
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "decimal_digits.h"
#include "recordio.h"

namespace rio {
namespace {

// p significant digits: fixed-point when 0.1 <= |x| < 10^p after rounding, else
// d.ddd...E+xx (two exponent digits at least).
std::string free_real(double v, int p) {
  // significant_digits needs a finite value, so NaN and infinities take their text here.
  if (!std::isfinite(v)) return detail::non_finite_text(v);
  detail::Significant sig;
  detail::significant_digits(v, p, sig);
  std::string r;
  // A negative zero fails v != 0.0 and prints without its sign, as zero does.
  if (std::signbit(v) && v != 0.0) r.push_back('-');
  const std::string_view d = sig.digits;
  const int x = sig.exponent;
  // Zero comes back as p zeros with exponent 0, so p = 7 gives 0.000000.
  if (v == 0.0) {
    r.append("0.");
    r.append(d.substr(1));
  } else if (x >= 0 && x <= p) {
    if (x == 0) r.push_back('0');
    r.append(d.substr(0, static_cast<std::size_t>(x)));
    r.push_back('.');
    r.append(d.substr(static_cast<std::size_t>(x)));
  } else {
    r.push_back(d[0]);
    r.push_back('.');
    r.append(d.substr(1));
    const int e = x - 1;
    r.push_back('E');
    r.push_back(e < 0 ? '-' : '+');
    if (std::abs(e) < 10) r.push_back('0');
    char buf[8];
    auto res = std::to_chars(buf, buf + sizeof buf, std::abs(e));
    r.append(buf, res.ptr);
  }
  return r;
}

}  // namespace

std::string free_int(long long v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string free_real32(float v) { return free_real(v, 7); }
std::string free_real64(double v) { return free_real(v, 15); }

std::string free_real64_exact(double v) {
  if (!std::isfinite(v)) return detail::non_finite_text(v);
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, r.ptr);
  const std::size_t e = s.find('e');
  if (e != std::string::npos) {
    s[e] = 'E';
  } else if (s.find('.') == std::string::npos) {
    s.append(".0");  // so that it reads back as a real
  }
  return s;
}

std::string free_logical(bool v) { return v ? "T" : "F"; }

// A number is set off by a blank from whatever came before it in the record.
void FreeRecord::before_number() {
  if (last_ != Last::None) line_.push_back(' ');
  last_ = Last::Number;
}

// Text follows text directly but gets a blank after a number.
FreeRecord& FreeRecord::text(std::string_view s) {
  if (last_ == Last::Number) line_.push_back(' ');
  line_.append(s);
  last_ = Last::Text;
  return *this;
}

FreeRecord& FreeRecord::number(std::string_view formatted) {
  before_number();
  line_.append(formatted);
  return *this;
}

FreeRecord& FreeRecord::i(long long v) { return number(free_int(v)); }
FreeRecord& FreeRecord::r(float v) { return number(free_real32(v)); }
FreeRecord& FreeRecord::d(double v) { return number(free_real64(v)); }
FreeRecord& FreeRecord::d_exact(double v) { return number(free_real64_exact(v)); }
FreeRecord& FreeRecord::logical(bool v) { return number(free_logical(v)); }

}  // namespace rio
