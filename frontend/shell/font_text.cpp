#include "font_text.h"

#include "gui_backend.h"

namespace shell {

namespace {

// The length of the well-formed UTF-8 sequence at `at` and its code point; 0 when the byte
// there starts none.
std::size_t Sequence(std::string_view s, std::size_t at, char32_t& code) {
  const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t n = 0;
  char32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, code = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, code = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (at + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past the last code point are no characters.
  if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return n;
}

// A byte that is no start of a well-formed sequence stands for itself.
std::size_t CharacterAt(std::string_view s, std::size_t at, char32_t& code) {
  const std::size_t n = Sequence(s, at, code);
  if (n != 0) return n;
  code = 0xFFFD;
  return 1;
}

bool FontHas(char32_t code) { return (code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFF); }

}  // namespace

std::string FontText(std::string_view utf8) {
  std::string glyphs;
  glyphs.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t code = 0;
    at += CharacterAt(utf8, at, code);
    glyphs.push_back(static_cast<char>(FontHas(code) ? static_cast<unsigned char>(code) : kMissingGlyph));
  }
  return glyphs;
}

std::size_t NextCharacter(std::string_view utf8, std::size_t at) {
  if (at >= utf8.size()) return utf8.size();
  char32_t code = 0;
  return at + CharacterAt(utf8, at, code);
}

std::size_t PreviousCharacter(std::string_view utf8, std::size_t at) {
  if (at == 0) return 0;
  // The character that ends at `at`: the last start before it whose character reaches it.
  std::size_t start = at - 1;
  for (std::size_t back = 1; back <= 4 && back <= at; ++back) {
    char32_t code = 0;
    if (Sequence(utf8, at - back, code) == back) start = at - back;
  }
  return start;
}

std::string TypedCharacter(unsigned char key) {
  if (key < 0x80) return std::string(1, static_cast<char>(key));
  return {static_cast<char>(0xC0 | (key >> 6)), static_cast<char>(0x80 | (key & 0x3F))};
}

int GlyphsWidth(std::string_view glyphs) {
  int width = 0;
  for (const char c : glyphs) width += Gui().BitmapWidth(static_cast<unsigned char>(c));
  return width;
}

}  // namespace shell
