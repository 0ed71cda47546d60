/*
 * Edits one line of UTF-8 text with an insertion point and a first-shown offset, both byte offsets
 * at character starts. Key handlers move or edit by whole characters. Fit then scrolls first_ with
 * FirstShown, and Shown and CursorPixel report what to draw.
 */
#include "line_edit.h"

#include <algorithm>

#include "font_text.h"

namespace shell {

namespace {
// The pixel width of the glyphs for the bytes from one offset up to another.
int Width(std::string_view text, std::size_t from, std::size_t to) {
  return GlyphsWidth(FontText(text.substr(from, to - from)));
}
}  // namespace

std::size_t FirstShown(std::string_view text, std::size_t first, std::size_t cursor, int width) {
  cursor = std::min(cursor, text.size());
  first = std::min(first, cursor);
  while (first < cursor && Width(text, first, cursor) > width) first = NextCharacter(text, first);
  // Text cut back: characters before the first come into sight again where there is room.
  while (first > 0) {
    const std::size_t before = PreviousCharacter(text, first);
    // Steps back only while everything from there to the text's end fits. With three 10-pixel
    // characters left and first 3, first returns to 0.
    if (Width(text, before, text.size()) > width) break;
    first = before;
  }
  return first;
}

void LineEdit::Set(std::string text) {
  text_ = std::move(text);
  cursor_ = text_.size();
  first_ = 0;
}

void LineEdit::Type(unsigned char key) {
  const std::string c = TypedCharacter(key);
  text_.insert(cursor_, c);
  cursor_ += c.size();
}

void LineEdit::Backspace() {
  if (cursor_ == 0) return;
  const std::size_t from = PreviousCharacter(text_, cursor_);
  text_.erase(from, cursor_ - from);
  cursor_ = from;
  // first_ never passes the insertion point, even before Fit runs.
  if (first_ > cursor_) first_ = cursor_;
}

void LineEdit::Delete() {
  if (cursor_ < text_.size()) text_.erase(cursor_, NextCharacter(text_, cursor_) - cursor_);
}

void LineEdit::Left() { cursor_ = PreviousCharacter(text_, cursor_); }
void LineEdit::Right() { cursor_ = NextCharacter(text_, cursor_); }
void LineEdit::Home() { cursor_ = 0; }
void LineEdit::End() { cursor_ = text_.size(); }

void LineEdit::ClickAt(int x) {
  std::size_t at = first_;
  int left = 0;
  while (at < text_.size()) {
    const std::size_t next = NextCharacter(text_, at);
    const int w = Width(text_, at, next);
    // A click before a character's midpoint puts the cursor before it. With 10-pixel characters, x
    // 14 stops at the second character's start, offset 1.
    if (2 * x < 2 * left + w) break;
    left += w;
    at = next;
  }
  cursor_ = at;
}

void LineEdit::Fit(int width) { first_ = FirstShown(text_, first_, cursor_, width); }

std::string LineEdit::Shown() const { return FontText(std::string_view(text_).substr(first_)); }

int LineEdit::CursorPixel() const { return Width(text_, first_, cursor_); }

}  // namespace shell
