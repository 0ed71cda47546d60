// The bank layout read and written, fields that must grow, and the DXF drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "bank_dxf.h"
#include "bank_files.h"
#include "scratch_dir.h"
#include "wide_field.h"

namespace {

using banksieve::BankFileReader;
using banksieve::BankPoint;
using banksieve::ContourBank;

// A header record is the label padded to 7 columns, then the point count right-aligned in columns
// 8-16, so every header is 16 characters wide.
TEST(BankRecords, HeaderAndPointLayouts) {
  EXPECT_EQ(banksieve::BankHeaderRecord("BANK02 ", 5), "BANK02         5");
  EXPECT_EQ(banksieve::BankHeaderRecord("AB", 200), "AB           200");
  const BankPoint p{100.0, 500.0, 10.5};
  // kThinnedPoints writes x, y and z in fields of 12, 12 and 10 columns with three decimals.
  EXPECT_EQ(banksieve::BankPointRecord(p, banksieve::kThinnedPoints), "     100.000     500.000    10.500");
  // kLoopPoints widens x and y to 15 columns and uses four decimals; z stays 10 columns wide.
  EXPECT_EQ(banksieve::BankPointRecord(p, banksieve::kLoopPoints), "       100.0000       500.0000   10.5000");
  // -0.0004 rounds to zero at three decimals and is written as 0.000, with no minus sign.
  EXPECT_EQ(banksieve::BankPointRecord({-0.0004, 0.25, -1.0}, banksieve::kThinnedPoints),
            "       0.000       0.250    -1.000");
}

// A value too wide takes the room it needs, never asterisks; set off by a blank after a
// field so that the record reads back.
TEST(BankRecords, FieldsGrowInsteadOfAsterisks) {
  // grew is the value PutWideF returns, true only when the text needed more than w columns; d is
  // the number of decimals.
  struct Case {
    double v;
    int w, d;
    const char* text;
    bool grew;
  };
  // 9999999.994 rounds to exactly 10 characters and does not grow, while 10000000.00 needs 11.
  // -0.5 fits in 4 only by dropping the leading zero. NaN is right-aligned like a number.
  const Case cases[] = {
      {9999999.994, 10, 2, "9999999.99", false},  {10000000.0, 10, 2, "10000000.00", true},
      {-999999.5, 10, 2, "-999999.50", false},    {-1234567.125, 10, 2, "-1234567.13", true},
      {-0.5, 4, 2, "-.50", false},                {std::nan(""), 10, 2, "       NaN", false},
      {123456789.5, 12, 3, "123456789.500", true},
  };
  // The leading "|" checks that PutWideF appends to out rather than replacing it.
  for (const Case& c : cases) {
    std::string out = "|";
    EXPECT_EQ(banksieve::PutWideF(out, c.v, c.w, c.d), c.grew) << c.text;
    EXPECT_EQ(out, std::string("|") + c.text);
  }
  // Each field overflows its width (13 for 12, 14 for 12, 12 for 10). Every field after the first
  // that has no leading blank of its own gets one blank in front of it.
  EXPECT_EQ(banksieve::BankPointRecord({123456789.5, 1.0E9, -1234567.0}, banksieve::kThinnedPoints),
            "123456789.500 1000000000.000 -1234567.000");
  // Only x grows here, by one column. y still carries seven leading blanks in its 12 columns, so
  // nothing is added and the record is 35 characters instead of 34.
  EXPECT_EQ(banksieve::BankPointRecord({-99999999.5, 1.0, 2.0}, banksieve::kThinnedPoints),
            "-99999999.500       1.000     2.000");
  // A value that fills its field exactly is set off too; the record keeps its columns otherwise.
  const struct {
    BankPoint p;
    // A reference to one of the layout constants, which outlive this local array.
    const banksieve::PointLayout& layout;
    const char* record;
  } filling[] = {
      {{3100100.0, 10070003.0, 250.0}, banksieve::kThinnedPoints, " 3100100.000 10070003.000   250.000"},
      {{1.0, 2.0, -99999.999}, banksieve::kThinnedPoints, "       1.000       2.000 -99999.999"},
      {{99999999.999, 1.0, 2.0}, banksieve::kThinnedPoints, "99999999.999       1.000     2.000"},
      {{1.0, 1000000000.0, 2.0}, banksieve::kLoopPoints, "         1.0000 1000000000.0000    2.0000"},
  };
  // In the first case y is exactly 12 characters and gets a blank before it. In the third case the
  // full-width x is first and gets none. The last case shows the same rule under the loop layout.
  for (const auto& f : filling) EXPECT_EQ(banksieve::BankPointRecord(f.p, f.layout), f.record);
}

// The window record's four values may span lines and be separated by commas. A header's text after
// column 16 is not read.
TEST(BankFileReader, WindowHeadersAndPoints) {
  // CRLF lines, text after column 16, a point over two lines, an empty bank, commas.
  const auto src = rio::LineSource::from_string(
      "1000 0\r\n 125, 0\r\n"
      "BANK01        12    7    8    9\r\n"
      "1 2\r\n3\r\n4,5,6 ignored\r\n7 8 9\r\n1 1 1\r\n2 2 2\r\n3 3 3\r\n4 4 4\r\n5 5 5\r\n6 6 6\r\n7 7 7\r\n8 8 8\r\n9 9 9\r\n"
      "EMPTY          0\r\n"
      "LAST       0   2\r\n1.5E+3 -2 0\r\n1 1 1\r\n",
      "in.ctr");
  BankFileReader reader(*src);
  banksieve::BankWindow w;
  // The window values come in the order top, bottom, right, left.
  ASSERT_TRUE(reader.ReadWindow(w));
  EXPECT_EQ(w.top, 1000.0);
  EXPECT_EQ(w.bottom, 0.0);
  EXPECT_EQ(w.right, 125.0);
  EXPECT_EQ(w.left, 0.0);
  ContourBank b;
  ASSERT_EQ(reader.ReadBank(b), BankFileReader::Next::Bank);
  // The label keeps all 7 columns, trailing blank included.
  EXPECT_EQ(b.label, "BANK01 ");
  ASSERT_EQ(b.points.size(), 12u);
  // Point 0 is 1 2 on one line and 3 on the next, so a point may continue on a following line.
  EXPECT_EQ(b.points[0].z, 3.0);
  // After the third value of 4,5,6 the rest of that line is skipped, and point 2 starts on the
  // next line.
  EXPECT_EQ(b.points[1].x, 4.0);
  EXPECT_EQ(b.points[1].z, 6.0);
  EXPECT_EQ(b.points[11].y, 9.0);
  // The same bank object is reused, and the empty result shows ReadBank replaces its points rather
  // than appending to them.
  ASSERT_EQ(reader.ReadBank(b), BankFileReader::Next::Bank);
  EXPECT_EQ(b.label, "EMPTY  ");
  EXPECT_TRUE(b.points.empty());
  // Blanks inside the count field are ignored, as in any integer field.
  ASSERT_EQ(reader.ReadBank(b), BankFileReader::Next::Bank);
  EXPECT_EQ(b.label, "LAST   ");
  ASSERT_EQ(b.points.size(), 2u) << "\"0   2\" in columns 8-16 reads as 2";
  // Exponent notation reads: 1.5E+3 gives 1500.
  EXPECT_EQ(b.points[0].x, 1500.0);
  EXPECT_EQ(reader.ReadBank(b), BankFileReader::Next::End);
}

// Input that runs out exactly where the next header would start is a normal End, not a failure.
TEST(BankFileReader, EndWhereAHeaderIsDue) {
  const auto src = rio::LineSource::from_string("1 2 3 4\nA              1\n1 2 3\n", "t.ctr");
  BankFileReader reader(*src);
  banksieve::BankWindow w;
  ASSERT_TRUE(reader.ReadWindow(w));
  ContourBank b;
  EXPECT_EQ(reader.ReadBank(b), BankFileReader::Next::Bank);
  EXPECT_EQ(reader.ReadBank(b), BankFileReader::Next::End);
}

// Each expected text is matched as a substring of error(), so only the stable start of each
// message is given.
TEST(BankFileReader, FailuresNameTheFileAndLine) {
  std::string many = "1 2 3 4\n";
  for (int i = 0; i < 2001; ++i) many += "B              0\n";
  struct Case {
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"", "End of file reading bad.ctr after line 0"},
      {"1 2 3\n", "End of file reading bad.ctr after line 1"},
      {"1 2 x 4\n", "Error reading bad.ctr at line 1"},
      {"1 2 3 4\nBANK01    1.5\n1 2 3\n", "bad.ctr, line 2: the point count in columns 8-16"},
      {"1 2 3 4\nBANK01        -1\n", "bad.ctr, line 2: a negative point count"},
      {"1 2 3 4\nBANK01       201\n", "bad.ctr, line 2: more than 200 points"},
      {"1 2 3 4\nBANK01         2\n1 2 3\n", "End of file reading bad.ctr after line 3: the file ends inside the points of bank 1"},
      {"1 2 3 4\nBANK01         2\n1 2 3\n1 2\n", "End of file reading bad.ctr after line 4: the file ends inside"},
      {"1 2 3 4\nBANK01         1\n1 2 q\n", "Error reading bad.ctr at line 3"},
      {many, "bad.ctr, line 2002: more than 2000 banks"},
      // A value that is not a finite number is no value.
      {"1 nan 3 4\n", "bad.ctr, line 1: a value of the window record (top, bottom, right, left) is not a finite"},
      {"1 2 3 -Inf\n", "bad.ctr, line 1: a value of the window record"},
      {"1 2 3 4\nBANK01         2\n1 2 3\n4 5 NaN\n", "bad.ctr, line 4: a value of a point of bank 1 is not a finite number"},
      {"1 2 3 4\nBANK01         1\ninf 2 3\n", "bad.ctr, line 3: a value of a point of bank 1 is not"},
  };
  for (const Case& c : cases) {
    const auto src = rio::LineSource::from_string(c.text, "bad.ctr");
    BankFileReader reader(*src);
    banksieve::BankWindow w;
    ContourBank b;
    // Banks are read until Failed. Reaching End first fails the test, so every case here must be
    // reported as an error.
    bool failed = !reader.ReadWindow(w);
    while (!failed) {
      const auto next = reader.ReadBank(b);
      ASSERT_NE(next, BankFileReader::Next::End) << c.says;
      failed = next == BankFileReader::Next::Failed;
    }
    EXPECT_NE(reader.error().find(c.says), std::string::npos) << reader.error();
  }
}

