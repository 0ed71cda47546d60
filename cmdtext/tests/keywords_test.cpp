/*
 * Checks cmdtext's keyword tables, keyword lookup and help listings against fixed expected values.
 * The shared table kDxf has overlapping prefixes, so the lookup cases can reach exact, unique,
 * ambiguous and missing matches. The listing tests collect records through a sink into a vector,
 * one string per record with no line end. The last test checks that the default sink writes each
 * record and a newline to standard output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdtext.h"

namespace {

using cmdtext::KeywordTable;

// BLOCK is both a full keyword and a prefix of BLOCK_RECORD, and ENDSEC, ENDTAB and ENDBLK share
// "END", so one table gives exact, ambiguous and unique cases.
const KeywordTable kDxf{{"BLOCK", 5},  {"ENDSEC", 6}, {"ENDTAB", 6},
                        {"ENDBLK", 6}, {"SEQEND", 6}, {"BLOCK_RECORD", 12}};

TEST(CmdTextKeywordTable, HoldsFixedEntriesLengthsHelpAndTheEndEntry) {
  const KeywordTable t{{"EXIT", 4, "Exit the program"}, {"HELP", 4}};
  // Two rows and the end entry: 20 blanks with listed length -1.
  ASSERT_EQ(t.entries().size(), 3u);
  EXPECT_EQ(t.entries()[0], "EXIT                ");
  EXPECT_EQ(t.entries()[2], std::string(20, ' '));
  EXPECT_EQ(std::vector<int>(t.lengths().begin(), t.lengths().end()), (std::vector<int>{4, 4, -1}));
  EXPECT_EQ(t.helps()[0], "Exit the program                        ");
  EXPECT_EQ(t.helps()[1], std::string(40, ' '));
  EXPECT_EQ(t.count(), 2);
}

TEST(CmdTextMatchKeyword, ExactOrUniqueAbbreviation) {
  struct Case {
    std::string word;
    int exact, abbrev;
  };
  // "END" equals entries 2, 3 and 4 in its first three positions and none is listed with length 3,
  // so count is 3: MatchKeyword gives 0 and MatchKeywordAbbrev gives 1. "BLOCKS" has L = 6 and
  // meets the blank at position 6 of "BLOCK ", so nothing matches.
  const Case cases[] = {
      {"BLOCK", 1, 1},                 // a full keyword wins over BLOCK_RECORD / counts twice
      {"BLOCK_R", 6, 6},
      {"SEQ", 5, 5},
      {"END", 0, 1},                   // ambiguous
      {"ENDS", 2, 2},
      {"ENDSEC", 2, 2},
      {"BLOCKS", 0, -1},               // longer than a keyword: never matches it
      {"X", 0, -1},
      {"", 0, 0},
      {std::string(20, ' '), 0, 0},
      {"BLOCK_RECORD", 6, 6},
      {"block", 0, -1},                // callers upper-case first
      {"SEQEND  more words", 5, 5},    // only the first word counts
      {" SEQ", 0, -1},                 // leading blanks are part of the compared text
      {"BLOCK_RECORDXXXXXXXXXXXX", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.word + "]");
    // Preset to a value no case expects, so a call that left index unset would fail.
    int index = 99;
    cmdtext::MatchKeyword(c.word, kDxf, index);
    EXPECT_EQ(index, c.exact);
    index = 99;
    cmdtext::MatchKeywordAbbrev(c.word, kDxf, index);
    EXPECT_EQ(index, c.abbrev);
  }
}

TEST(CmdTextMatchKeyword, ListedLengthsDecide) {
  int index = -9;
  // A later exact match wins over an earlier abbreviation.
  cmdtext::MatchKeyword("ABC", KeywordTable{{"ABCD", 4}, {"ABC", 3}}, index);
  EXPECT_EQ(index, 2);
  // The exact-length rule uses the listed length, not the padded entry.
  cmdtext::MatchKeyword("ABC", KeywordTable{{"ABC", 2}, {"ABCD", 4}}, index);
  EXPECT_EQ(index, 0);
  // The search stops at the first listed length of 0 or less.
  const KeywordTable stopped{{"AB", 2}, {"CD", 0}, {"EF", 2}};
  // The row of length 0 ends the searched rows, so EF after it is never compared.
  EXPECT_EQ(stopped.count(), 1);
  cmdtext::MatchKeyword("EF", stopped, index);
  EXPECT_EQ(index, 0);
  cmdtext::MatchKeywordAbbrev("EF", stopped, index);
  EXPECT_EQ(index, -1);
}

class CmdTextListing : public ::testing::Test {
 protected:
  cmdtext::ConsoleSink Sink() {
    return [this](std::string_view record) { lines.emplace_back(record); };
  }
  std::vector<std::string> lines;
};

const std::string kHeader = "  HELP -- allowable commands";

TEST_F(CmdTextListing, ListKeywordsGolden) {
  cmdtext::ListKeywords(KeywordTable{{"EXIT", 4}, {"HELP", 4}}, Sink());
  EXPECT_EQ(lines, (std::vector<std::string>{"", kHeader, "", "  EXIT                ", "  HELP                ", ""}));

  // Entries wider than 20 are cut; narrower ones stand right-justified in the 20 columns.
  lines.clear();
  // Each one-row listing gives five records (three header lines, the keyword, the closing blank),
  // so the second call's keyword line is lines[8].
  cmdtext::ListKeywords(KeywordTable({{"ABCDEFGHIJKLMNOPQRSTUVWX", 24}}, 24), Sink());
  cmdtext::ListKeywords(KeywordTable({{"SET", 3}}, 8), Sink());
  EXPECT_EQ(lines[3], "  ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(lines[8], "              SET     ");

  lines.clear();
  // With no rows only the header and the closing blank remain.
  cmdtext::ListKeywords(KeywordTable{}, Sink());
  EXPECT_EQ(lines, (std::vector<std::string>{"", kHeader, "", ""}));
}

TEST_F(CmdTextListing, ListKeywordsColumnsPlacesTheTextOnce) {
  const KeywordTable table{{"EXIT", 4}, {"HELP", 4}};
  const std::string exit = "  EXIT                ", help = "  HELP                ", text = " -- more -- ";
  struct Case {
    int ncol;
    std::vector<std::string> lines;
  };
  // ncol 0 puts the text before the first keyword; 3 is beyond the two keywords, so the text is
  // left out as for -1.
  const Case cases[] = {
      {0, {"", kHeader, "", text, exit, help, ""}},
      {1, {"", kHeader, "", exit, text, help, ""}},
      {2, {"", kHeader, "", exit, help, text, ""}},
      {-1, {"", kHeader, "", exit, help, ""}},
      {3, {"", kHeader, "", exit, help, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ncol);
    lines.clear();
    cmdtext::ListKeywordsColumns(table, c.ncol, "-- more -- ", Sink());
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(CmdTextListingDefault, GoesToStandardOutput) {
  ::testing::internal::CaptureStdout();
  cmdtext::ListKeywords(KeywordTable{{"QUIT", 4}});
  // Flushed so that the captured text holds what fwrite and fputc still buffer.
  std::fflush(stdout);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n" + kHeader + "\n\n  QUIT                \n\n");
}

}  // namespace
