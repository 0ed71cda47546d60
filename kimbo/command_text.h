// The statistics program's own command-text routines: command lines from the console,
// first-word justification, abbreviation lookup with the ambiguity error, help listings
// and the numbered error lines.
#pragma once

#include <string>
#include <string_view>

#include "cmdtext.h"
#include "kimbo_console.h"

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

// Blanks line positions 1..n, reads one console line (cut to 80 characters) into it and
// left-justifies its first word; pos becomes 1. eof is set at the end of console input
// (a failing console counts as ended: it would fail again at every prompt).
void ReadCommandLine(Console& console, std::string& line, int n, int& pos, bool& eof);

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
