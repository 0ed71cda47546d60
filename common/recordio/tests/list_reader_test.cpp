/*
 * Exercises ListReader over a LineSource and the one-line read_from_line. Each read returns Ok,
 * End or Error, and error_text names the source and the line. The cases cover separators, nulls
 * that leave targets untouched, repeat counts, a slash that ends a read, quoted and unquoted
 * texts, logicals, and real exponent forms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "recordio.h"

namespace {

TEST(ListReader, EveryReadStartsOnANewLineAndSpansLines) {
  auto src = rio::LineSource::from_string("1,2\n\n3 4 5\n6\n", "numbers.dat");
  rio::ListReader in(*src);
  int a = 0, b = 0, c = 0;
  ASSERT_EQ(in.read(a, b, c), rio::Status::Ok);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  ASSERT_EQ(in.read(a), rio::Status::Ok);
  EXPECT_EQ(a, 6);
  EXPECT_EQ(in.read(a), rio::Status::End);
  EXPECT_NE(in.error_text().find("numbers.dat"), std::string::npos);
}

// Whether a record held more than a read took is told of the line the read ended on.
TEST(ListReader, ItemsLeftOnTheLineTheReadEndedOn) {
  auto src = rio::LineSource::from_string("1 2 3 , \r\n1 2\n3 4\n1\n2 3,\t\n", "items.dat");
  rio::ListReader in(*src);
  int a = 0, b = 0, c = 0;
  // The first read ends on "1 2 3 , ", whose trailing comma and blanks count as no item. The
  // second read ends on "3 4" with 4 unread. The third ends on "2 3," followed by a tab, which
  // leaves nothing.
  for (const bool left : {false, true, false}) {
    ASSERT_EQ(in.read(a, b, c), rio::Status::Ok);
    EXPECT_EQ(in.items_left_on_line(), left) << a << b << c;
  }
  ASSERT_EQ(in.read(a), rio::Status::End);
  EXPECT_FALSE(in.items_left_on_line());
}

TEST(ListReader, CrlfReadsLikeLf) {
  // The carriage return must not stick to the unquoted text "abc".
  for (const char* text : {"1.5 abc\n7\n", "1.5 abc\r\n7\r\n"}) {
    auto src = rio::LineSource::from_string(text);
    rio::ListReader in(*src);
    double x = 0;
    std::string s;
    int n = 0;
    ASSERT_EQ(in.read(x, s), rio::Status::Ok);
    ASSERT_EQ(in.read(n), rio::Status::Ok);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(n, 7);
  }
}

TEST(ListReader, NullsRepeatsAndSlash) {
  struct Case {
    const char* text;
    int expected[5];
  };
  // An expected -1 marks a target left as it was, by a null or after a slash. In "2* 7 2*,8", the
  // first "2*" gives two nulls, 7 fills the third target and the second "2*" gives two more, so 8
  // is never taken.
  const Case cases[] = {
      {"1,,3,,5", {1, -1, 3, -1, 5}},
      {",2 , 3,,,", {-1, 2, 3, -1, -1}},
      {"3*0 2*9", {0, 0, 0, 9, 9}},
      {"2* 7 2*,8", {-1, -1, 7, -1, -1}},
      {"1 2 /", {1, 2, -1, -1, -1}},
      {"1 2/ 3", {1, 2, -1, -1, -1}},
      {"1,\n2\n3,4,\n\n5", {1, 2, 3, 4, 5}},
      {"6*4", {4, 4, 4, 4, 4}},
      {"1\n,2,3\n4 5", {1, 2, 3, 4, 5}},    // a line end then a comma: one separator
      {"1,\n,3 4 5", {1, -1, 3, 4, 5}},     // comma, line end, comma: a null
      {"3*\n4 5", {-1, -1, -1, 4, 5}},      // "r*" at a line end: r nulls
      {"1 2 3\t,\t4\t5", {1, 2, 3, 4, 5}},  // tabs count as blanks
  };
  for (const auto& c : cases) {
    auto src = rio::LineSource::from_string(c.text);
    rio::ListReader in(*src);
    int v[5] = {-1, -1, -1, -1, -1};
    ASSERT_EQ(in.read(v[0], v[1], v[2], v[3], v[4]), rio::Status::Ok) << c.text;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(v[k], c.expected[k]) << c.text << " item " << k;
  }
}

TEST(ListReader, ValueKinds) {
  // An unquoted text may hold slashes and backslashes without a slash ending the read. Inside
  // apostrophes, a doubled apostrophe stands for one.
  auto src = rio::LineSource::from_string(
      "'it''s here' \"a, b\" /home/user/run.rst2 C:\\data\\x.txt\n"
      "T .false. .True. f\n"
      "0.15000-119 1.5+3 2d2 -7 .5 5. 1E5 -0.25e-1\n"
      "2*'q'\n");
  rio::ListReader in(*src);
  std::string a, b, c, d;
  ASSERT_EQ(in.read(a, b, c, d), rio::Status::Ok);
  EXPECT_EQ(a, "it's here");
  EXPECT_EQ(b, "a, b");
  EXPECT_EQ(c, "/home/user/run.rst2");
  EXPECT_EQ(d, "C:\\data\\x.txt");
  bool l[4] = {};
  ASSERT_EQ(in.read(l[0], l[1], l[2], l[3]), rio::Status::Ok);
  EXPECT_TRUE(l[0]);
  EXPECT_FALSE(l[1]);
  EXPECT_TRUE(l[2]);
  EXPECT_FALSE(l[3]);
  double x[6] = {};
  float f = 0;
  long long n = 0;
  ASSERT_EQ(in.read(x[0], x[1], x[2], n, x[3], x[4], x[5], f), rio::Status::Ok);
  // A sign after the digits starts an exponent without a letter, so "0.15000-119" reads as
  // 0.15000e-119 and "1.5+3" as 1500. A "d" works as "e" in "2d2".
  EXPECT_EQ(x[0], 0.15000e-119);
  EXPECT_EQ(x[1], 1500.0);
  EXPECT_EQ(x[2], 200.0);
  EXPECT_EQ(n, -7);
  EXPECT_EQ(x[3], 0.5);
  EXPECT_EQ(x[4], 5.0);
  EXPECT_EQ(x[5], 1e5);
  EXPECT_EQ(f, -0.025f);
  ASSERT_EQ(in.read(a, b), rio::Status::Ok);
  EXPECT_EQ(a, "q");
  EXPECT_EQ(b, "q");
}

TEST(ListReader, BadValuesNameFileAndLine) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // The reported line is the one holding the bad item, counting the blank lines skipped to reach
  // it.
  const Case cases[] = {
      {"5\n1.0\n", "at line 2"},     // an integer accepts no point
      {"5\n\n\nabc\n", "at line 4"}, // after skipped blank lines
      {"5\n99999999999\n", "at line 2"},
      {"5\n'7'\n", "at line 2"},
      // A quote where a number is read opens no text item running on through the file.
      {"5 'x\n6\n7 'y\n", "at line 1: bad integer ''x'"},
      {"5 \"7\n8\"\n", "at line 1"},
  };
  for (const auto& c : cases) {
    auto src = rio::LineSource::from_string(c.text, "params.txt");
    rio::ListReader in(*src);
    int a = 0, b = 0;
    EXPECT_EQ(in.read(a, b), rio::Status::Error) << c.text;
    EXPECT_NE(in.error_text().find("params.txt"), std::string::npos) << in.error_text();
    EXPECT_NE(in.error_text().find(c.fragment), std::string::npos) << in.error_text();
  }
  auto src = rio::LineSource::from_string("1.0\n", "x");
  rio::ListReader in(*src);
  int a = 0;
  ASSERT_EQ(in.read(a), rio::Status::Error);
  EXPECT_EQ(in.error_text(), "Error reading x at line 1: bad integer '1.0'");
}

// Reals are read in place where a plain number is followed by an item end; everything
// else must still go the general way.
TEST(ListReader, RealsInPlaceAndOtherwise) {
  // -99 marks a target the read did not set. On Error, targets filled before the bad item keep
  // their values, as "1 2 3 1.5e" shows.
  const double null = -99;
  struct Case {
    const char* text;
    rio::Status status;
    double expected[4];
  };
  // "1e-400" becomes 0 and is accepted, while "1e400" is an Error. "9007199254740993" must round
  // the same way the matching double literal does.
  const Case cases[] = {
      {"1.5,2.5 -3e2\t4d1", rio::Status::Ok, {1.5, 2.5, -300, 40}},
      {"2*1.5 3*", rio::Status::Ok, {1.5, 1.5, null, null}},
      {"1.5/ 2", rio::Status::Ok, {1.5, null, null, null}},
      {"1.5+3 .5 5. 0.1234567890123456789012", rio::Status::Ok, {1500, 0.5, 5, 0.1234567890123456789012}},
      {"1e-400 1e22 123456789012345678e-30 9007199254740993", rio::Status::Ok,
       {0, 1e22, 123456789012345678e-30, 9007199254740993.0}},
      {"1 2 3 1.5e", rio::Status::Error, {1, 2, 3, null}},
      {"1.5x", rio::Status::Error, {null, null, null, null}},
      {"1e400", rio::Status::Error, {null, null, null, null}},
      {"1.5'", rio::Status::Error, {null, null, null, null}},
  };
  for (const auto& c : cases) {
    double v[4] = {null, null, null, null};
    EXPECT_EQ(rio::read_from_line(c.text, v[0], v[1], v[2], v[3]), c.status) << c.text;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(v[k], c.expected[k]) << c.text << " item " << k;
  }
  double z = 1;
  ASSERT_EQ(rio::read_from_line("-0.0", z), rio::Status::Ok);
  EXPECT_TRUE(z == 0.0 && std::signbit(z));
}

TEST(ListReader, EndWhenValuesRunOut) {
  auto src = rio::LineSource::from_string("1 2\n\n");
  rio::ListReader in(*src);
  int a = 0, b = 0, c = 0;
  // Only two values exist, so after storing them the read returns End and still sets an error
  // text.
  EXPECT_EQ(in.read(a, b, c), rio::Status::End);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_FALSE(in.error_text().empty());
}

TEST(ListReader, WholeLineAndEmptyReadsConsumeOneLine) {
  auto src = rio::LineSource::from_string("title line\nskipped 1 2\n  spaced text  \n3\n");
  rio::ListReader in(*src);
  std::string line;
  ASSERT_EQ(in.read_line(line), rio::Status::Ok);
  EXPECT_EQ(line, "title line");
  // An empty list of targets consumes the whole next line and takes nothing from it. read_line, by
  // contrast, keeps the line's blanks.
  ASSERT_EQ(in.read(std::span<const rio::Target>()), rio::Status::Ok);
  ASSERT_EQ(in.read_line(line), rio::Status::Ok);
  EXPECT_EQ(line, "  spaced text  ");
  int n = 0;
  ASSERT_EQ(in.read(n), rio::Status::Ok);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(in.read_line(line), rio::Status::End);
}

TEST(ReadFromLine, TakesValuesFromOneLineOnly) {
  int a = 0, b = 0;
  double x = 0;
  EXPECT_EQ(rio::read_from_line("4, 2.5e1", a, x), rio::Status::Ok);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(x, 25.0);
  // With one value on the line, b goes unfilled and the result is End rather than Error.
  EXPECT_EQ(rio::read_from_line("7", a, b), rio::Status::End);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(rio::read_from_line("x", a), rio::Status::Error);
  std::string s;
  // A text whose quote never closes runs off the line, which also gives End.
  EXPECT_EQ(rio::read_from_line("'open quote", s), rio::Status::End);
  // The leading slash of "/x/y" belongs to the text, while the lone "/" after 1 ends the read
  // before b.
  EXPECT_EQ(rio::read_from_line(" /x/y 1 /", s, a, b), rio::Status::Ok);
  EXPECT_EQ(s, "/x/y");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);  // left as it was
}

}  // namespace