class BankDxf : public testkit::ScratchTest {};

// WriteBankDxf is handed the thinned file's writer and draws from the records it reads back from
// that file.
TEST_F(BankDxf, ReadsTheThinnedFileBack) {
  // Read back finished but not yet under its name.
  rio::TextWriter thinned;
  ASSERT_TRUE(thinned.open_whole(Path("t.thn")));
  banksieve::WriteBankRecords(thinned, "LAST   ", std::vector<BankPoint>{{1.0, 2.0, 3.0}, {12345678.9, -5.125, 0.0}},
                              banksieve::kThinnedPoints);
  // finish() comes before WriteBankDxf so that the written records are there to read back.
  ASSERT_TRUE(thinned.finish());
  rio::TextWriter dxf;
  ASSERT_TRUE(dxf.open(Path("t.dxf")));
  std::string error;
  ASSERT_TRUE(banksieve::WriteBankDxf(thinned, dxf, error)) << error;
  ASSERT_TRUE(dxf.close());
  // Each vertex carries x, y and z under group codes 10, 20 and 30, each 10 columns wide with two
  // decimals.
  const auto vertex = [](const char* x, const char* y, const char* z) {
    return std::string("  0\nVERTEX\n  8\nCONTINUOUS\n 62\n1\n 10\n") + x + "\n 20\n" + y + "\n 30\n" + z +
           "\n 70\n    32\n";
  };
  // The bank label does not appear in the drawing. -5.125 becomes -5.13, so the tie rounds away
  // from zero. 12345678.90 grows to 11 columns.
  EXPECT_EQ(testkit::ReadFile(Path("t.dxf")),
            "  0\nSECTION\n  2\nENTITIES\n"
            "  0\nPOLYLINE\n  8\nCOUNTOUR\n  6\nCONTINUOUS\n 62\n1\n 66\n     1\n 70\n     8\n" +
                vertex("      1.00", "      2.00", "      3.00") +
                vertex("12345678.90", "     -5.13", "      0.00") + "  0\nSEQEND\n  0\nENDSEC\n  0\nEOF\n");
}

// With no banks the drawing is only the section head and tail. Once the thinned file is removed,
// the read-back fails and error names its path.
TEST_F(BankDxf, EmptyThinnedFileGivesHeadAndTail) {
  rio::TextWriter thinned;
  ASSERT_TRUE(thinned.open_whole(Path("t.thn")));
  ASSERT_TRUE(thinned.close());
  rio::TextWriter dxf;
  ASSERT_TRUE(dxf.open(Path("t.dxf")));
  std::string error;
  ASSERT_TRUE(banksieve::WriteBankDxf(thinned, dxf, error));
  ASSERT_TRUE(dxf.close());
  EXPECT_EQ(testkit::ReadFile(Path("t.dxf")), "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n");
  std::filesystem::remove(Path("t.thn"));
  EXPECT_FALSE(banksieve::WriteBankDxf(thinned, dxf, error));
  EXPECT_EQ(error, "Cannot open " + Path("t.thn") + " to read it back");
}

}  // namespace
