/*
 * Reads command lines from the console and matches their first word against a keyword table.
 * ReadCommandLine blank-pads the line to a fixed width and upper-cases its first word. It also
 * records in a LineCut what the 80-character cut dropped and how far justification shifted the
 * line. NameAt uses that LineCut to take names from the line as typed, so text past column 80 can
 * still be found. Keyword lookup accepts any prefix that matches only one entry, and several
 * matches are reported through ReportError.
 */
#include "command_text.h"

#include <algorithm>
#include <array>

#include "kimbo_limits.h"
#include "recordio.h"
#include "text_columns.h"

namespace kimbo {
namespace {

// Indexed by error code minus one; ReportError prints an empty message for codes outside 1..6.
constexpr std::array<std::string_view, 6> kErrorMessages = {
    "Cannot understand the command", "File does not exist",          "Error in sources input",
    "Ambiguous command",             "Basic Link/Strahler not done", "No Elevations values<>no nodes"};

struct Matches {
  int count = 0;
  int last = 0;
};

// Entries whose first L characters equal the word's, L being the end of its first word
// within 20 positions; a word longer than a keyword matches none.
Matches CountMatches(std::string_view word, const cmdtext::KeywordTable& table) {
  Matches m;
  const int L = cmdtext::FirstWordLength(word, cmdtext::KeywordTable::kEntryWidth);
  if (L == 0) return m;
  const auto len = static_cast<std::size_t>(L);
  const std::string head = rio::fixed(word.substr(0, std::min(len, word.size())), len);
  for (int i = 0; i < table.count(); ++i) {
    const std::string& entry = table.entries()[static_cast<std::size_t>(i)];
    // Both sides are padded to L with blanks, so a word longer than the entry compares its extra
    // characters against blanks and fails.
    if (rio::fixed(entry, len) == head) {
      ++m.count;
      // The index is 1-based, matching the command numbering, and is used only when count ends as
      // 1. In the command table, "SC" matches only SCRIPT, giving 11, while "S" matches SHOW, SET
      // and SCRIPT, giving count 3.
      m.last = i + 1;
    }
  }
  return m;
}

void HelpHeader(Console& console) {
  console.line("");
  console.line("  HELP -- allowable commands");
  console.line("");
}

// Keyword i (0-based) cut to its listed length.
std::string_view ListedKeyword(const cmdtext::KeywordTable& table, int i) {
  const auto k = static_cast<std::size_t>(i);
  // The clamp keeps substr inside the entry when a listed length is negative or longer than its
  // text.
  const int length = std::clamp(table.lengths()[k], 0, static_cast<int>(table.entries()[k].size()));
  return std::string_view(table.entries()[k]).substr(0, static_cast<std::size_t>(length));
}

}  // namespace

void ReportError(Console& console, int code, std::string_view word) {
  const std::string_view message =
      code >= 1 && code <= static_cast<int>(kErrorMessages.size()) ? kErrorMessages[static_cast<std::size_t>(code - 1)] : "";
  console.line(" ***ERROR*** " + rio::fixed(message, 30) + "  ?" + CharacterField(word, 20) + "?");
}

void LeftJustifyFirstWord(std::string& text, int n) {
  n = std::min(n, static_cast<int>(text.size()));
  if (n <= 0) return;
  const auto len = static_cast<std::size_t>(n);
  // Only the first n characters move. Their leading blanks are dropped and the same number of
  // blanks appended, so text keeps its size; for example, "  input x" becomes "INPUT x  ".
  std::string moved(rio::trim_left(std::string_view(text).substr(0, len)));
  moved.resize(len, ' ');
  const int end = cmdtext::FirstWordLength(moved, n);
  for (int k = 0; k < end; ++k) {
    char& c = moved[static_cast<std::size_t>(k)];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  text.replace(0, len, moved);
}

LineCut CutOf(std::string_view text, bool justify) {
  LineCut cut;
  const std::size_t width = CharacterBytes(text, kLineWidth);
  const std::string_view kept = text.substr(0, width);
  // shift counts the leading blanks that justification removes, so NameAt can map columns of the
  // given text back to the line.
  if (justify) cut.shift = static_cast<int>(kept.size() - rio::trim_left(kept).size());
  if (text.size() <= width) return cut;
  // Only non-blank text beyond the width counts as lost, not trailing blanks, and only then is the
  // whole given text kept.
  cut.lost = text.find_first_not_of(' ', width) != std::string_view::npos;
  if (cut.lost) cut.given = std::string(text);
  return cut;
}

LineName NameAt(const LineCut& cut, std::string_view line, int& pos) {
  // Columns of the line as given: the cut line when nothing was dropped, else the whole one.
  const std::string_view full = cut.lost ? std::string_view(cut.given) : line;
  const std::size_t shift = cut.lost ? static_cast<std::size_t>(cut.shift) : 0;
  // pos is 1-based in the justified line; adding shift moves it into the columns of given, which
  // was stored before justification.
  const std::size_t from = static_cast<std::size_t>(std::max(pos, 1) - 1) + shift;
  const std::size_t width = CharacterBytes(full, kLineWidth);   // the line's 80 characters
  const std::size_t first = from < full.size() ? full.find_first_not_of(' ', from) : std::string_view::npos;
  if (first == std::string_view::npos) {
    pos = static_cast<int>(line.size());
    return {};
  }
  std::size_t end = std::min(full.find(' ', first), full.size());
  // A word that holds the start of a listed name goes on to the first blank after it.
  const std::size_t listed = static_cast<std::size_t>(cut.listedFirst) - 1;
  if (cut.listedFirst > 0 && first <= listed && listed < end)
    end = std::min(full.find(' ', static_cast<std::size_t>(cut.listedLast)), full.size());
  LineName n;
  n.name = std::string(full.substr(first, end - first));
  n.cut = end > width;                    // the line was cut before its justification
  const std::size_t last = end - shift;   // in the line's columns
  // pos becomes the column after the blank that ended the name. With "INPUT a.rst2" padded to 80,
  // the name ends at index 12 and pos becomes 14; an end at or past the line's size puts pos one
  // beyond it.
  pos = last < line.size() ? static_cast<int>(last) + 2 : static_cast<int>(line.size()) + 1;
  return n;
}

void ReportCutName(Console& console, std::string_view name) {
  console.line(rio::FreeRecord()
                   .text("  -- ERROR -- File name does not fit in the 80-character command line: ")
                   .text(name)
                   .str());
}

void ReadCommandLine(Console& console, std::string& line, int n, int& pos, bool& eof, LineCut* cut) {
  pos = 1;
  std::string read;
  const rio::Status st = console.read_line(read);
  eof = st != rio::Status::Ok;
  // The cut is taken from the raw text, before padding and justification, because LineCut columns
  // refer to the line as given.
  if (cut) *cut = eof ? LineCut{} : CutOf(read, true);
  // n characters (a character of several bytes is one column), the line blank-padded to them.
  line = CharacterField(eof ? std::string_view() : std::string_view(read), static_cast<std::size_t>(std::max(n, 0)));
  if (eof) return;
  LeftJustifyFirstWord(line, static_cast<int>(line.size()));
}

void LookupKeyword(Console& console, std::string_view word, const cmdtext::KeywordTable& table, int& index) {
  const Matches m = CountMatches(word, table);
  index = m.count == 1 ? m.last : 0;
  if (m.count > 1) ReportError(console, kErrorAmbiguous, word);
}

void LookupKeywordAbbrev(Console& console, std::string_view word, const cmdtext::KeywordTable& table, int& index) {
  const Matches m = CountMatches(word, table);
  index = m.count == 0 ? -1 : m.count == 1 ? m.last : 1;
  if (m.count > 1) ReportError(console, kErrorAmbiguous, word);
}

void PrintHelp(Console& console, const cmdtext::KeywordTable& table) {
  HelpHeader(console);
  for (int i = 0; i < table.count(); ++i)
    console.line("  " + rio::fixed(ListedKeyword(table, i), 25) + " : " +
                 rio::fixed(table.helps()[static_cast<std::size_t>(i)], cmdtext::KeywordTable::kHelpWidth));
  console.line("");
}

void ListKeywordsTrimmed(Console& console, const cmdtext::KeywordTable& table) {
  ListKeywordsColumnsTrimmed(console, table, -1, {});
}

void ListKeywordsColumnsTrimmed(Console& console, const cmdtext::KeywordTable& table, int ncol,
                                std::string_view text) {
  const std::string separator = rio::FreeRecord().text(text).str();
  HelpHeader(console);
  // An ncol of 0 puts the separator before the first keyword and a positive ncol puts it after
  // keyword ncol. The -1 passed by ListKeywordsTrimmed puts it nowhere.
  if (ncol == 0) console.line(separator);
  for (int i = 0; i < table.count(); ++i) {
    console.line("  " + rio::A(ListedKeyword(table, i), 20));
    if (i + 1 == ncol) console.line(separator);
  }
  console.line("");
}

}  // namespace kimbo
