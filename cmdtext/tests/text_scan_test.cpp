#include <gtest/gtest.h>

#include <string>

#include "cmdtext.h"

namespace {

std::string Pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

TEST(CmdTextLeftJustify, MovesAndUpperCasesTheExaminedRangeOnly) {
  struct Case {
    std::string text;
    int n;
    std::string expected;
  };
  const Case cases[] = {
      {"   ab C", 7, "AB C   "},
      {"   ab Cxy", 7, "AB C   xy"},           // positions after n keep their characters
      {"       ", 7, "       "},
      {"  ab", 0, "  ab"},
      {"  ab", -2, "  ab"},
      {" 1.\xe9\xfcz;", 7, "1.\xe9\xfcZ; "},   // digits, punctuation and bytes above 127 stay
      {"\tab", 3, "\tAB"},                      // a tab is not a blank
      {" ab", 80, "AB "},                       // n beyond the field: the field's length
      {"abc", 2, "ABc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " n=" + std::to_string(c.n));
    std::string text = c.text;
    cmdtext::LeftJustify(text, c.n);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(CmdTextNextToken, WalksALineAndKeepsToItsFields) {
  const std::string line = Pad(" copy  file.dat", 20), blank20(20, ' '), x20(20, 'x');
  struct Case {
    std::string text;
    int pos, n;
    std::string field, token;
    int length, after;
  };
  const Case cases[] = {
      // Walking a line: each call starts where the last one left pos.
      {line, 1, 20, x20, Pad("copy", 20), 4, 7},
      {line, 7, 20, x20, Pad("file.dat", 20), 8, 17},
      {line, 17, 20, x20, blank20, 0, 20},   // none left: pos n, not n+1
      {line, 20, 20, x20, blank20, 0, 20},
      {"ab cDeF", 4, 7, "xxxxxxx", "cDeF   ", 4, 8},   // runs up to n: pos n+1, kept as typed
      {"abcdef", 1, 3, "xxxxxx", "abcxxx", 3, 4},     // nothing after n is read or blanked
      {"ab cd", 4, 80, "xxxxxxxx", "cd      ", 2, 6},  // n beyond a field: that field's length
      {"ab cd", 0, 5, "xxxxx", "ab   ", 2, 4},        // pos before the field starts at 1
      {"ab  ", 9, 4, "xxxx", "    ", 0, 4},          // pos beyond n: blank, pos n
      {"a\tb c", 1, 5, "xxxxx", "a\tb  ", 3, 5},      // a tab belongs to the token
      {"abcdef", 1, 6, "xxx", "abc", 3, 7},          // a short token field keeps what fits
      {"abc", 1, 0, "xyz", "xyz", 0, 0},             // empty range: nothing blanked, pos n
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " pos=" + std::to_string(c.pos) + " n=" + std::to_string(c.n));
    std::string token = c.field;
    int pos = c.pos, length = -1;
    cmdtext::NextToken(c.text, pos, token, c.n, length);
    EXPECT_EQ(token, c.token);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(pos, c.after);
  }
}

TEST(CmdTextNextWord, UpperCasesWordsShorterThanTwenty) {
  struct Case {
    std::string text;
    int pos, n;
    std::size_t field;
    std::string word;
    int after;
  };
  const std::string nineteen = "abcdefghijklmnopqrs", twenty = nineteen + "t";
  const Case cases[] = {
      {Pad("input myfile", 80), 1, 80, 40, "INPUT", 7},
      {Pad("input myfile", 80), 7, 80, 40, "MYFILE", 14},
      {Pad("input", 80), 6, 80, 40, "", 80},
      {" " + nineteen + " x", 1, 80, 40, "ABCDEFGHIJKLMNOPQRS", 22},
      {" " + twenty + " x", 1, 80, 40, twenty, 23},                  // 20 or more: as typed
      {"x " + twenty + "uvwxyzABCD", 3, 80, 40, twenty + "uvwxyzABCD", 33},
      {"input myfile", 7, 80, 40, "MYFILE", 13},                     // up to the end: pos n+1
      {"abcdefg", 1, 7, 4, "ABCD", 8},                               // a short field keeps what fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " pos=" + std::to_string(c.pos));
    std::string word(c.field, 'x');
    int pos = c.pos;
    cmdtext::NextWord(c.text, pos, word, c.n);
    EXPECT_EQ(word, Pad(c.word, c.field));
    EXPECT_EQ(pos, c.after);
  }
}

TEST(CmdTextEndPositions, FirstWordLengthLastNonBlankTrimmedLength) {
  struct Case {
    std::string text;
    int n, first, last;
  };
  const Case cases[] = {
      {"  AB  ", 6, 4, 4},
      {"ABC", 3, 3, 3},
      {"      ", 6, 0, 0},
      {"ABC DEF ", 2, 2, 2},     // only the examined range counts
      {"ABC DEF ", 8, 3, 7},
      {"ABC", 0, 0, 0},
      {"ABC", -1, 0, 0},
      {"\tX ", 3, 2, 2},         // control characters are not blanks
      {"a\r", 2, 2, 2},          // nor is a carriage return
      {"AB", 80, 2, 2},          // n beyond the field
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " n=" + std::to_string(c.n));
    EXPECT_EQ(cmdtext::FirstWordLength(c.text, c.n), c.first);
    EXPECT_EQ(cmdtext::LastNonBlank(c.text, c.n), c.last);
    EXPECT_EQ(cmdtext::TrimmedLength(c.text, c.n), c.last);
  }
}

}  // namespace
