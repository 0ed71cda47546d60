// Names are UTF-8; the bitmap font draws one byte per glyph, Latin-1. These map between the
// two a character at a time: a character the font has no glyph for (a control character,
// one beyond Latin-1, a byte that is no UTF-8) is drawn as one replacement mark.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

inline constexpr unsigned char kMissingGlyph = 0xBF;   // an inverted question mark

// One glyph byte per character of the UTF-8 text.
std::string FontText(std::string_view utf8);
// The byte where the character after (or before) the one at byte `at` starts; the text's
// size (or 0) at its ends.
std::size_t NextCharacter(std::string_view utf8, std::size_t at);
std::size_t PreviousCharacter(std::string_view utf8, std::size_t at);
// A typed key as the window system gives it, a Latin-1 code, in UTF-8.
std::string TypedCharacter(unsigned char key);
// The width of glyph bytes in the 12-point Helvetica, every byte counted (blanks too).
int GlyphsWidth(std::string_view glyphs);

}  // namespace shell
