// Keyword tables: fixed-width entries, listed lengths and help texts, with the end entry.
#include "cmdtext.h"

#include <algorithm>

#include "recordio.h"

namespace cmdtext {

KeywordTable::KeywordTable(std::initializer_list<KeywordRow> rows, int width) {
  const auto w = static_cast<std::size_t>(std::max(width, 1));
  entries_.reserve(rows.size() + 1);
  lengths_.reserve(rows.size() + 1);
  helps_.reserve(rows.size() + 1);
  bool ended = false;
  for (const KeywordRow& row : rows) {
    entries_.push_back(rio::fixed(row.keyword, w));
    lengths_.push_back(row.length);
    helps_.push_back(rio::fixed(row.help, kHelpWidth));
    ended = ended || row.length <= 0;
    if (!ended) ++count_;
  }
  entries_.push_back(rio::fixed("", w));
  lengths_.push_back(-1);
  helps_.push_back(rio::fixed("", kHelpWidth));
}

}  // namespace cmdtext
