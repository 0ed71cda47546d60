/*
 * Tests the text helpers used to read the input file: word scanning with NextKeyword and
 * NextWordRaw, matching a word against a keyword list by exact word or abbreviation, mode options,
 * keyword lines with a value, appending numbers to text, case changes and the search for an end
 * line. Positions are 1-based, and the limit n is the last column a scan looks at. Table tests run
 * each case under SCOPED_TRACE so that a failure names its input.
 */
#include <array>
#include <utility>
#include <vector>

#include "keywords.h"
#include "support_fixture.h"

namespace support_test {
namespace {

using support::KeywordListText;
using support::KeywordMatches;
using support::MatchKeywordList;
using support::NextKeyword;
using support::NextWordRaw;

// Keyword results come back padded with blanks to 20 characters; this builds the expected text.
std::string Pad20(std::string s) {
  s.resize(20, ' ');
  return s;
}

class KeywordsTest : public SupportTest {};

TEST_F(KeywordsTest, NextKeywordScans) {
  struct Case {
    std::string_view line;
    int pos, n;
    std::string word;
    int after;
  };
  const std::string_view walk = "  echo  abcdefgh";
  // After a word, pos lands two past its last character: echo ends in column 6, so pos becomes 8.
  // Starting beyond the text gives a blank word and pos = n.
  const Case cases[] = {
      // Walking a line: each word upper-cased and padded, then a blank word at the scan end.
      {walk, 1, 80, Pad20("ECHO"), 8},
      {walk, 8, 80, Pad20("ABCDEFGH"), 18},
      {walk, 18, 80, Pad20(""), 80},
      // A word that runs into position n loses its first character.
      {"  word and more", 1, 6, Pad20(" ORD"), 7},
      {"ab", 9, 5, Pad20(""), 5},
      // Words of 20 characters or more keep their case.
      {" abcdefghijklmnopqrstuvwxyz x", 1, 80, "abcdefghijklmnopqrstuvwxyz", 29},
      {"abcdefghijklmnopqrs", 1, 80, "ABCDEFGHIJKLMNOPQRS ", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " from " + std::to_string(c.pos));
    int pos = c.pos;
    std::string word = "old";
    NextKeyword(c.line, pos, word, c.n);
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(pos, c.after);
  }
}

TEST_F(KeywordsTest, NextWordRawKeepsTheWordAndGivesItsLength) {
  int pos = 1, length = -1;
  std::string word;
  NextWordRaw("  MixEd rest", pos, word, 80, length);
  EXPECT_EQ(word, "MixEd");
  EXPECT_EQ(length, 5);
  EXPECT_EQ(pos, 9);
  // Limit 11 cuts "rest" at its s; the word runs into column n and so loses its first character,
  // and pos goes to n + 1 = 12.
  NextWordRaw("  MixEd rest", pos, word, 11, length);
  EXPECT_EQ(word, " es");
  EXPECT_EQ(length, 2);
  EXPECT_EQ(pos, 12);
  // Starting past n gives length 0, a blank word and pos set back to n.
  NextWordRaw("  MixEd rest", pos, word, 11, length);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(rio::trim_right(word), "");
  EXPECT_EQ(pos, 11);
}

TEST_F(KeywordsTest, MatchKeywordListExactAbbreviatedAmbiguous) {
  const std::array<std::string_view, 3> modes = {"ON", "OFF", "DEFAULT"};
  const std::array<std::string_view, 4> setup = {"ECHO                ", "ECHO_INCR           ", "",
                                                 "NOECHO"};
  struct Case {
    std::string_view word;
    std::span<const std::string_view> list;
    int index;
  };
  // The index is 1-based and 0 means no match or more than one. An exact word wins over
  // abbreviations, so ECHO gives 1 though ECHO_INCR begins with it, and ONWARDS matches ON because
  // it begins with ON.
  const Case cases[] = {
      {"DEF", modes, 3},          {"O", modes, 0},       {"ONWARDS", modes, 1},   {"OFF      ", modes, 2},
      {"", modes, 0},             {"X", modes, 0},       {"ECHO", setup, 1},      {"ECH", setup, 0},
      // A longer word matches every entry it begins with; NOECHO stands behind the blank entry.
      {"ECHO_", setup, 0},        {"NOECHO", setup, 0},
  };
  for (const Case& c : cases) {
    int index = -1;
    MatchKeywordList(c.word, c.list, index);
    EXPECT_EQ(index, c.index) << "word '" << c.word << "'";
  }
  const std::array<std::string_view, 1> single = {"ONLY"};
  int index = 0;
  // A blank word abbreviates every entry: here it picks the only entry, while among the three
  // modes it was ambiguous and gave 0.
  MatchKeywordList("    ", single, index);
  EXPECT_EQ(index, 1);
}

// What an unmatched word matched, for the messages: the entries it abbreviates and those it
// begins with, each once; none after an exact match.
TEST_F(KeywordsTest, KeywordMatchesNameWhatAWordMatched) {
  const std::array<std::string_view, 6> setup = {"OUTPUT", "ECHO", "XYZ_FILE", "ECHO_INCR", "OUTPUT_BIN", "OUTPUT"};
  using Names = std::vector<std::string_view>;
  // OUTPUT_B begins with OUTPUT and abbreviates OUTPUT_BIN.
  const std::pair<std::string_view, Names> cases[] = {
      {"OUTPUT_B            ", {"OUTPUT", "OUTPUT_BIN"}},
      {"ECHO_I", {"ECHO", "ECHO_INCR"}},
      {"XYZ_FILES", {"XYZ_FILE"}},
      {"ECHO", {}},
      {"FROB", {}},
  };
  for (const auto& [word, names] : cases) EXPECT_EQ(KeywordMatches(word, setup), names) << word;
  // The names are joined with a comma and a blank.
  EXPECT_EQ(KeywordListText(KeywordMatches("OUTPUT_B", setup)), "OUTPUT, OUTPUT_BIN");
}

TEST_F(KeywordsTest, ReadModeOptionWordsAndMessages) {
  struct Case {
    std::string line;
    bool before, deflt, after;
    std::string said;
  };
  // An invalid or missing word leaves the flag as it was; DEFAULT, whole or abbreviated, sets the
  // given default, and Of is enough to pick OFF over ON.
  const Case cases[] = {
      {"PAUSE_AT_END on", false, false, true, " -- Mode PAUSE AT END set ON\n"},
      {"PAUSE_AT_END Of", true, true, false, " -- Mode PAUSE AT END set OFF\n"},
      {"PAUSE_AT_END default", true, false, false, " -- Mode PAUSE AT END set TO DEFAULT VALUE=OFF\n"},
      {"PAUSE_AT_END DEF", false, true, true, " -- Mode PAUSE AT END set to default value=ON\n"},
      {"PAUSE_AT_END maybe  ", true, false, true,
       "  --- WARNING --- Invalid option in landrix.input for PAUSE AT END##PAUSE_AT_END maybe## -- cannot take "
       "\"maybe\": not ON, OFF or DEFAULT\n"},
      {"PAUSE_AT_END", true, false, true, ""},
      // A terminal escape in the line is shown, not sent to the terminal.
      {"PAUSE_AT_END o\x1b[31mn", true, false, true,
       "  --- WARNING --- Invalid option in landrix.input for PAUSE AT END##PAUSE_AT_END o\\x1B[31mn## -- cannot "
       "take \"o\\x1B[31mn\": not ON, OFF or DEFAULT\n"},
      // A word that ends in the last column of the 80-character line is taken whole.
      {"PAUSE_AT_END" + std::string(66, ' ') + "ON", false, false, true, " -- Mode PAUSE AT END set ON\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    console.clear();
    bool flag = c.before;
    // Column 14 is the first one after "PAUSE_AT_END" and its blank.
    int pos = 14;
    support::ReadModeOption(flag, c.line, pos, "PAUSE AT END  ", c.deflt);
    EXPECT_EQ(flag, c.after);
    EXPECT_EQ(console, c.said);
  }
}

TEST_F(KeywordsTest, ReadKeywordLineStatuses) {
  struct Case {
    std::string text;
    bool withValue;
    int status;
    float value;
  };
  // Status 0 means the keyword matched, in any case, and the value was read; -2 means the value
  // was asked for but is missing or malformed; -1 means another keyword or an empty line. On
  // failure the value keeps -1.
  const Case cases[] = {
      {"LANDRIX\n", true, -2, -1.0f},
      {"landrix 8.17\n", true, 0, 8.17f},
      {" LANDRIX         8.33              \n", true, 0, 8.33f},
      {"LANDRIX 8.1x\n", true, -2, -1.0f},
      {"LANDRIX\n", false, 0, -1.0f},
      {"VORNIC 7.0\n", true, -1, -1.0f},
      {"", true, -1, -1.0f},
      {"\n", true, -1, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto src = rio::LineSource::from_string(c.text);
    int status = 99;
    float value = -1.0f;
    support::ReadKeywordLine(*src, "LANDRIX", status, c.withValue ? &value : nullptr);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(KeywordsTest, AppendingIntegers) {
  std::string out = "old";
  // The out text is replaced, not extended: the prefix loses its trailing blanks and the number
  // follows, so "run   " and 7 give "run7".
  support::AppendInteger(out, "   ", -12);
  EXPECT_EQ(out, "-12");
  support::AppendInteger(out, "run   ", 7);
  EXPECT_EQ(out, "run7");
  // Zero padding fills up to the width: 7 in 4 columns gives 0007, and 1234567 already fills 7.
  support::AppendIntegerZeroPad(out, "echo  ", 7, 4);
  EXPECT_EQ(out, "echo0007");
  support::AppendIntegerZeroPad(out, "out-", 1234567, 7);
  EXPECT_EQ(out, "out-1234567");
}

TEST_F(KeywordsTest, UpperCaseAndChangeCase) {
  std::string t = "abc Def 9z  ";
  support::UpperCase(t);
  EXPECT_EQ(t, "ABC DEF 9Z  ");
  // Mode 2 lowers, mode 1 raises, ChangeCase(t, 1, 2) raises only the first two characters, and
  // mode 3 changes nothing.
  support::ChangeCase(t, 2);
  EXPECT_EQ(t, "abc def 9z  ");
  support::ChangeCase(t, 1, 2);
  EXPECT_EQ(t, "ABc def 9z  ");
  support::ChangeCase(t, 3);
  EXPECT_EQ(t, "ABc def 9z  ");
}

TEST_F(KeywordsTest, CountCharUpToTheLastNonBlank) {
  // Trailing blanks are not counted, so "a b c   " has only 2 blanks.
  EXPECT_EQ(support::CountChar("a,b,,c  ", ','), 3);
  EXPECT_EQ(support::CountChar("a b c   ", ' '), 2);
  EXPECT_EQ(support::CountChar("    ", ' '), 0);
}

TEST_F(KeywordsTest, FirstWordsTakenFromTexts) {
  std::string text = "   Hello World  ";
  std::string out;
  support::ChangeCaseCopy(out, text, 1);
  EXPECT_EQ(out, Pad20("HELLO"));
  // The source loses its leading blanks but keeps its length of 16.
  EXPECT_EQ(text, "Hello World     ");
  std::string noBlank = "Word";
  support::ChangeCaseCopy(out, noBlank);
  // A text with no blank gives a blank word.
  EXPECT_EQ(out, Pad20(""));

  std::string line = "  first  second third ";
  std::string word;
  support::SplitFirstWord(line, word);
  EXPECT_EQ(word, "first");
  // The first word and its leading blanks are taken out of the line.
  EXPECT_EQ(rio::trim_right(line), "second third");
  std::string single = "alone";
  support::SplitFirstWord(single, word);
  EXPECT_EQ(word, "");
  EXPECT_EQ(single, "alone");
}

TEST_F(KeywordsTest, AppendRealWidthRule) {
  std::string out;
  int width = 8;
  // A given width is used as is and the prefix loses its trailing blanks: 2.5 with 3 decimals in 8
  // columns is "   2.500".
  support::AppendReal(out, "x=  ", 2.5, width, 3);
  EXPECT_EQ(out, "x=   2.500");
  width = 0;
  // A width of 0 asks for a computed one, and out is replaced again.
  support::AppendReal(out, "y=", 100.0, width, 2);
  EXPECT_EQ(width, 25);   // ln 100 + 1 truncated, plus 20
  EXPECT_EQ(out, "y=" + std::string(19, ' ') + "100.00");
  width = 0;
  support::AppendReal(out, "z=", -1.0, width, 0);
  EXPECT_EQ(width, 22);   // one short of the 23 characters needed
  EXPECT_EQ(out, "z=" + std::string(22, '*'));
  width = 0;
  support::AppendReal(out, "", 0.0, width, 4);
  EXPECT_EQ(width, 21);
}

TEST_F(KeywordsTest, FindEndStringStopsBehindTheEndLine) {
  auto src = rio::LineSource::from_string("data 1\n\n  endx\n  End of section\nafter\n");
  // Lines are compared by their first word in any case: "endx" is passed over, "End of section"
  // stops the search, and the next read gives the line after it.
  support::FindEndString(*src, "END");
  std::string rest;
  ASSERT_EQ(src->read_line(rest), rio::Status::Ok);
  EXPECT_EQ(rest, "after");

  // An abbreviation matches one end word, but not two.
  src = rio::LineSource::from_string("EN\nSTOP\nlast\n");
  support::FindEndString(*src, "END", "ENDALL", "stop");
  ASSERT_EQ(src->read_line(rest), rio::Status::Ok);
  EXPECT_EQ(rest, "last");
  src = rio::LineSource::from_string("EN\nlast\n");
  support::FindEndString(*src, "END", "STOP");
  ASSERT_EQ(src->read_line(rest), rio::Status::Ok);
  EXPECT_EQ(rest, "last");
}

TEST_F(KeywordsTest, FindEndStringEndsTheRunAtTheEndOfTheFile) {
  auto src = rio::LineSource::from_string("nothing\nhere\n");
  EXPECT_EQ(ExitStatus([&] { support::FindEndString(*src, "end", "", "Stop"); }), 1);
  // Reaching the end of the input ends the run with status 1; the message lists the end words in
  // capitals without the blank one.
  EXPECT_EQ(console.substr(0, console.find('\n')),
            "  --- ERROR --- END of file while searching for END strings = END,STOP");
}

TEST_F(KeywordsTest, FileExistsLooksOnlyWhenAsked) {
  const std::string name = Path("there.txt");
  { std::ofstream(name) << "x"; }
  // Trailing blanks in the name are ignored.
  EXPECT_TRUE(support::FileExists(true, name + "   "));
  // With false the file is not looked for and the answer is false.
  EXPECT_FALSE(support::FileExists(false, name));
  EXPECT_FALSE(support::FileExists(true, Path("missing.txt")));
  // Found the way the readers find it: separators and letter case forgiven.
  EXPECT_TRUE(support::FileExists(true, Path("THERE.TXT")));
}

}  // namespace
}  // namespace support_test
