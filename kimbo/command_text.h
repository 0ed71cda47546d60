// The statistics program's own command-text routines: command lines from the console,
// first-word justification, abbreviation lookup with the ambiguity error, help listings
// and the numbered error lines.
#pragma once

#include <string>
#include <string_view>

#include "cmdtext.h"
#include "kimbo_console.h"
#include "kimbo_limits.h"

namespace kimbo {

// Error codes of ReportError.
enum ErrorCode : int {
  kErrorNotUnderstood = 1,
  kErrorNoFile = 2,
  kErrorSourcesInput = 3,
  kErrorAmbiguous = 4,
  kErrorStrahlerNotDone = 5,
  kErrorElevationCount = 6,
};

// " ***ERROR*** ", the 30-character message, "  ?", the word in 20 characters, "?".
void ReportError(Console& console, int code, std::string_view word);

// As cmdtext::LeftJustify over positions 1..n, upper-casing only the first word.
void LeftJustifyFirstWord(std::string& text, int n);

// How a command line was given, where the cut to its 80 characters dropped text (lost).
struct LineCut {
  bool lost = false;
  int shift = 0;       // columns the justification moved the line left
  std::string given;   // the line as given, when the cut dropped text
  // Columns (1-based, in the line as given) of the name a script put for "@": one name,
  // blanks and all. 0 when the line holds none.
  int listedFirst = 0, listedLast = 0;
};

// The cut of text (as given, before any justification) kept in a command line of 80
// characters whose first column is text's first non-blank when justify is set.
LineCut CutOf(std::string_view text, bool justify);

// Blanks the line, reads one console line (cut to n characters, a character of several
// bytes being one) into it, blank-padded to n characters, and
// left-justifies its first word; pos becomes 1. eof is set at the end of console input
// (a failing console counts as ended: it would fail again at every prompt). cut, when
// given, tells what the cut dropped.
void ReadCommandLine(Console& console, std::string& line, int n, int& pos, bool& eof, LineCut* cut = nullptr);

// The next name of a command line, as the line was given: the blank-delimited token at or
// after pos, or, where that token holds the start of the name a script put for "@", the
// token up to the first blank after that whole name.
struct LineName {
  std::string name;   // empty when the line holds no further word
  bool cut = false;   // it ran on past column 80, or stood wholly beyond it
};
// pos moves past the name as NextToken moves it.
LineName NameAt(const LineCut& cut, std::string_view line, int& pos);

// The message of a name refused because the cut to 80 columns would split it.
void ReportCutName(Console& console, std::string_view name);

// Index of the only keyword that the first word (within 20 positions) begins; 0 for a
// blank word or none; for several, error 4 and 0.
void LookupKeyword(Console& console, std::string_view word, const cmdtext::KeywordTable& table, int& index);
// The same with -1 for none or a blank word and 1 for several (after error 4).
void LookupKeywordAbbrev(Console& console, std::string_view word, const cmdtext::KeywordTable& table, int& index);

// Help header, each keyword padded to 25 columns with " : " and its help text, empty line.
void PrintHelp(Console& console, const cmdtext::KeywordTable& table);
// Help header and each keyword right-justified in 20 columns after two blanks; the
// columns form puts text as a free-format line after keyword ncol (before the first for 0).
void ListKeywordsTrimmed(Console& console, const cmdtext::KeywordTable& table);
void ListKeywordsColumnsTrimmed(Console& console, const cmdtext::KeywordTable& table, int ncol,
                                std::string_view text);

}  // namespace kimbo
