#include <gtest/gtest.h>

#include "control_characters.h"
#include "edge_tabs.h"
#include "recordio.h"

namespace {

TEST(TextFields, TrimPadCompare) {
  EXPECT_EQ(rio::trim_right("name   \r"), "name");
  EXPECT_EQ(rio::trim_right("   "), "");
  EXPECT_EQ(rio::trim_left("  a b "), "a b ");
  // Tabs are blanks at either end; between words they stay.
  std::string line = "\t a\tb \t";
  rio::edge_tabs_as_blanks(line);
  EXPECT_EQ(line, "  a\tb  ");
  line = "\t\t";
  rio::edge_tabs_as_blanks(line);
  EXPECT_EQ(line, "  ");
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

// Control characters are C0, DEL and C1 (U+0080-U+009F), the C1 ones in UTF-8 or as one
// Latin-1 byte; the bytes of other UTF-8 characters are text, even where they fall in 80-9F.
TEST(TextFields, ControlCharactersInNamesAreFoundAndShownEscaped) {
  const struct {
    std::string name, shown;
  } cases[] = {
      {"a\nb", "a\\nb"}, {"a\tb\r", "a\\tb\\r"}, {"\x1B[2J", "\\x1B[2J"}, {"del\x7F", "del\\x7F"},
      {"csi\xC2\x9B" "2J", "csi\\xC2\\x9B2J"},   // U+009B in UTF-8
      {"nel\xC2\x85", "nel\\xC2\\x85"},            // U+0085 (NEL)
      {"\xC2\x80\xC2\x9F", "\\xC2\\x80\\xC2\\x9F"},   // U+0080 and U+009F, the bounds
      {"latin\x9B", "latin\\x9B"},                     // a lone Latin-1 C1 byte
      {"caf\xE9\x85", "caf\xE9\\x85"},               // Latin-1 text, then NEL
      {"\xE0\x80\x9B", "\xE0\\x80\\x9B"},           // no UTF-8 sequence: bytes alone
      {"\xC2", "\xC2"},                               // a cut sequence: one Latin-1 letter
  };
  for (const auto& [name, shown] : cases) {
    EXPECT_EQ(rio::visible_name(name), shown) << shown;
    EXPECT_EQ(rio::has_control_character(name), shown != name) << shown;
    EXPECT_EQ(rio::control_character_refusal(name, "refused: "), shown != name ? "refused: " + shown : "") << shown;
  }
  // UTF-8 text ("é", "Nº", U+00A0, and "€", "𝄞" with bytes in 80-9F) and Latin-1 "é" pass.
  for (const std::string text : {"caf\xC3\xA9", "N\xC2\xBA", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E", "\xC2\xA0", "caf\xE9"}) {
    EXPECT_FALSE(rio::has_control_character(text)) << text;
    EXPECT_EQ(rio::visible_name(text), text);
  }
}

}  // namespace
