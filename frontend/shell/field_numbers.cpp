// Numbers in text fields, read and written through the shared record I/O.
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "dialog_toolkit.h"
#include "dialog_widgets.h"
#include "recordio.h"

namespace shell {

namespace {

// The readers take the first 12 (integers) or 32 (reals) characters of a field.
constexpr std::size_t kIntWidth = 12;
constexpr std::size_t kRealWidth = 32;

// The edit text up to its last non-blank; nullopt when the field does not exist.
std::optional<std::string_view> TrimmedText(int dialog, int field) {
  const TextFieldRecord* f = FieldOf(dialog, field);
  if (f == nullptr) return std::nullopt;
  const std::string_view all = View(f->edit);
  return all.substr(0, static_cast<std::size_t>(TextLength(all)));
}

// The first `width` characters of a text up to their last non-blank.
std::string_view Leading(std::string_view text, std::size_t width) {
  const std::string_view head = text.substr(0, width);
  return head.substr(0, static_cast<std::size_t>(TextLength(head)));
}

std::optional<double> ReadReal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::optional<double> value = rio::parse_F_field(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<int> ReadInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::optional<long long> value = rio::parse_I_field(text);
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*value);
}

// Shortest decimal digits of a value: |v| = 0.d1d2... * 10^exponent, as to_chars gives them.
struct Digits {
  std::string digits;
  int exponent = 0;
};
template <typename T>
Digits ShortestDigits(T v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t e = s.find('e');
  Digits d;
  for (char c : s.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  int x = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), x);
  d.exponent = x + 1;
  return d;
}

// The digits laid out without an exponent ("0.0004", "2500.0", "3100010.37").
std::string FixedForm(const Digits& d) {
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent <= 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent), '0') + d.digits;
  if (d.exponent >= n) return d.digits + std::string(static_cast<std::size_t>(d.exponent - n), '0') + ".0";
  const auto at = static_cast<std::size_t>(d.exponent);
  return d.digits.substr(0, at) + "." + d.digits.substr(at);
}

// The digits with an exponent of at least two digits ("1E-05", "3.1E+06").
std::string ExponentForm(const Digits& d) {
  std::string s = d.digits.substr(0, 1);
  if (d.digits.size() > 1) s += "." + d.digits.substr(1);
  const int x = d.exponent - 1;
  const std::string e = std::to_string(std::abs(x));
  return s + "E" + (x < 0 ? "-" : "+") + (e.size() < 2 ? "0" : "") + e;
}

}  // namespace

double GetFieldReal(int dialog, int field, bool& error) {
  error = true;
  const std::optional<std::string_view> text = TrimmedText(dialog, field);
  if (!text) return 0.0;
  const std::optional<double> value = ReadReal(Leading(*text, kRealWidth));
  if (!value) return 0.0;
  error = false;
  return *value;
}

int GetFieldInt(int dialog, int field) {
  const std::optional<std::string_view> text = TrimmedText(dialog, field);
  if (!text) return 0;
  const std::string_view head = Leading(*text, kIntWidth);
  if (head.empty()) return -1;
  return ReadInt(head).value_or(0);
}

bool FieldHoldsReal(int dialog, int field) {
  const std::optional<std::string_view> text = TrimmedText(dialog, field);
  return text && text->size() <= kRealWidth && ReadReal(*text);
}

bool FieldHoldsInt(int dialog, int field) {
  const std::optional<std::string_view> text = TrimmedText(dialog, field);
  return text && text->size() <= kIntWidth && ReadInt(*text);
}

std::string RealFieldText(double value) {
  if (!std::isfinite(value)) return rio::free_real64_exact(value);
  Digits d = ShortestDigits(value);
  // A widened single (its exact text longer than any single needs) shows the single's digits.
  const auto single = static_cast<float>(value);
  if (d.digits.size() > 9 && std::isfinite(single) && double(single) == value) d = ShortestDigits(single);
  const std::string sign = std::signbit(value) ? "-" : "";
  const std::string fixed = sign + FixedForm(d), exponent = sign + ExponentForm(d);
  if (d.exponent >= -3 && fixed.size() <= kNumberFieldCharacters) return fixed;
  return exponent.size() < fixed.size() ? exponent : fixed;
}

void SetFieldReal(int dialog, int field, double value) { SetFieldText(dialog, field, RealFieldText(value)); }

void SetFieldInt(int dialog, int field, int value) {
  SetFieldText(dialog, field, rio::trim_left(rio::I(value, 12)));
}

}  // namespace shell
