/*
 * Drives the command loop in two ways: through the built program with typed answers, and in
 * process with a Console over a string and a KimboState. It also calls the command_text helpers
 * directly. The program runs check exact console bytes: the banner, the HELP listing, error lines
 * padded to fixed widths, the exit words, CRLF input and file-name case. The in-process tests
 * check keyword lookup by whole word and by unique abbreviation, justification of the first word,
 * cutting lines to 80 characters and the trimmed keyword listings.
 */
#include <gtest/gtest.h>

#include "command_text.h"
#include "kimbo_test_support.h"

namespace kimbo::testing {
namespace {

using CommandLoopProgram = testkit::ScratchTest;

TEST_F(CommandLoopProgram, BannerHelpAndErrorLinesAreByteExact) {
  const RunResult r = RunProgram(dir, "help\ns\nEXITNOW\n# note\n#\n#comment words\n   \nplot\n");
  EXPECT_EQ(r.status, 0);
  // The banner is the first 38 bytes of output and comes before any reply, with the version number
  // as part of the exact text.
  ASSERT_EQ(r.output.substr(0, 38), "\n   OUTPUT from PROGRAM KIMBO V 1.14\n\n");

  const std::vector<std::string> replies = Replies(r.output);
  ASSERT_EQ(replies.size(), 9u);   // eight lines and the end of input
  const std::string help = replies[0];
  const std::vector<std::string> lines = testkit::SplitLines(help);
  // The 16 lines are a blank, the heading and a blank, then 12 keyword lines (indices 3 to 14) and
  // a closing blank.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "  HELP -- allowable commands");
  EXPECT_EQ(lines[2], "");
  // Each keyword line is two blanks, the keyword padded to 25 characters ("EXIT" plus 21 blanks),
  // " : " and the description fixed to 40 characters.
  EXPECT_EQ(lines[3], "  EXIT" + std::string(21, ' ') + " : " + rio::fixed("Exit the program", 40));
  EXPECT_EQ(lines[9], "  ANALYSE" + std::string(18, ' ') + " : " + rio::fixed("Analyse the datasets ...", 40));
  EXPECT_EQ(lines[14], "  COMPARE" + std::string(18, ' ') + " : " + rio::fixed("<script> <list> <RST2>: headings only", 40));
  EXPECT_EQ(lines[15], "");

  // An error line is a 13-character prefix, the message fixed to 30 characters, two blanks, then
  // the offending word fixed to 20 characters between question marks ("S" plus 19 blanks).
  const std::string ambiguous = " ***ERROR*** " + rio::fixed("Ambiguous command", 30) + "  ?S" + std::string(19, ' ') + "?\n";
  const std::string unknown = " ***ERROR*** " + rio::fixed("Cannot understand the command", 30) + "  ?";
  // One "S" gives two error lines in a single reply: the ambiguity first, then the
  // cannot-understand line.
  EXPECT_EQ(replies[1], ambiguous + unknown + "S" + std::string(19, ' ') + "?\n");
  // "EXITNOW" (7 letters plus 13 blanks) is not taken as EXIT, so the run goes on past it.
  EXPECT_EQ(replies[2], unknown + "EXITNOW" + std::string(13, ' ') + "?\n");
  EXPECT_EQ(replies[3], "");   // comments print nothing, with or without a blank after "#"
  EXPECT_EQ(replies[4], "");
  EXPECT_EQ(replies[5], "");
  // A blank line is not skipped as the comments are; it is reported as an unknown word of 20
  // blanks.
  EXPECT_EQ(replies[6], unknown + std::string(20, ' ') + "?\n");   // a blank line
  EXPECT_EQ(rio::trim_left(replies[7]), "-- Plotting of data disabled\n");
  EXPECT_EQ(replies[8], "");   // end of input ends the program as EXIT does
}

TEST_F(CommandLoopProgram, ExitWordsEndAtOnceWithStatusZero) {
  // Lower and mixed case, the single letters and a line with leading blanks and trailing words all
  // end the run, so the "help" after each must give no reply.
  for (const std::string word : {"exit", "Exit", "e", "q", "QUIT", "  quit now"}) {
    SCOPED_TRACE(word);
    const RunResult r = RunProgram(dir, word + "\nhelp\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Replies(r.output), std::vector<std::string>{""});
  }
}

TEST_F(CommandLoopProgram, CrlfAnswersReadLikeLf) {
  // The same answers with a CR before each LF must give byte-identical output: a CR changes
  // neither matching nor any echoed word.
  const RunResult lf = RunProgram(dir, "plot\nx\ne\n");
  const RunResult crlf = RunProgram(dir, "plot\r\nx\r\ne\r\n");
  EXPECT_EQ(crlf.status, 0);
  EXPECT_EQ(crlf.output, lf.output);
}

TEST_F(CommandLoopProgram, FileNamesKeepTheirCase) {
  // The name appears in the error with its mixed case kept, fixed to 20 characters, although the
  // command word is upper-cased.
  const RunResult r = RunProgram(dir, "input Run-100.rst2\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find(" ***ERROR*** " + rio::fixed("File does not exist", 30) + "  ?" + rio::fixed("Run-100.rst2", 20) + "?"),
            std::string::npos)
      << r.output;
}

TEST(CommandLoop, TitleReadsTheNextLineAndKeepsItAtTheEndOfInput) {
  // A TITLE with nothing after it must still end the run with status 0.
  EXPECT_EQ(RunInProcess("title\n").status, 0);

  std::string output;
  // TITLE takes the whole next line, leading blanks included, and keeps it fixed to 80 characters.
  Console console("title\n  New Title text\n", &output);
  KimboState s(console);
  CommandLoop(s);
  EXPECT_EQ(s.RunTitle, rio::fixed("  New Title text", 80));
  Console ended("title\n", &output);
  KimboState kept(ended);
  CommandLoop(kept);
  EXPECT_EQ(kept.RunTitle, DefaultRunTitle());
}

TEST(CommandText, LookupByUniqueAbbreviation) {
  // The second column equals each keyword's length. Because EXITS extends EXIT, the whole-word and
  // abbreviation lookups give different results.
  const cmdtext::KeywordTable table{{"EXIT", 4}, {"SET", 3}, {"SHOW", 4}, {"SCRIPT", 6}, {"EXITS", 5}};
  struct Case {
    std::string word;
    int lookup, abbrev;
    bool ambiguous;
  } const cases[] = {
      {"SE", 2, 2, false},   {"SH", 3, 3, false},  {"SC", 4, 4, false}, {"S", 0, 1, true},
      {"EXIT", 0, 1, true},  // no exact-length rule: EXIT also begins EXITS
      {"EXITS", 5, 5, false}, {"EXITSX", 0, -1, false}, {"Q", 0, -1, false}, {"", 0, -1, false},
  };
  // Both lookups write the same index. Per the cases, the whole-word lookup leaves 0 for no match
  // or an ambiguous one. The abbreviation lookup leaves -1 for no match and 1 when ambiguous. Each
  // call prints the ambiguity message once, hence two occurrences.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    std::string output;
    Console console("", &output);
    // Words are padded to 80 characters like command lines, so the lookups must ignore trailing
    // blanks; the empty case is then 80 blanks.
    const std::string word = rio::fixed(c.word, 80);
    // Starting at 99 shows that every outcome, no match included, sets the index.
    int index = 99;
    LookupKeyword(console, word, table, index);
    EXPECT_EQ(index, c.lookup);
    LookupKeywordAbbrev(console, word, table, index);
    EXPECT_EQ(index, c.abbrev);
    EXPECT_EQ(testkit::Occurrences(output, "Ambiguous command"), c.ambiguous ? 2 : 0);
  }
}

TEST(CommandText, FirstWordJustifiedAndUpperCasedOnly) {
  std::string text = "   input Run-100.rst2 -irr" + std::string(10, ' ') + "tail";
  // Only the first 30 characters change: the 3 leading blanks go, "input" becomes "INPUT" and
  // blanks refill the end of the field. The rest of the word keeps its case, and the 6 blanks and
  // "tail" beyond column 30 keep their places.
  LeftJustifyFirstWord(text, 30);
  EXPECT_EQ(text, rio::fixed("INPUT Run-100.rst2 -irr", 30) + std::string(6, ' ') + "tail");
  std::string blank(8, ' ');
  // An all-blank field is left unchanged.
  LeftJustifyFirstWord(blank, 8);
  EXPECT_EQ(blank, std::string(8, ' '));
}

TEST(CommandText, CommandLinesAreCutTo80Characters) {
  std::string output;
  Console console("  hello " + std::string(100, 'x') + "\n", &output);
  std::string line(80, '?');
  int pos = 9;
  bool eof = true;
  // The first 80 of the 108 characters are read. The two leading blanks move to the end as the
  // first word is justified and upper-cased: 6 + 72 + 2 = 80. The position is reset from 9 to 1.
  ReadCommandLine(console, line, 80, pos, eof);
  EXPECT_FALSE(eof);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(line, "HELLO " + std::string(72, 'x') + "  ");
  // The 28 "x" beyond column 80 are dropped with their line rather than read as a second line, so
  // this read meets end of input.
  ReadCommandLine(console, line, 80, pos, eof);
  EXPECT_TRUE(eof);
}

TEST(CommandText, TrimmedListingsRightJustifyTheKeywords) {
  const cmdtext::KeywordTable table{{"HELP", 4}, {"NOFILE", 6}, {"SCREEN", 6}};
  std::string output;
  Console console("", &output);
  // The argument 1 puts the "<filename>" line after the first keyword only. Each keyword is
  // right-justified in 22 columns: 18 blanks before HELP, 16 before the six-letter ones.
  ListKeywordsColumnsTrimmed(console, table, 1, "<filename>");
  EXPECT_EQ(output, "\n  HELP -- allowable commands\n\n" + std::string(18, ' ') + "HELP\n <filename>\n" +
                        std::string(16, ' ') + "NOFILE\n" + std::string(16, ' ') + "SCREEN\n\n");
  output.clear();
  // With no extra text there are seven lines: blank, heading and blank, the three keywords and a
  // closing blank.
  ListKeywordsTrimmed(console, table);
  EXPECT_EQ(testkit::Occurrences(output, "<filename>"), 0);
  EXPECT_EQ(testkit::SplitLines(output).size(), 7u);
}

}  // namespace
}  // namespace kimbo::testing
