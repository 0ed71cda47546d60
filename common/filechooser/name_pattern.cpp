/*
 * Matches a file name against a dialog filter: the pattern is split at ";" into pieces, and each
 * is trimmed and tried in turn, blank pieces skipped.
 */
#include "name_pattern.h"

#include "recordio.h"

namespace filechooser {

namespace {

// Only ASCII letters fold; bytes above 127 must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Glob matching with one backtrack point: linear in practice, never exponential.
bool GlobMatch(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t star = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    // A star records the pattern position after it and the name position where its run starts.
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++n;
      ++p;
    } else if (star != std::string_view::npos) {
      // On a mismatch after a star, the star takes one more name character and matching resumes
      // just after it. For "*.rst2" against "a.b.rst2" the first "." fails at "b", so the star
      // grows until ".rst2" lines up.
      p = star + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars were skipped, so "a*" matches "a".
  return p == pattern.size();
}

bool MatchesOne(std::string_view name, std::string_view pattern) {
  // Taken as a glob, "*.*" would need a dot; this case lets names without one through.
  if (pattern == "*.*") return true;   // every file, with or without a dot
  return GlobMatch(name, pattern);
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // A blank pattern matches every name.
  if (rio::trim_right(rio::trim_left(pattern)).empty()) return true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = pattern.find(';', start);
    const auto one = rio::trim_right(rio::trim_left(pattern.substr(start, end - start)));
    if (!one.empty() && MatchesOne(name, one)) return true;
    // The last piece has been tried without a match; "a;;b" only skipped its blank middle piece.
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

}  // namespace filechooser
