// Word scanning and keyword lookup over blank-padded lines (positions count from 1).
#include "keywords.h"

#include <algorithm>

namespace support {

namespace {

constexpr std::size_t kKeywordLength = 20;

// Characters past the end of the text are blanks, as in a blank-padded field.
char At(std::string_view line, int pos) {
  return pos >= 1 && static_cast<std::size_t>(pos) <= line.size() ? line[static_cast<std::size_t>(pos - 1)] : ' ';
}

struct Scan {
  bool found = false;
  std::string word;
  int length = 0;
};

// The scan shared by NextKeyword and NextWordRaw. A word that runs into position n loses
// its first character: callers then see no word.
Scan ScanWord(std::string_view line, int& pos, int n) {
  Scan r;
  int i = pos;
  while (i <= n && At(line, i) == ' ') ++i;
  if (i > n) {
    pos = n;
    return r;
  }
  int j = i;
  while (j <= n && At(line, j) != ' ') {
    r.word.push_back(At(line, j));
    ++j;
  }
  r.found = true;
  if (j <= n) {
    r.length = j - i;
    pos = j + 1;
  } else {
    r.word[0] = ' ';
    r.length = n - i;
    pos = n + 1;
  }
  return r;
}

}  // namespace

void UpperCase(std::string& text) { rio::upper_in_place(text); }

void NextKeyword(std::string_view line, int& pos, std::string& word, int n) {
  Scan s = ScanWord(line, pos, n);
  if (!s.found) {
    word.assign(kKeywordLength, ' ');
    return;
  }
  word = std::move(s.word);
  if (word.size() >= kKeywordLength) return;   // long words keep their case
  word.resize(kKeywordLength, ' ');
  UpperCase(word);
}

void NextWordRaw(std::string_view line, int& pos, std::string& word, int n, int& length) {
  Scan s = ScanWord(line, pos, n);
  word = std::move(s.word);
  length = s.length;
}

namespace {

// The word and the entry agree over the shorter of the two: the word abbreviates the entry,
// or begins with it.
bool Agree(std::string_view w, std::string_view e) {
  const std::size_t m = std::min(w.size(), e.size());
  return w.substr(0, m) == e.substr(0, m);
}

struct Lookup {
  int exact = 0;       // index of the exact match, 0 for none
  int candidate = 0;   // the last entry the word abbreviates
  int count = 0;       // entries it abbreviates (before an exact match)
};

Lookup LookUp(std::string_view word, std::span<const std::string_view> keywords) {
  Lookup r;
  const std::string_view w = rio::trim_right(word);
  for (std::size_t k = 0; k < keywords.size(); ++k) {
    const std::string_view e = rio::trim_right(keywords[k]);
    if (e.empty()) break;
    if (w == e) {
      r.exact = static_cast<int>(k + 1);
      return r;
    }
    if (Agree(w, e)) {
      ++r.count;
      r.candidate = static_cast<int>(k + 1);
    }
  }
  return r;
}

}  // namespace

void MatchKeywordList(std::string_view word, std::span<const std::string_view> keywords, int& index) {
  const Lookup r = LookUp(word, keywords);
  index = r.exact != 0 ? r.exact : r.count == 1 ? r.candidate : 0;
}

std::vector<std::string_view> KeywordMatches(std::string_view word, std::span<const std::string_view> keywords) {
  std::vector<std::string_view> matched;
  if (LookUp(word, keywords).exact != 0) return matched;
  const std::string_view w = rio::trim_right(word);
  for (const std::string_view& entry : keywords) {
    const std::string_view e = rio::trim_right(entry);
    if (e.empty()) break;
    if (Agree(w, e) && std::find(matched.begin(), matched.end(), e) == matched.end()) matched.push_back(e);
  }
  return matched;
}

std::string KeywordListText(std::span<const std::string_view> keywords) {
  std::string text;
  for (const std::string_view& k : keywords) text += (text.empty() ? "" : ", ") + std::string(rio::trim_right(k));
  return text;
}

}  // namespace support
