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

TEST_F(FieldNumbers, WrittenNumbersLoseTheirLeadingBlanks) {
  struct Case {
    double value;
    int digits;
    std::string text;
  };
  const Case cases[] = {
      {1234.5, 2, "1234.50"},
      {1500.0, -3, "0.150E+04"},
      {-0.0004, -4, "-0.4000E-03"},
      {2.5, 0, "3."},
      {0.25, 1, "0.3"},
      {1e40, 2, std::string(30, '*')},
  };
  for (const Case& c : cases) {
    SetFieldReal(id, 1, c.value, c.digits);
    EXPECT_EQ(Edit(id, 1), c.text) << c.value << " with " << c.digits;
    EXPECT_EQ(Committed(id, 1), c.text);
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
