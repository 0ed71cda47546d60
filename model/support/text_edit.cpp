// Small edits of blank-padded texts: numbers appended, case changed, words split off.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "keywords.h"

namespace support {

namespace {

// The number of characters left once rio::trim_right has removed the trailing part, used as the
// text's meaningful length.
std::size_t Used(std::string_view text) { return rio::trim_right(text).size(); }

// The text moved to the left, its length kept.
void AdjustLeft(std::string& text) {
  // The original size is kept, so the text is padded back with blanks to the same width after
  // being shifted left.
  const std::size_t n = text.size();
  text = std::string(rio::trim_left(text));
  text.resize(n, ' ');
}

}  // namespace

void AppendInteger(std::string& out, std::string_view text, int n) {
  out = std::string(rio::trim_right(text));
  out += rio::free_int(n);
}

void AppendIntegerZeroPad(std::string& out, std::string_view text, int n, int width) {
  out = std::string(rio::trim_right(text));
  rio::put_I0(out, n, width, width);
}

int CountChar(std::string_view text, char c) {
  return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(Used(text)), c));
}

void ChangeCase(std::string& text, int mode, int count) {
  // A negative count means up to the last non-blank; otherwise the first count characters, capped
  // at the text's size. Only ASCII letters change: mode 1 raises them, mode 2 lowers them, and
  // other modes leave the text as it is.
  const std::size_t n = count < 0 ? Used(text) : std::min(text.size(), static_cast<std::size_t>(count));
  for (std::size_t k = 0; k < n; ++k) {
    const char ch = text[k];
    if (mode == 1 && ch >= 'a' && ch <= 'z') text[k] = static_cast<char>(ch - 'a' + 'A');
    if (mode == 2 && ch >= 'A' && ch <= 'Z') text[k] = static_cast<char>(ch - 'A' + 'a');
  }
}

void ChangeCaseCopy(std::string& out, std::string& text, int mode) {
  AdjustLeft(text);
  const std::size_t blank = text.find(' ');
  // Because AdjustLeft pads back to full size, a text with no blank anywhere yields an empty word;
  // for example, "ab" of size 2 gives "".
  std::string word = blank == std::string::npos ? std::string() : text.substr(0, blank);
  ChangeCase(word, mode);
  out = rio::fixed(word, 20);
}

// Example: "  ab cd " (size 8) becomes "ab cd   ", the word is "ab", the first three characters
// are erased, and the rest is padded back to "cd      ".
void SplitFirstWord(std::string& text, std::string& word) {
  AdjustLeft(text);
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) {
    word.clear();
    return;
  }
  word = text.substr(0, blank);
  const std::size_t n = text.size();
  text.erase(0, blank + 1);
  text.resize(n, ' ');
  AdjustLeft(text);
}

// A width below 1 is worked out here and written back to the caller, and decimals below 1 become
// 20. The estimate uses the natural log: for x = -150, ln 150 is about 5.01, so e = 6 and width =
// 6 + 20 + 1 = 27.
void AppendReal(std::string& out, std::string_view text, double x, int& width, int decimals) {
  const int d = decimals < 1 ? 20 : decimals;
  if (width < 1) {
    // Zero and non-finite values take e = 1, avoiding the log of zero or infinity.
    const int e = x == 0.0 || !std::isfinite(x) ? 1 : static_cast<int>(std::log(std::fabs(x)) + 1.0);
    width = e + 20 + (x < 0.0 ? 1 : 0);
    // Magnitudes below about 1e-9 would give no field at all.
    width = std::max(width, 1);
  }
  out = std::string(rio::trim_right(text));
  rio::put_F(out, x, width, d);
}

}  // namespace support
