// A one-line text editor over UTF-8 text: the insertion point moves, inserts and deletes by
// whole characters, and a field narrower than the text shows the part around the insertion
// point (widths in the 12-point Helvetica of the font's glyphs).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

// The first character (a byte offset) to show of a text in width pixels so that the
// insertion point at `cursor` shows: `first` moved no further than it must, and back where
// text cut short leaves room.
std::size_t FirstShown(std::string_view text, std::size_t first, std::size_t cursor, int width);

class LineEdit {
 public:
  const std::string& text() const { return text_; }
  std::size_t cursor() const { return cursor_; }   // a byte offset at a character's start
  std::size_t first() const { return first_; }     // the first character shown

  // A new text with the insertion point after it.
  void Set(std::string text);
  // A typed key (a Latin-1 code as the window system gives it).
  void Type(unsigned char key);
  void Backspace();
  void Delete();
  void Left();
  void Right();
  void Home();
  void End();
  // The character boundary nearest to x pixels from the start of what is shown.
  void ClickAt(int x);

  // Scrolls so that the insertion point shows in width pixels, keeping the field filled.
  void Fit(int width);
  // The glyphs shown from the first character, and the insertion point's pixel offset.
  std::string Shown() const;
  int CursorPixel() const;

 private:
  std::string text_;
  std::size_t cursor_ = 0;
  std::size_t first_ = 0;
};

}  // namespace shell
