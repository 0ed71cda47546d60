// The name field's editing: UTF-8 characters as the font shows them, the insertion point
// moving and editing by whole characters, and the part of a long text a field shows.
#include "line_edit.h"

#include <gtest/gtest.h>

#include "font_text.h"
#include "recording_backend.h"

namespace shell::testing {
namespace {

class LineEditTest : public ::testing::Test {
 protected:
  void SetUp() override { UseBackend(gui); }
  RecordingBackend gui;
};

TEST_F(LineEditTest, EachCharacterIsOneGlyphAndAMissingOneIsOneMark) {
  const std::string mark(1, static_cast<char>(kMissingGlyph));
  const struct {
    std::string utf8, glyphs;
  } cases[] = {
      {"base.rst2", "base.rst2"},
      {"caf\xC3\xA9 donn\xC3\xA9" "es", "caf\xE9 donn\xE9" "es"},   // Latin-1 letters have glyphs
      {"\xE6\x97\xA5\xE6\x9C\xAC.rst2", mark + mark + ".rst2"},     // one mark per character, not per byte
      {"\xF0\x9F\x98\x80x", mark + "x"},                             // four bytes, one character
      {"caf\xE9", "caf" + mark},                                     // a byte that is no UTF-8
      {"\xC3", mark},                                                // a sequence cut short
      {"\xC0\xAF", mark + mark},                                     // an overlong form
      {"a\tb\xC2\x85", "a" + mark + "b" + mark},                     // control characters
  };
  for (const auto& c : cases) EXPECT_EQ(FontText(c.utf8), c.glyphs) << c.utf8;
}

TEST_F(LineEditTest, TypedLatin1KeysBecomeUtf8) {
  EXPECT_EQ(TypedCharacter('a'), "a");
  EXPECT_EQ(TypedCharacter(0xE9), "\xC3\xA9");
  EXPECT_EQ(TypedCharacter(0xA0), "\xC2\xA0");
  EXPECT_EQ(TypedCharacter(0xFF), "\xC3\xBF");
}

TEST_F(LineEditTest, KeysEditAtTheInsertionPointByWholeCharacters) {
  // Keys: letters are typed; < > Home End, B BackSpace, D Delete.
  const struct {
    const char* start;
    std::string keys;
    const char* text;
    std::size_t cursor;
  } cases[] = {
      {"base.rst2", "X", "base.rst2X", 10},                // a set text has the cursor at its end
      {"base.rst2", "BBBBB", "base", 4},
      {"base.rst2", "HX", "Xbase.rst2", 1},
      {"base.rst2", "H>D", "bse.rst2", 1},
      {"base.rst2", "HB<D", "ase.rst2", 0},                // nothing before the start
      {"base.rst2", "E>D", "base.rst2", 9},                // nor after the end
      {"caf\xC3\xA9", "B", "caf", 3},                      // a two-byte character goes whole
      {"caf\xC3\xA9s", "<<", "caf\xC3\xA9s", 3},
      {"caf\xC3\xA9s", "<<D", "cafs", 3},
      {"\xE6\x97\xA5x", "<<X", "X\xE6\x97\xA5x", 1},
      {"ab\xE9", "<X", "abX\xE9", 3},                      // a stray byte is a character
  };
  for (const auto& c : cases) {
    LineEdit line;
    line.Set(c.start);
    for (const char k : c.keys) {
      switch (k) {
        case '<': line.Left(); break;
        case '>': line.Right(); break;
        case 'H': line.Home(); break;
        case 'E': line.End(); break;
        case 'B': line.Backspace(); break;
        case 'D': line.Delete(); break;
        default: line.Type(static_cast<unsigned char>(k));
      }
    }
    EXPECT_EQ(line.text(), c.text) << c.start << " " << c.keys;
    EXPECT_EQ(line.cursor(), c.cursor) << c.start << " " << c.keys;
  }
  LineEdit typed;
  typed.Set("caf");
  typed.Type(0xE9);
  EXPECT_EQ(typed.text(), "caf\xC3\xA9");
}

TEST_F(LineEditTest, AClickPutsTheCursorAtTheNearestBoundary) {
  LineEdit line;
  line.Set("caf\xC3\xA9");   // c 7, a 7, f 3, é 7 pixels
  const struct {
    int x;
    std::size_t cursor;
  } cases[] = {{-4, 0}, {3, 0}, {4, 1}, {15, 2}, {16, 3}, {17, 3}, {20, 3}, {21, 5}, {200, 5}};
  for (const auto& c : cases) {
    line.ClickAt(c.x);
    EXPECT_EQ(line.cursor(), c.cursor) << c.x;
  }
}

TEST_F(LineEditTest, ALongTextScrollsToKeepTheCursorInSight) {
  LineEdit line;
  line.Set(std::string(30, 'a') + "bcd");   // 33 glyphs of 7 pixels
  line.Fit(70);
  EXPECT_EQ(line.Shown(), "aaaaaaabcd");   // the end, where the cursor stands
  EXPECT_EQ(line.CursorPixel(), 70);
  line.Home();
  line.Fit(70);
  EXPECT_EQ(line.first(), 0u);
  EXPECT_EQ(line.CursorPixel(), 0);
  for (int k = 0; k < 12; ++k) line.Right();
  line.Fit(70);
  EXPECT_EQ(line.first(), 2u);   // moved on just enough
  EXPECT_EQ(line.CursorPixel(), 70);
  line.Left();
  line.Fit(70);
  EXPECT_EQ(line.first(), 2u);   // still in sight: no scroll
  // Cut back, the text shows from its start again.
  line.End();
  for (int k = 0; k < 25; ++k) line.Backspace();
  line.Fit(70);
  EXPECT_EQ(line.first(), 0u);
  EXPECT_EQ(line.Shown(), "aaaaaaaa");
  EXPECT_EQ(line.CursorPixel(), 56);
}

}  // namespace
}  // namespace shell::testing
