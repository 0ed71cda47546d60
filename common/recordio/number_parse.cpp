// Numbers from text: the tokens of list-directed input and the fixed input fields.
#include "number_parse.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "recordio.h"

namespace rio {
namespace detail {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// ASCII-only lowering that ignores the locale, so 'E' and 'D' match the same way wherever the
// program runs.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A real token rewritten in the form std::from_chars takes: "[-]digits[.digits]e<exp>".
struct RealText {
  // Holds the rewritten text when it fits; heap takes it when it does not, and text points into
  // whichever was used, so a RealText must stay where it is while text is read.
  std::array<char, 96> local;
  std::string heap;
  std::string_view text;
  bool negative = false;
  bool zero = true;   // every mantissa digit is 0
  long magnitude = 0; // decimal exponent of the leading nonzero digit, ignoring the exponent part
  long exponent = 0;
};

const char* skip_digits(const char* p, const char* end) {
  while (p < end && is_digit(*p)) ++p;
  return p;
}

}  // namespace

// A mantissa of at most 19 digits below 2^53, times or over an exact power of ten up to
// 10^22, is one correctly rounded operation on exact operands: the value from_chars
// gives for the same text.
std::size_t parse_simple_real(std::string_view t, int implied_decimals, double& out) {
  const char* const begin = t.data();
  const char* const end = begin + t.size();
  const char* p = begin;
  bool negative = false;
  // The sign counts among the characters taken, so "-2.5" returns 4.
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::uint64_t m = 0;  // wraps past 19 digits, which then go the general way
  const char* const int_begin = p;
  for (; p < end && is_digit(*p); ++p) m = m * 10 + static_cast<std::uint64_t>(*p - '0');
  long digits = p - int_begin;
  long frac_digits = 0;
  const bool point = p < end && *p == '.';
  if (point) {
    const char* const frac_begin = ++p;
    for (; p < end && is_digit(*p); ++p) m = m * 10 + static_cast<std::uint64_t>(*p - '0');
    frac_digits = p - frac_begin;
    digits += frac_digits;
  }
  // At most 19 digits keeps m below 10^19, under 2^64, so m has not wrapped by the time it is
  // checked.
  if (digits == 0 || digits > 19) return 0;
  long exp = 0;
  // A character that is neither a letter E/D nor a sign ends the number without an exponent; the
  // caller decides whether that character may end an item.
  if (p < end) {
    const char c = lower(*p);
    if (c == 'e' || c == 'd' || c == '+' || c == '-') {
      if (c == 'e' || c == 'd') ++p;
      bool eneg = false;
      if (p < end && (*p == '+' || *p == '-')) eneg = *p++ == '-';
      const char* const exp_begin = p;
      p = skip_digits(p, end);
      // "1e", "1e+" and exponents of more than six digits are left to the general route.
      if (p == exp_begin || p - exp_begin > 6) return 0;
      for (const char* q = exp_begin; q < p; ++q) exp = exp * 10 + (*q - '0');
      if (eneg) exp = -exp;
    }
  }
  // Folds the point into the exponent: "12.5e1" gives m=125 and exp=1-1=0, so 125; without a
  // point, "125" with two implied decimals gives exp=-2, so 1.25.
  exp -= frac_digits;
  if (!point) exp -= implied_decimals;
  static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  double v = 0.0;
  // A zero mantissa is exact whatever its exponent, so "0e99" is taken here as 0.
  if (m != 0) {
    if (m > (std::uint64_t{1} << 53) || exp < -22 || exp > 22) return 0;
    v = static_cast<double>(m);
    v = exp < 0 ? v / kTens[-exp] : v * kTens[exp];
  }
  // A negative zero mantissa gives -0.0.
  out = negative ? -v : v;
  return static_cast<std::size_t>(p - begin);
}

namespace {

// Checks the grammar and rewrites the token for from_chars, also recording the sign, whether the
// mantissa is all zeros and the decimal scale the out-of-range case needs. False means the token
// is no number in this grammar.
bool normalize(std::string_view t, int implied_decimals, RealText& r) {
  std::size_t k = 0;
  if (k < t.size() && (t[k] == '+' || t[k] == '-')) r.negative = t[k++] == '-';
  const std::size_t mant_begin = k;
  std::size_t int_digits = 0, frac_digits = 0;
  bool point = false;
  long lead = 0;  // position of the first nonzero digit
  bool seen_nonzero = false;
  for (; k < t.size(); ++k) {
    const char c = t[k];
    if (is_digit(c)) {
      if (point) ++frac_digits; else ++int_digits;
      if (c != '0' && !seen_nonzero) {
        seen_nonzero = true;
        lead = point ? 1 - static_cast<long>(frac_digits) : static_cast<long>(int_digits);
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (int_digits + frac_digits == 0) return false;
  const std::string_view mant = t.substr(mant_begin, k - mant_begin);
  // Turns the count of integer digits up to the first nonzero into the number of integer digits
  // from it on: "0123.4" gives 3 and ".05" gives 1-2=-1, so the mantissa lies below 10^magnitude.
  if (seen_nonzero && lead > 0) lead = static_cast<long>(int_digits) - lead + 1;
  long exp = 0;
  if (k < t.size()) {
    const char c = lower(t[k]);
    if (c == 'e' || c == 'd') {
      ++k;
    } else if (c != '+' && c != '-') {
      // Anything after the mantissa other than E, D or a sign makes the whole token no number.
      return false;
    }
    bool eneg = false;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) eneg = t[k++] == '-';
    if (k == t.size()) return false;
    for (; k < t.size(); ++k) {
      if (!is_digit(t[k])) return false;
      // Digits past a million stop adding, so a long exponent cannot overflow; such a value is
      // beyond any double or float, so from_chars reports it out of range either way.
      if (exp < 1000000) exp = exp * 10 + (t[k] - '0');
    }
    if (eneg) exp = -exp;
  }
  // Fraction digits are not subtracted here, as the rewritten mantissa keeps its point.
  if (!point) exp -= implied_decimals;
  r.zero = !seen_nonzero;
  r.magnitude = lead;
  r.exponent = exp;

  char ebuf[24];
  const auto er = std::to_chars(ebuf, ebuf + sizeof ebuf, exp);
  const std::size_t elen = static_cast<std::size_t>(er.ptr - ebuf);
  // Sign, mantissa, 'e' and exponent.
  const std::size_t need = 1 + mant.size() + 1 + elen;
  char* out = r.local.data();
  if (need > r.local.size()) {
    r.heap.resize(need);
    out = r.heap.data();
  }
  char* p = out;
  if (r.negative) *p++ = '-';
  for (char c : mant) *p++ = c;
  *p++ = 'e';
  for (std::size_t n = 0; n < elen; ++n) *p++ = ebuf[n];
  r.text = std::string_view(out, static_cast<std::size_t>(p - out));
  return true;
}

template <class Real>
std::optional<Real> special_value(std::string_view t) {
  bool neg = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    neg = t[0] == '-';
    t.remove_prefix(1);
  }
  // A signed NaN reads as the same quiet NaN; only infinity keeps its sign.
  if (same_ignoring_case(t, "nan")) return std::numeric_limits<Real>::quiet_NaN();
  if (same_ignoring_case(t, "inf") || same_ignoring_case(t, "infinity"))
    return neg ? -std::numeric_limits<Real>::infinity() : std::numeric_limits<Real>::infinity();
  return std::nullopt;
}

template <class Real>
std::optional<Real> parse_real(std::string_view tok, int implied_decimals) {
  // Only double takes the shortcut: its result is rounded for double, and rounding that again to
  // float could differ from reading the text as a float.
  if constexpr (std::is_same_v<Real, double>) {
    double v = 0;
    const std::size_t n = parse_simple_real(tok, implied_decimals, v);
    if (n != 0 && n == tok.size()) return v;
  }
  RealText r;
  if (!normalize(tok, implied_decimals, r)) return special_value<Real>(tok);
  Real v{};
  const auto res = std::from_chars(r.text.data(), r.text.data() + r.text.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    // Too small for the type reads as zero; too large is an error.
    if (r.magnitude + r.exponent <= 0) return r.negative ? -Real(0) : Real(0);
    return std::nullopt;
  }
  // from_chars must take every rewritten character, or the token is refused.
  if (res.ec != std::errc() || res.ptr != r.text.data() + r.text.size()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<double> parse_real_double(std::string_view tok, int implied_decimals) {
  return parse_real<double>(tok, implied_decimals);
}
std::optional<float> parse_real_float(std::string_view tok) { return parse_real<float>(tok, 0); }

}  // namespace detail

std::optional<long long> parse_int_token(std::string_view tok) {
  bool neg = false;
  if (!tok.empty() && (tok[0] == '+' || tok[0] == '-')) {
    neg = tok[0] == '-';
    tok.remove_prefix(1);
  }
  // A second sign ("+-5", "--5") is refused here.
  if (tok.empty() || tok[0] == '-' || tok[0] == '+') return std::nullopt;
  unsigned long long mag = 0;
  const auto r = std::from_chars(tok.data(), tok.data() + tok.size(), mag);
  if (r.ec != std::errc() || r.ptr != tok.data() + tok.size()) return std::nullopt;
  const unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
  // Negative values may reach one past the positive maximum: "-9223372036854775808" gives the
  // smallest long long, while the same digits unsigned are refused.
  if (mag > limit + (neg ? 1 : 0)) return std::nullopt;
  if (neg) return mag == limit + 1 ? std::numeric_limits<long long>::min() : -static_cast<long long>(mag);
  return static_cast<long long>(mag);
}

std::optional<double> parse_real_token(std::string_view tok) { return detail::parse_real_double(tok); }

std::optional<bool> parse_logical_token(std::string_view tok) {
  // Only the first letter after an optional point decides: ".TRUE.", "t" and "Fred" all read; ""
  // and "." do not.
  if (!tok.empty() && tok[0] == '.') tok.remove_prefix(1);
  if (tok.empty()) return std::nullopt;
  if (tok[0] == 'T' || tok[0] == 't') return true;
  if (tok[0] == 'F' || tok[0] == 'f') return false;
  return std::nullopt;
}

namespace {
// The field with its blanks removed (blanks in an input field are ignored).
std::string_view without_blanks(std::string_view field, std::array<char, 96>& local, std::string& heap) {
  // The returned view points into local or heap, so both must outlive it.
  char* out = local.data();
  if (field.size() > local.size()) {
    heap.resize(field.size());
    out = heap.data();
  }
  std::size_t n = 0;
  for (char c : field)
    if (c != ' ' && c != '\t' && c != '\r') out[n++] = c;
  return {out, n};
}
}  // namespace

std::optional<long long> parse_I_field(std::string_view field) {
  std::array<char, 96> local;
  std::string heap;
  const std::string_view t = without_blanks(field, local, heap);
  // An all-blank integer field reads as zero.
  if (t.empty()) return 0;
  return parse_int_token(t);
}

std::optional<double> parse_F_field(std::string_view field, int d) {
  std::array<char, 96> local;
  std::string heap;
  const std::string_view t = without_blanks(field, local, heap);
  // An all-blank real field reads as zero; otherwise d implied decimals apply only where the field
  // has no point, so " 12 5" with d=2 gives 1.25.
  if (t.empty()) return 0.0;
  return detail::parse_real_double(t, d);
}

}  // namespace rio
