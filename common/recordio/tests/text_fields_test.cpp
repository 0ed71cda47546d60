#include <gtest/gtest.h>

#include "recordio.h"

namespace {

TEST(TextFields, TrimPadCompare) {
  EXPECT_EQ(rio::trim_right("name   \r"), "name");
  EXPECT_EQ(rio::trim_right("   "), "");
  EXPECT_EQ(rio::trim_left("  a b "), "a b ");
  EXPECT_EQ(rio::fixed("abc", 5), "abc  ");
  EXPECT_EQ(rio::fixed("abcdef", 3), "abc");
  EXPECT_TRUE(rio::same_text("UPLIFT   ", "UPLIFT"));
  EXPECT_FALSE(rio::same_text(" UPLIFT", "UPLIFT"));
  EXPECT_EQ(rio::upper("Mixed-case 1x"), "MIXED-CASE 1X");
  EXPECT_TRUE(rio::same_ignoring_case("Run.RST2", "run.rst2"));
  EXPECT_FALSE(rio::same_ignoring_case("run.rst2", "run.rst"));
  EXPECT_FALSE(rio::same_ignoring_case("a_", "A\x7f"));
  EXPECT_EQ(rio::column("abcdef", 2, 3), "bcd");
  EXPECT_EQ(rio::column("abcdef", 5, 4), "ef  ");
  EXPECT_EQ(rio::column("ab", 4, 2), "  ");
}

}  // namespace
