// Keyword lookup by the first word of a word field, exact or by abbreviation.
#include "cmdtext.h"

namespace cmdtext {

namespace {

struct Matches {
  bool blank = true;
  int count = 0;   // entries whose first L positions equal the word's
  int last = 0;    // the last of them
  int exact = 0;   // the first of them whose listed length is L
};

// Word positions 1..L against entry positions 1..L for each entry before the end entry,
// L being the end of the word's first word within 20 positions. Trailing blanks of an entry
// take part, so a word longer than a keyword never equals it.
Matches Scan(std::string_view word, const KeywordTable& table) {
  Matches m;
  const int L = FirstWordLength(word, KeywordTable::kEntryWidth);
  if (L == 0) return m;
  m.blank = false;
  const auto len = static_cast<std::size_t>(L);
  for (int i = 0; i < table.count(); ++i) {
    const std::string_view entry = table.entries()[static_cast<std::size_t>(i)];
    if (entry.size() < len || entry.substr(0, len) != word.substr(0, len)) continue;
    ++m.count;
    m.last = i + 1;
    if (m.exact == 0 && table.lengths()[static_cast<std::size_t>(i)] == L) m.exact = i + 1;
  }
  return m;
}

}  // namespace

void MatchKeyword(std::string_view word, const KeywordTable& table, int& index) {
  const Matches m = Scan(word, table);
  // Without an exact match every equal entry is a candidate abbreviation.
  index = m.blank ? 0 : m.exact != 0 ? m.exact : m.count == 1 ? m.last : 0;
}

void MatchKeywordAbbrev(std::string_view word, const KeywordTable& table, int& index) {
  const Matches m = Scan(word, table);
  // Several matches give 1, the same value as a unique match of the first keyword.
  index = m.blank ? 0 : m.count == 0 ? -1 : m.count == 1 ? m.last : 1;
}

}  // namespace cmdtext
