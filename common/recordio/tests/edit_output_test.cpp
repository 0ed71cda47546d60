/*
 * Checks the output edit fields against fixed strings. Real values go through one of four put_
 * calls chosen by a letter; integer, text and blank fields go through their own calls. The
 * expected strings carry the formatter's rules: right-justified in w columns, and asterisks over
 * the whole field when the value cannot fit. Ties are rounded away from zero, and the zero before
 * the point is dropped when it alone would overflow. A three-digit exponent takes the letter's
 * column. One test reads plain and lettered E output back and compares the doubles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "number_parse.h"
#include "recordio.h"

namespace {

// One row of the real table: the formatter picked by kind, the value, the field width w and d, the
// digits after the point (for E, the digits of the fraction).
struct RealCase {
  char kind;  // 'F', 'E', 'S' (1PE) or 'L' (E keeping its letter)
  double v;
  int w, d;
  const char* expected;
};

// Each put_ appends, so starting from an empty string leaves the field alone; a letter other than
// the four leaves it empty, and the row then fails against its text.
std::string format(const RealCase& c) {
  std::string s;
  if (c.kind == 'F') rio::put_F(s, c.v, c.w, c.d);
  if (c.kind == 'E') rio::put_E(s, c.v, c.w, c.d);
  if (c.kind == 'S') rio::put_ES(s, c.v, c.w, c.d);
  if (c.kind == 'L') rio::put_E_lettered(s, c.v, c.w, c.d);
  return s;
}

TEST(EditOutput, RealFields) {
  // Traced: E12.5 of 1.5e-120 is 0.15000 with exponent -119, which needs three digits, so sign and
  // digits sit where E+dd would and the field stays 12 wide. With 'L' the letter stays and the
  // field grows by one: 2.625e-103 at 9.4 prints ten characters.
  const RealCase cases[] = {
      {'E', 0.01234, 9, 4, ".1234E-01"},  // no room for the zero
      {'E', 0.01234, 10, 4, "0.1234E-01"},
      {'E', -0.01234, 10, 4, "-.1234E-01"},
      {'E', 123.9, 16, 10, "0.1239000000E+03"},
      {'E', 1.5, 12, 5, " 0.15000E+01"},
      {'E', 0.0, 12, 5, " 0.00000E+00"},
      {'E', -0.0, 12, 5, " 0.00000E+00"},
      {'E', 1.5e-120, 12, 5, " 0.15000-119"},  // three-digit exponent replaces the letter
      {'E', 1.5e120, 12, 5, " 0.15000+121"},
      {'E', 1e300, 12, 5, " 0.10000+301"},
      {'E', 4.9e-324, 12, 5, " 0.49407-323"},
      {'L', 2.625e-103, 9, 4, ".2625E-102"},  // the letter kept, one column wider
      {'L', -1.5e120, 12, 5, "-0.15000E+121"},
      {'L', 4.9e-324, 10, 4, "0.4941E-323"},
      {'L', 0.01234, 9, 4, ".1234E-01"},  // two-digit exponents as Ew.d
      {'L', -1.5, 10, 5, "**********"},
      {'L', -1.5e-120, 10, 5, "**********"},  // no room even without the letter: Ew.d's asterisks
      {'L', 9.999996e99, 12, 5, " 0.10000E+101"},  // rounding carries into a third digit
      {'L', 9.99994e-100, 12, 5, " 0.99999E-99"},
      {'L', -std::numeric_limits<double>::infinity(), 5, 2, " -Inf"},  // as Ew.d: no letter
      {'E', 9.999996, 12, 5, " 0.10000E+02"},  // rounding carries into the exponent
      {'E', 0.99999, 12, 5, " 0.99999E+00"},
      {'E', -1.5, 11, 5, "-.15000E+01"},
      {'E', -1.5, 10, 5, "**********"},
      {'E', 0.125, 9, 2, " 0.13E+00"},  // exact tie: away from zero
      {'E', -0.125, 9, 2, "-0.13E+00"},
      {'E', 125.0, 9, 2, " 0.13E+03"},
      {'E', 0.135, 9, 2, " 0.14E+00"},  // 0.13500000000000000888
      {'E', 0.145, 9, 2, " 0.14E+00"},  // 0.14499999999999999001
      {'F', -0.5, 6, 4, "-.5000"},
      {'F', -0.5, 7, 4, "-0.5000"},
      {'F', 0.5, 5, 4, ".5000"},
      {'F', 9.99996, 6, 4, "******"},  // rounds up past the field
      {'F', 9.99994, 6, 4, "9.9999"},
      {'F', -0.001, 5, 2, " 0.00"},  // no minus on a value printed as zeros
      {'F', -0.006, 5, 2, "-0.01"},
      {'F', 0.125, 4, 2, "0.13"},
      {'F', 0.125, 5, 2, " 0.13"},
      {'F', 0.375, 5, 2, " 0.38"},
      {'F', 2.5, 3, 0, " 3."},
      {'F', -2.5, 3, 0, "-3."},
      {'F', 0.4, 3, 0, " 0."},
      {'F', 0.135, 5, 2, " 0.14"},
      {'F', 0.145, 5, 2, " 0.14"},
      {'F', 1234567.891, 13, 2, "   1234567.89"},
      {'F', 1e20, 13, 2, "*************"},
      {'F', 2.0 / 3.0, 8, 6, "0.666667"},
      {'F', 9.9995, 6, 3, " 9.999"},  // 9.99949999999999938893
      {'F', 0.999999, 6, 4, "1.0000"},  // carry into a new digit before the point
      {'F', 99999.5, 7, 0, "100000."},
      {'F', 123456789.125, 13, 2, " 123456789.13"},  // tie away from zero
      {'F', 0.00005, 6, 4, "0.0001"},
      {'F', -0.00004, 7, 4, " 0.0000"},
      {'F', 1e17, 20, 1, "100000000000000000.0"},  // beyond the integer route
      {'E', 0.25, 7, 1, "0.3E+00"},
      {'E', 9.999951e-11, 12, 5, " 0.10000E-09"},
      {'E', -123456.5, 12, 6, "-.123457E+06"},  // exact tie, no room for the zero
      {'E', -123456.5, 14, 6, " -0.123457E+06"},
      {'E', -123456.5, 11, 6, "***********"},
      {'E', 0.0, 27, 20, " 0.00000000000000000000E+00"},  // more digits than the integer route holds
      {'E', 0.1, 27, 20, " 0.10000000000000000555E+00"},
      {'S', 1.5, 12, 5, " 1.50000E+00"},
      {'S', 0.01234, 10, 3, " 1.234E-02"},
      {'S', -9.9996, 10, 3, "-1.000E+01"},
      {'S', 0.0, 10, 3, " 0.000E+00"},
      {'S', 1.5e-120, 10, 3, " 1.500-120"},
  };
  // 0.135 and 0.145 both give 0.14 because rounding follows the stored double, which lies just
  // above or just below the tie, as the trailing comments show; only exact binary ties such as
  // 0.125 go away from zero.
  for (const auto& c : cases) EXPECT_EQ(format(c), c.expected) << c.kind << c.w << "." << c.d << " of " << c.v;
}

// Both forms at 11.4 are stripped of leading blanks and parsed, and the doubles must be equal, so
// the reader takes 0.2625-102 and 0.2625E-102 alike. 9.99999e99 rounds to 0.1000 with exponent
// 101, so it needs three digits too.
TEST(EditOutput, LetteredExponentReadsBackAsTheLetterlessForm) {
  for (const double v : {2.625e-103, -7.1234e-250, 3.3e140, 1.0e-100, 9.99999e99}) {
    std::string plain, lettered;
    rio::put_E(plain, v, 11, 4);
    rio::put_E_lettered(lettered, v, 11, 4);
    const auto token = [](const std::string& f) { return std::string_view(f).substr(f.find_first_not_of(' ')); };
    const auto a = rio::detail::parse_real_double(token(plain));
    const auto b = rio::detail::parse_real_double(token(lettered));
    ASSERT_TRUE(a && b) << plain << " / " << lettered;
    EXPECT_EQ(*a, *b) << plain << " / " << lettered;
  }
}

// Non-finite values are written as words, right-justified: -Infinity where 12 columns allow it,
// NaN or Inf in 5, and asterisks in 2, where no spelling fits.
TEST(EditOutput, NonFiniteValuesFitOrStar) {
  EXPECT_EQ(rio::F(std::numeric_limits<double>::quiet_NaN(), 5, 2), "  NaN");
  EXPECT_EQ(rio::E(-std::numeric_limits<double>::infinity(), 12, 5), "   -Infinity");
  EXPECT_EQ(rio::F(std::numeric_limits<double>::infinity(), 5, 2), "  Inf");
  EXPECT_EQ(rio::F(std::numeric_limits<double>::infinity(), 2, 0), "**");
}

// I(v, w) stars the whole field when digits and minus exceed w: -123 needs four columns of three.
// I0(v, w, m) pads with zeros to m digits (-7 in 5 with 3 is " -007"), and m of 0 with the value 0
// prints blanks only.
TEST(EditOutput, IntegerFields) {
  EXPECT_EQ(rio::I(12345, 3), "***");
  EXPECT_EQ(rio::I(123, 3), "123");
  EXPECT_EQ(rio::I(-12, 5), "  -12");
  EXPECT_EQ(rio::I(-123, 3), "***");
  EXPECT_EQ(rio::I(std::numeric_limits<long long>::min(), 20), "-9223372036854775808");
  EXPECT_EQ(rio::I0(7, 5, 3), "  007");
  EXPECT_EQ(rio::I0(-7, 5, 3), " -007");
  EXPECT_EQ(rio::I0(12345, 5, 3), "12345");
  EXPECT_EQ(rio::I0(1234, 3, 2), "***");
  EXPECT_EQ(rio::I0(0, 3, 0), "   ");
}

// A keeps the first w characters or pads on the left. The put_ forms append in order: after x come
// two blanks, ok, 5 in two columns, then E12.5.
TEST(EditOutput, TextAndBlankFieldsAppend) {
  EXPECT_EQ(rio::A("ABCDEFG", 3), "ABC");
  EXPECT_EQ(rio::A("AB", 5), "   AB");
  std::string s = "x";
  rio::put_X(s, 2);
  rio::put_A(s, "ok", 2);
  rio::put_I(s, 5, 2);
  rio::put_E(s, 1.5, 12, 5);
  EXPECT_EQ(s, "x  ok 5 0.15000E+01");
}

}  // namespace
