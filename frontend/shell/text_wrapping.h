// A text broken into lines no wider than a measure, for a box that must fit the screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The width of UTF-8 text as a label draws it: one glyph a character (FontText).
int DrawnWidth(std::string_view utf8);

// The UTF-8 text in lines of at most maxWidth pixels (DrawnWidth), broken at blanks, each blank
// where a line breaks dropped; a word wider than that alone is broken between characters.
// Joined again with a blank at each blank break, the lines give the text back. No line for
// an empty text.
std::vector<std::string> WrappedLines(std::string_view text, int maxWidth);

}  // namespace shell
