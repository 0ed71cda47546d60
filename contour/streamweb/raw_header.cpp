/*
 * Parses and rewrites PAVIN header records: tokens split on blanks and commas, four par numbers
 * found around two '=' signs, and nx and ny from fixed columns of a line record. The end position
 * found by ParseParRecord is where RewrittenParRecord cuts the record.
 */
#include "raw_header.h"

#include <limits>

#include "recordio.h"

namespace streamweb {

namespace {

bool Separator(char c) { return c == ' ' || c == ','; }

// The next text of characters other than blank and comma from pos on; empty at the end.
std::string_view NextText(std::string_view record, std::size_t& pos) {
  while (pos < record.size() && Separator(record[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < record.size() && !Separator(record[pos])) ++pos;
  return record.substr(start, pos - start);
}

}  // namespace

std::string CopiedRecord(std::string_view record) {
  const std::string_view kept = rio::trim_right(record);
  return kept.empty() ? std::string(" ") : std::string(kept);
}

std::optional<ParNumbers> ParseParRecord(std::string_view record) {
  ParNumbers par;
  std::size_t pos = record.find('=');
  // k=0 starts after the first '=', k=1 continues after text 0, k=2 seeks the next '=' from there,
  // and k=3 continues after text 2. For "a=1,2 b=3 4" the texts are 1, 2, 3 and 4.
  for (int k = 0; k < 4; ++k) {
    if (k == 2) pos = record.find('=', pos);
    if (pos == std::string_view::npos) return std::nullopt;
    if (k % 2 == 0) ++pos;   // past the "="
    const std::string_view text = NextText(record, pos);
    const auto value = rio::parse_real_token(text);
    // Running out of text before four numbers fails the whole record.
    if (text.empty() || !value) return std::nullopt;
    par.texts[static_cast<std::size_t>(k)] = std::string(text);
    par.values[static_cast<std::size_t>(k)] = *value;
  }
  par.end = pos;
  return par;
}

std::string RewrittenParRecord(std::string_view record, const ParNumbers& par) {
  std::string out(record.substr(0, par.end));
  out += kVariableList;
  return out;
}

std::optional<std::pair<int, int>> ReadLineSizes(std::string_view record) {
  const auto nx = rio::parse_I_field(rio::column(record, 5, 6));
  const auto ny = rio::parse_I_field(rio::column(record, 11, 6));
  // Values outside int are rejected before the narrowing cast.
  if (!nx || !ny || *nx > std::numeric_limits<int>::max() || *ny > std::numeric_limits<int>::max())
    return std::nullopt;
  return std::pair<int, int>(static_cast<int>(*nx), static_cast<int>(*ny));
}

}  // namespace streamweb
