// Field numbers and the text routines.
#include <limits>

#include "toolkit_fixture.h"

namespace shell::testing {
namespace {

class FieldNumbers : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    id = DialogWithFields({{1, ""}});
  }
  int id = 0;
};

TEST_F(FieldNumbers, RealsReadAsFormattedInputWithinTheFirst32Characters) {
  struct Case {
    std::string text;
    double value;
    bool error;
  };
  const Case cases[] = {
      {"15", 15.0, false},
      {"2.5", 2.5, false},
      {"1.5D3", 1500.0, false},
      {"1.5e3", 1500.0, false},
      {"  -4  ", -4.0, false},
      {"1 5", 15.0, false},
      {"1" + std::string(31, ' ') + "x", 1.0, false},
      {"abc", 0.0, true},
      {"", 0.0, true},
      {"1.5E", 0.0, true},
      {"1e999", 0.0, true},
      {"inf", 0.0, true},
      {"nan", 0.0, true},
  };
  for (const Case& c : cases) {
    SetFieldText(id, 1, c.text);
    bool error = !c.error;
    EXPECT_EQ(GetFieldReal(id, 1, error), c.value) << '"' << c.text << '"';
    EXPECT_EQ(error, c.error) << '"' << c.text << '"';
  }
}

TEST_F(FieldNumbers, IntegersReadWithinTheFirst12CharactersAndNeverOverflow) {
  struct Case {
    std::string text;
    int value;
  };
  const Case cases[] = {
      {"", -1},
      {"7x", 0},
      {"  42  ", 42},
      {"-17", -17},
      {"2147483647", std::numeric_limits<int>::max()},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", 0},
      {"99999999999", 0},
      {"12" + std::string(10, ' ') + "x", 12},
      {"1.0", 0},
  };
  for (const Case& c : cases) {
    SetFieldText(id, 1, c.text);
    EXPECT_EQ(GetFieldInt(id, 1), c.value) << '"' << c.text << '"';
  }
}

// The refusal rule of the pages: the whole text is a number the reader takes within its
// width, where the reader itself would take the first characters alone.
TEST_F(FieldNumbers, AFieldHoldsANumberOnlyWhenTheReaderTakesItsWholeText) {
  struct Case {
    std::string text;
    bool integer, real;
  };
  const Case cases[] = {
      {"42", true, true},
      {" 2.5 ", false, true},
      {"", false, false},
      {"7x", false, false},
      {"2147483648", false, true},
      {"12" + std::string(10, ' ') + "3", false, true},   // the integer reader sees 12
      {"000000000042", true, true},
      {"0000000000042", false, true},
      {"1" + std::string(31, ' ') + "5", false, false},   // the real reader sees 1
      {"1e999", false, false},
  };
  for (const Case& c : cases) {
    SetFieldText(id, 1, c.text);
    EXPECT_EQ(FieldHoldsInt(id, 1), c.integer) << '"' << c.text << '"';
    EXPECT_EQ(FieldHoldsReal(id, 1), c.real) << '"' << c.text << '"';
  }
}

// A widened single shows the single's shortest text; any other value its shortest exact
// text; without an exponent from 0.0001 up while that fits the 11 characters of a box.
TEST_F(FieldNumbers, RealsAreWrittenInTheirShortestText) {
  struct Case {
    double value;
    std::string text;
  };
  const Case cases[] = {
      {double(-0.025f), "-0.025"},
      {double(1e-5f), "1E-05"},
      {double(0.0004f), "0.0004"},
      {double(1.8f), "1.8"},
      {double(0.1f), "0.1"},
      {1e-7, "1E-07"},
      {12345678.9, "12345678.9"},
      {3100010.25, "3100010.25"},   // single-precision, but its exact text is short: kept
      {3100010.371234, "3100010.371234"},   // too wide for a box, wider still with an exponent
      {2500.0, "2500.0"},
      {0.0, "0.0"},
      {-0.5, "-0.5"},
      {1e15, "1E+15"},
      {0.000123456, "0.000123456"},
      {1.0 / 3.0, "0.3333333333333333"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RealFieldText(c.value), c.text) << c.value;
    SetFieldReal(id, 1, c.value);
    EXPECT_EQ(Edit(id, 1), c.text);
    EXPECT_EQ(Committed(id, 1), c.text);
    // What the field shows reads back as the value, in single precision for a widened single.
    bool error = true;
    const double back = GetFieldReal(id, 1, error);
    EXPECT_FALSE(error);
    EXPECT_TRUE(back == c.value || double(float(back)) == c.value) << c.text;
  }
  SetFieldInt(id, 1, -42);
  EXPECT_EQ(Edit(id, 1), "-42");
}

TEST_F(FieldNumbers, ABlankTextKeepsOnePositionForTheCursor) {
  SetFieldText(id, 1, "");
  EXPECT_EQ(Dialog(id).field(1).length, 1);
  SetFieldText(id, 1, "abc  ");
  EXPECT_EQ(Dialog(id).field(1).length, 3);
}

TEST_F(ToolkitTest, TextLengthExtentAndLastOccurrence) {
  EXPECT_EQ(TextLength(std::string("ab\0 \0", 5)), 2);
  EXPECT_EQ(TextLength("   "), 0);
  int width = 0, height = 0;
  TextExtent("O.K.   ", width, height);
  EXPECT_EQ(width, 10 + 3 + 8 + 3);
  EXPECT_EQ(height, 12);

  struct Case {
    const char* pattern;
    const char* text;
    int at;
  };
  const Case cases[] = {
      {".", "run.grid.raw", 9}, {"\\", "a\\b\\c.sdb", 4}, {"x", "abc", 0},     {"  ", "abc  ", 4},
      {"abcd", "abc", 0},       {"ab ", "abab", 3},       {"a", "a", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(RIndex(c.pattern, c.text), c.at) << c.pattern << " in " << c.text;
}

}  // namespace
}  // namespace shell::testing
