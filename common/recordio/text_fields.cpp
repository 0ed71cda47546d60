// Blank-padded text fields: trimming, fixed lengths, comparison, columns.
#include "edge_tabs.h"
#include "recordio.h"

namespace rio {
namespace {
// Trims, pads, compares and cuts blank-padded fields. upper_letter maps only ASCII a to z, so
// upper and same_ignoring_case leave every other byte unchanged, 8-bit ones included. The trims
// return views into their argument, which must outlive them.
char upper_letter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string_view trim_right(std::string_view s) {
  // Carriage returns count as trailing blanks, so "name   \r" gives "name", and an all-blank
  // string gives an empty view.
  std::size_t n = s.size();
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\r')) --n;
  return s.substr(0, n);
}

std::string_view trim_left(std::string_view s) {
  std::size_t k = 0;
  while (k < s.size() && s[k] == ' ') ++k;
  return s.substr(k);
}

void tabs_as_blanks(std::string& line) {
  for (char& c : line)
    if (c == '\t') c = ' ';
}

void edge_tabs_as_blanks(std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  // A line of only blanks, tabs and carriage returns has no inner part, so every tab in it becomes
  // a blank: "\t\t" gives two blanks.
  if (first == std::string::npos) {
    tabs_as_blanks(line);
    return;
  }
  const std::size_t last = line.find_last_not_of(" \t\r");
  // Only tabs before first or past last become blanks, so "\t a\tb \t" keeps its inner tab.
  for (std::size_t k = 0; k < line.size(); ++k)
    if ((k < first || k > last) && line[k] == '\t') line[k] = ' ';
}

std::string fixed(std::string_view s, std::size_t n) {
  std::string r(s.substr(0, n));
  r.resize(n, ' ');
  return r;
}

bool same_text(std::string_view a, std::string_view b) { return trim_right(a) == trim_right(b); }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (upper_letter(a[k]) != upper_letter(b[k])) return false;
  return true;
}

void upper_in_place(std::string& s) {
  for (char& c : s) c = upper_letter(c);
}

std::string upper(std::string_view s) {
  std::string r(s);
  upper_in_place(r);
  return r;
}

std::string column(std::string_view line, int first, int width) {
  std::string r;
  if (width <= 0) return r;
  r.assign(static_cast<std::size_t>(width), ' ');
  for (int k = 0; k < width; ++k) {
    // first counts from 1, and cells outside the line stay blank: "abcdef" with first 5 and width
    // 4 reads positions 4 to 7 and gives "ef  ".
    const long pos = static_cast<long>(first) - 1 + k;
    if (pos >= 0 && pos < static_cast<long>(line.size())) r[static_cast<std::size_t>(k)] = line[static_cast<std::size_t>(pos)];
  }
  return r;
}

}  // namespace rio
