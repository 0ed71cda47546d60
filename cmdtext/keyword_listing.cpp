// Help listings of a keyword table on a console sink.
#include "cmdtext.h"

#include <cstdio>

#include "recordio.h"

namespace cmdtext {

namespace {

// Each keyword line holds its entry as an A20 field after two blanks; the tests show a wider entry
// cut to its first 20 characters and a narrower one right-justified in the 20 columns.
constexpr int kListWidth = 20;

void Header(const ConsoleSink& sink) {
  sink("");
  sink("  HELP -- allowable commands");
  sink("");
}

void KeywordLine(const ConsoleSink& sink, std::string_view entry) {
  std::string line = "  ";
  rio::put_A(line, entry, kListWidth);
  sink(line);
}

}  // namespace

void WriteStandardOutput(std::string_view record) {
  std::fwrite(record.data(), 1, record.size(), stdout);
  std::fputc('\n', stdout);
}

void ListKeywords(const KeywordTable& table, const ConsoleSink& sink) {
  ListKeywordsColumns(table, -1, {}, sink);
}

void ListKeywordsColumns(const KeywordTable& table, int ncol, std::string_view text, const ConsoleSink& sink) {
  // Built once and sent at most once; the free-format record puts a blank before the text, so "--
  // more -- " is listed as " -- more -- ".
  const std::string separator = rio::FreeRecord().text(text).str();
  Header(sink);
  if (ncol == 0) sink(separator);
  for (int i = 0; i < table.count(); ++i) {
    KeywordLine(sink, table.entries()[static_cast<std::size_t>(i)]);
    // Keyword ncol is at index ncol-1; a negative ncol or one beyond count() never meets i + 1, so
    // no separator appears.
    if (i + 1 == ncol) sink(separator);
  }
  sink("");
}

}  // namespace cmdtext
