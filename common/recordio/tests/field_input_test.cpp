/*
 * Checks the readers of input fields and free-form tokens. Fixed tables give the value or the
 * failure expected, random real tokens are compared bit for bit with std::from_chars, and E output
 * is read back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "recordio.h"

namespace {

TEST(FieldInput, RealFields) {
  struct Case {
    const char* field;
    int d;
    std::optional<double> expected;
  };
  // A field with no point takes d implied decimals, so "  833" with d=2 reads 8.33, and "15E1"
  // with d=1 is 1.5 times 10. A point in the field wins over d. Blank and empty fields read as
  // zero.
  const Case cases[] = {
      {"                  833", 0, 833.0},
      {"  833", 2, 8.33},           // no point: scaled by 10^-d
      {" 8.33", 2, 8.33},           // a point overrides d
      {"  1 2 5", 1, 12.5},         // blanks ignored
      {"     ", 3, 0.0},
      {"", 0, 0.0},
      {" 0.15000-119", 0, 0.15e-119},
      {"  -1.5D+02", 0, -150.0},
      {"  15E1", 1, 15.0},          // 1.5 * 10^1
      {"+.25", 0, 0.25},
      {"0.15000E+01\r", 0, 1.5},
      {"1.5e400", 0, std::nullopt},  // overflow
      {"1e-400", 0, 0.0},            // underflow reads as zero
      {"1.2.3", 0, std::nullopt},
      {"12a", 0, std::nullopt},
      {"1.5E", 0, std::nullopt},
      {" - ", 0, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(rio::parse_F_field(c.field, c.d), c.expected) << "'" << c.field << "' d=" << c.d;
}

TEST(FieldInput, IntegerFields) {
  EXPECT_EQ(rio::parse_I_field("   42"), 42);
  EXPECT_EQ(rio::parse_I_field("  -4 2"), -42);
  EXPECT_EQ(rio::parse_I_field("     "), 0);
  EXPECT_EQ(rio::parse_I_field(" +7"), 7);
  EXPECT_EQ(rio::parse_I_field(" 4.0"), std::nullopt);
  EXPECT_EQ(rio::parse_I_field("--4"), std::nullopt);
}

// An integer token must be whole and in range: 2^63 is refused and -2^63 accepted. A real token
// may omit the exponent letter, but a trailing blank or a lone point fails.
TEST(FieldInput, Tokens) {
  EXPECT_EQ(rio::parse_int_token("-12"), -12);
  EXPECT_EQ(rio::parse_int_token("1.0"), std::nullopt);
  EXPECT_EQ(rio::parse_int_token("1e3"), std::nullopt);
  EXPECT_EQ(rio::parse_int_token(""), std::nullopt);
  EXPECT_EQ(rio::parse_int_token("9223372036854775808"), std::nullopt);
  EXPECT_EQ(rio::parse_int_token("-9223372036854775808"), std::numeric_limits<long long>::min());
  EXPECT_EQ(rio::parse_real_token("0.15000-119"), 0.15e-119);
  EXPECT_EQ(rio::parse_real_token("7"), 7.0);
  EXPECT_EQ(rio::parse_real_token("1 "), std::nullopt);
  EXPECT_EQ(rio::parse_real_token("."), std::nullopt);
  EXPECT_EQ(rio::parse_logical_token(".TRUE."), true);
  EXPECT_EQ(rio::parse_logical_token("false"), false);
  EXPECT_EQ(rio::parse_logical_token("1"), std::nullopt);
  EXPECT_EQ(rio::parse_logical_token("."), std::nullopt);
}

// Tokens in the forms std::from_chars takes as they stand must read to its value,
// whichever route the reader takes for them.
TEST(FieldInput, RealTokensMatchFromChars) {
  // Each token is an optional minus, 0 to 4 digits, a point, 0 to 20 digits and, half the time, an
  // E or e exponent in -40..39; a bare point gets a 5 so that a digit is present.
  std::mt19937_64 rng(7);
  for (int k = 0; k < 100000; ++k) {
    std::string t = rng() % 2 ? "-" : "";
    const int before = static_cast<int>(rng() % 5), after = static_cast<int>(rng() % 21);
    for (int i = 0; i < before; ++i) t.push_back(static_cast<char>('0' + rng() % 10));
    t.push_back('.');
    for (int i = 0; i < after; ++i) t.push_back(static_cast<char>('0' + rng() % 10));
    if (before + after == 0) t.push_back('5');
    if (rng() % 2) {
      const int e = static_cast<int>(rng() % 80) - 40;
      t.push_back(rng() % 2 ? 'E' : 'e');
      t.push_back(e < 0 ? '-' : '+');
      t.append(std::to_string(std::abs(e)));
    }
    double expected = 0;
    std::from_chars(t.data(), t.data() + t.size(), expected);
    const auto got = rio::parse_real_token(t);
    ASSERT_TRUE(got.has_value()) << t;
    // Comparing bit patterns catches what == would let pass, such as -0.0 read as +0.0.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(expected)) << t;
  }
}

// E12.5 keeps five digits, so the value read back may differ from v. It must survive
// free_real64_exact and a parse, and must print the same E12.5 field as v.
TEST(FieldInput, EFieldsReadBackExactlyAsWritten) {
  for (double v : {1.5e-120, -2.25e150, 0.0, 12345.0, 9.87654e-5}) {
    const auto back = rio::parse_F_field(rio::E(v, 12, 5));
    ASSERT_TRUE(back.has_value()) << v;
    EXPECT_EQ(*back, *rio::parse_real_token(rio::free_real64_exact(*back)));
    EXPECT_EQ(rio::E(*back, 12, 5), rio::E(v, 12, 5));
  }
}

}  // namespace
