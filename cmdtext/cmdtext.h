// Command text of the console programs and the front end: words and tokens of
// fixed-length, blank-padded lines, keyword tables with exact and abbreviated lookup, help
// listings and numbered names. Positions count from 1; n is the examined range (taken as
// the field's length when it is longer); nothing outside a field is read or written, and
// no routine fails: a missing token is a blank result.
//
// Apart from the model's keyword matcher on purpose: here a word longer than a keyword never
// matches it and an ambiguous word gives 0.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cmdtext {

// ---------------------------------------------------------------------------------------
// Words and positions
// ---------------------------------------------------------------------------------------

// Moves the first non-blank of positions 1..n to position 1, blanks the freed end and
// turns a-z into capitals there; positions after n keep their characters.
void LeftJustify(std::string& text, int n);
// The next blank-delimited token at or after pos, as typed, into the token field (which
// the caller sizes, at least n). length is the number of characters stored; pos goes past
// the blank that ends the token, to n+1 when it runs up to n, and to n when none is left.
void NextToken(std::string_view text, int& pos, std::string& token, int n, int& length);
// As NextToken into a word field (at least 40), upper-cased when shorter than 20
// characters; a longer word keeps its case. A field too short keeps what fits.
void NextWord(std::string_view text, int& pos, std::string& word, int n);
// End position of the first blank-delimited word in 1..n; 0 when the range is blank.
int FirstWordLength(std::string_view text, int n);
// Position of the last non-blank in 1..n; 0 when blank or n <= 0. Only the space is blank.
int LastNonBlank(std::string_view text, int n);
int TrimmedLength(std::string_view text, int n);

// out becomes the first plen characters of prefix, then value zero-padded to width
// characters (a minus sign first, as "%0*d" writes it), the rest of the field blank. The
// field grows when the number needs more room.
void IntegerFormat(std::string& out, std::string_view prefix, int plen, int value, int width);

// ---------------------------------------------------------------------------------------
// Keyword tables
// ---------------------------------------------------------------------------------------

// One row as a program lists it: the keyword in capitals, its listed length and, for the
// tables that have one, a help text.
struct KeywordRow {
  std::string_view keyword;
  int length;
  std::string_view help = {};
};

// Keyword entries of one width with the parallel list of listed lengths and 40-character
// help texts. The end entry (one blank, length -1) follows the last row. A search or
// listing stops at the first listed length of 0 or less.
class KeywordTable {
 public:
  static constexpr int kEntryWidth = 20;
  static constexpr int kHelpWidth = 40;

  KeywordTable(std::initializer_list<KeywordRow> rows, int width = kEntryWidth);

  // Entries and lengths with the end entry; help texts blank where a row has none.
  std::span<const std::string> entries() const { return entries_; }
  std::span<const int> lengths() const { return lengths_; }
  std::span<const std::string> helps() const { return helps_; }
  // Rows before the first listed length of 0 or less.
  int count() const { return count_; }

 private:
  std::vector<std::string> entries_;
  std::vector<int> lengths_;
  std::vector<std::string> helps_;
  int count_ = 0;
};

// Index (1-based) of the keyword that the first word of word (within its first 20
// positions) names in full, else of the only keyword it abbreviates; 0 for a blank word,
// no match or an ambiguous one. A full match wins at once.
void MatchKeyword(std::string_view word, const KeywordTable& table, int& index);
// Index of the only keyword that the first word abbreviates; -1 for none, 1 for several
// (a full keyword that begins a longer one counts twice), 0 for a blank word.
void MatchKeywordAbbrev(std::string_view word, const KeywordTable& table, int& index);

// ---------------------------------------------------------------------------------------
// Help listings
// ---------------------------------------------------------------------------------------

// Receives one console record at a time; the line end is the sink's to add.
using ConsoleSink = std::function<void(std::string_view record)>;
// Writes the record and a line end to standard output.
void WriteStandardOutput(std::string_view record);

// The help header, the keywords one a line (each entry as an A20 field after two blanks),
// an empty line.
void ListKeywords(const KeywordTable& table, const ConsoleSink& sink = WriteStandardOutput);
// As ListKeywords, with text as a free-format line after keyword ncol (before the first
// when ncol is 0; not at all when ncol is negative or beyond the last keyword).
void ListKeywordsColumns(const KeywordTable& table, int ncol, std::string_view text,
                         const ConsoleSink& sink = WriteStandardOutput);

}  // namespace cmdtext
