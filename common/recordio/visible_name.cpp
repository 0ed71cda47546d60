// Names shown on one line of a screen or a message, whatever characters they hold.
#include <algorithm>
#include <cstdio>

#include "control_characters.h"
#include "recordio.h"

namespace rio {

namespace {

bool Continuation(std::string_view s, std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
  if (i >= s.size()) return false;
  const auto c = static_cast<unsigned char>(s[i]);
  return c >= low && c <= high;
}

// The length of the well-formed UTF-8 sequence of two or more bytes at s[i]; 0 where none
// starts there (then the byte stands alone, as Latin-1).
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c >= 0xC2 && c <= 0xDF) return Continuation(s, i + 1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    const unsigned char low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
    return Continuation(s, i + 1, low, high) && Continuation(s, i + 2) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const unsigned char low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
    return Continuation(s, i + 1, low, high) && Continuation(s, i + 2) && Continuation(s, i + 3) ? 4 : 0;
  }
  return 0;
}

// One character of a name: its bytes, and whether it is a control character. C0, DEL and
// the C1 controls U+0080 to U+009F, in UTF-8 (C2 80 to C2 9F) or as one Latin-1 byte.
struct Character {
  std::size_t length;
  bool control;
};

Character At(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (const std::size_t n = SequenceLength(s, i); n > 0)
    return {n, c == 0xC2 && static_cast<unsigned char>(s[i + 1]) <= 0x9F};
  return {1, c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)};
}

}  // namespace

std::size_t character_length(std::string_view s, std::size_t i) { return std::max<std::size_t>(SequenceLength(s, i), 1); }

bool has_control_character(std::string_view name) {
  for (std::size_t i = 0; i < name.size();) {
    const Character ch = At(name, i);
    if (ch.control) return true;
    i += ch.length;
  }
  return false;
}

std::string visible_name(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    const Character ch = At(name, i);
    if (!ch.control) {
      out.append(name.substr(i, ch.length));
    } else if (name[i] == '\n') {
      out += "\\n";
    } else if (name[i] == '\t') {
      out += "\\t";
    } else if (name[i] == '\r') {
      out += "\\r";
    } else {
      for (std::size_t k = i; k < i + ch.length; ++k) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(name[k]));
        out += hex;
      }
    }
    i += ch.length;
  }
  return out;
}

std::string control_character_refusal(std::string_view name, std::string_view what) {
  if (!has_control_character(name)) return {};
  return std::string(what) + visible_name(name);
}

}  // namespace rio
