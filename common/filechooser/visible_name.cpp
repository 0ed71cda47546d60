/*
 * Detects and escapes ASCII control bytes (below 0x20, and DEL) in names so they can be shown.
 * Newline, tab and carriage return are shown by name, any other control as \xNN, and every other
 * byte unchanged.
 */
#include <cstdio>

#include "file_chooser.h"

namespace filechooser {

namespace {
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
}  // namespace

bool HasControlCharacter(const std::string& name) {
  for (const char c : name)
    if (IsControl(static_cast<unsigned char>(c))) return true;
  return false;
}

std::string VisibleName(const std::string& name) {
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
      // Byte 0x1B becomes \x1B in upper-case hex. Bytes of 0x80 and above are not controls here
      // and pass unchanged.
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    }
  }
  return out;
}

}  // namespace filechooser
