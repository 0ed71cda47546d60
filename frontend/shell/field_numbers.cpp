// Numbers in text fields, read and written through the shared record I/O.
#include <algorithm>
#include <cmath>
#include <limits>

#include "dialog_toolkit.h"
#include "dialog_widgets.h"
#include "recordio.h"

namespace shell {

namespace {
// The first `width` characters of the edit text up to their last non-blank; nullopt when
// the field does not exist.
std::optional<std::string_view> LeadingText(int dialog, int field, std::size_t width) {
  const TextFieldRecord* f = FieldOf(dialog, field);
  if (f == nullptr) return std::nullopt;
  const std::string_view head = View(f->edit).substr(0, width);
  return head.substr(0, static_cast<std::size_t>(TextLength(head)));
}
}  // namespace

double GetFieldReal(int dialog, int field, bool& error) {
  error = true;
  const std::optional<std::string_view> text = LeadingText(dialog, field, 32);
  if (!text || text->empty()) return 0.0;
  const std::optional<double> value = rio::parse_F_field(*text);
  if (!value || !std::isfinite(*value)) return 0.0;
  error = false;
  return *value;
}

int GetFieldInt(int dialog, int field) {
  const std::optional<std::string_view> text = LeadingText(dialog, field, 12);
  if (!text) return 0;
  if (text->empty()) return -1;
  const std::optional<long long> value = rio::parse_I_field(*text);
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(*value);
}

void SetFieldReal(int dialog, int field, double value, int digits) {
  digits = std::clamp(digits, -9, 9);
  const std::string text = digits >= 0 ? rio::F(value, 30, digits) : rio::E(value, 30, -digits);
  SetFieldText(dialog, field, rio::trim_left(text));
}

void SetFieldInt(int dialog, int field, int value) {
  SetFieldText(dialog, field, rio::trim_left(rio::I(value, 12)));
}

}  // namespace shell
