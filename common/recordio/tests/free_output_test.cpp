/*
 * Checks the free-form output helpers. FreeRecord joins items after a leading blank, and
 * free_real32, free_real64, free_real64_exact, free_int and free_logical each render one value as
 * a string. Reals use a fixed form inside a range and an exponent form outside it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "recordio.h"

namespace {

TEST(FreeOutput, RecordSeparatesNumbersButNotTexts) {
  // A and B join directly, but 3 gets a blank on each side, so C follows a blank: " AB 3 C".
  EXPECT_EQ(rio::FreeRecord().text("A").text("B").i(3).text("C").str(), " AB 3 C");
  // The record's leading blank is added even before a text that already starts with one.
  EXPECT_EQ(rio::FreeRecord().text(" RSU output from LANDRIX").str(), "  RSU output from LANDRIX");
  EXPECT_EQ(rio::FreeRecord().i(1).i(-2).logical(true).number("7.5").str(), " 1 -2 T 7.5");
  EXPECT_EQ(rio::FreeRecord().r(2.5f).text("m").d(0.0).str(), " 2.500000 m 0.00000000000000");
  EXPECT_EQ(rio::FreeRecord().str(), " ");
}

TEST(FreeOutput, SinglePrecisionSevenDigits) {
  // Seven significant digits. 0.01 and 12345678 fall outside the fixed range and print with an
  // exponent, and 9999999.5 rounds up to 1E+07 and goes the same way. Both 0.0 and -0.0 print
  // without a sign.
  const std::pair<float, const char*> cases[] = {
      {2.5f, "2.500000"},       {100.0f, "100.0000"},     {0.1f, "0.1000000"},
      {-3.14159265f, "-3.141593"}, {0.0f, "0.000000"},   {-0.0f, "0.000000"},
      {0.01f, "1.000000E-02"},  {12345678.0f, "1.234568E+07"}, {1234567.0f, "1234567."},
      {9999999.5f, "1.000000E+07"}, {0.099999999f, "0.1000000"}, {1e-38f, "9.999999E-39"},
  };
  for (const auto& [v, expected] : cases) EXPECT_EQ(rio::free_real32(v), expected) << v;
}

TEST(FreeOutput, DoublePrecisionFifteenDigits) {
  EXPECT_EQ(rio::free_real64(2.5), "2.50000000000000");
  EXPECT_EQ(rio::free_real64(0.0), "0.00000000000000");
  EXPECT_EQ(rio::free_real64(-1.0 / 3.0), "-0.333333333333333");
  EXPECT_EQ(rio::free_real64(1e-100), "1.00000000000000E-100");
  EXPECT_EQ(rio::free_real64(6.02214076e23), "6.02214076000000E+23");
  EXPECT_EQ(rio::free_real64(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(FreeOutput, ExactFormReadsBackAsTheSameReal) {
  EXPECT_EQ(rio::free_real64_exact(15.0), "15.0");
  EXPECT_EQ(rio::free_real64_exact(1e-05), "1E-05");
  EXPECT_EQ(rio::free_real64_exact(0.1), "0.1");
  for (double v : {0.1, 1.0 / 3.0, -2.718281828459045, 1e300, 5e-324, 123456789012345678.0}) {
    const auto back = rio::parse_real_token(rio::free_real64_exact(v));
    ASSERT_TRUE(back.has_value()) << v;
    EXPECT_EQ(*back, v);
  }
  EXPECT_EQ(rio::free_int(-42), "-42");
  EXPECT_EQ(rio::free_logical(false), "F");
}

}  // namespace
