// Words, tokens and end positions in the examined range of a blank-padded field.
#include "cmdtext.h"

#include <algorithm>
#include <limits>

#include "recordio.h"

namespace cmdtext {

namespace {

// Only the space is a blank: tabs and other control characters are part of a word.
constexpr char kBlank = ' ';

// The examined range, never beyond the field.
int Range(std::size_t field, int n) {
  constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<int>::max());
  return std::min(n, static_cast<int>(std::min(field, kMax)));
}

struct Found {
  bool any = false;
  int first = 0;   // 0-based offset of the word
  int count = 0;   // its characters
};

// The next word at or after pos (1-based) within the first n characters. pos moves past
// the blank that ends it, to n+1 when it runs up to n, and to n when no word is left.
Found ScanWord(std::string_view text, int& pos, int n) {
  n = Range(text.size(), n);
  Found f;
  const int from = std::max(pos, 1) - 1;
  const std::string_view range = text.substr(0, static_cast<std::size_t>(std::max(n, 0)));
  const std::size_t k = from < n ? range.find_first_not_of(kBlank, static_cast<std::size_t>(from)) : std::string_view::npos;
  if (k == std::string_view::npos) {
    pos = n;
    return f;
  }
  const std::size_t b = std::min(range.find(kBlank, k), range.size());
  f.any = true;
  f.first = static_cast<int>(k);
  f.count = static_cast<int>(b - k);
  pos = b < range.size() ? static_cast<int>(b) + 2 : n + 1;
  return f;
}

}  // namespace

void LeftJustify(std::string& text, int n) {
  n = Range(text.size(), n);
  if (n <= 0) return;
  const auto len = static_cast<std::size_t>(n);
  std::string moved = rio::upper(rio::trim_left(std::string_view(text).substr(0, len)));
  moved.resize(len, kBlank);
  text.replace(0, len, moved);
}

void NextToken(std::string_view text, int& pos, std::string& token, int n, int& length) {
  const int blanked = std::max(Range(token.size(), n), 0);   // positions 1..n of the token field
  std::fill_n(token.begin(), blanked, kBlank);
  const Found f = ScanWord(text, pos, n);
  const std::size_t kept = std::min(static_cast<std::size_t>(f.count), token.size());
  token.replace(0, kept, text.substr(static_cast<std::size_t>(f.first), kept));
  length = static_cast<int>(kept);
}

void NextWord(std::string_view text, int& pos, std::string& word, int n) {
  std::fill(word.begin(), word.end(), kBlank);
  const Found f = ScanWord(text, pos, n);
  if (!f.any) return;
  const std::size_t kept = std::min(static_cast<std::size_t>(f.count), word.size());
  word.replace(0, kept, text.substr(static_cast<std::size_t>(f.first), kept));
  if (f.count < 20) LeftJustify(word, 40);
}

int FirstWordLength(std::string_view text, int n) {
  n = Range(text.size(), n);
  if (n <= 0) return 0;
  const std::string_view range = text.substr(0, static_cast<std::size_t>(n));
  const std::size_t k = range.find_first_not_of(kBlank);
  if (k == std::string_view::npos) return 0;
  const std::size_t b = range.find(kBlank, k);
  return b == std::string_view::npos ? n : static_cast<int>(b);
}

int LastNonBlank(std::string_view text, int n) {
  n = Range(text.size(), n);
  if (n <= 0) return 0;
  const std::size_t k = text.substr(0, static_cast<std::size_t>(n)).find_last_not_of(kBlank);
  return k == std::string_view::npos ? 0 : static_cast<int>(k) + 1;
}

int TrimmedLength(std::string_view text, int n) { return LastNonBlank(text, n); }

}  // namespace cmdtext
