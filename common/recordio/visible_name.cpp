// Names shown on one line of a screen or a message, whatever characters they hold.
#include <cstdio>

#include "recordio.h"

namespace rio {

namespace {
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
}  // namespace

bool has_control_character(std::string_view name) {
  for (const char c : name)
    if (IsControl(static_cast<unsigned char>(c))) return true;
  return false;
}

std::string visible_name(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (!IsControl(u)) {
      out.push_back(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    }
  }
  return out;
}

}  // namespace rio
