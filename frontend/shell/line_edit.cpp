#include "line_edit.h"

#include "font_text.h"

namespace shell {

namespace {
int Width(const std::string& text, std::size_t from, std::size_t to) {
  return GlyphsWidth(FontText(std::string_view(text).substr(from, to - from)));
}
}  // namespace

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
    if (2 * x < 2 * left + w) break;
    left += w;
    at = next;
  }
  cursor_ = at;
}

void LineEdit::Fit(int width) {
  if (first_ > cursor_) first_ = cursor_;
  while (first_ < cursor_ && Width(text_, first_, cursor_) > width) first_ = NextCharacter(text_, first_);
  // Text cut back: characters before the first come into sight again where there is room.
  while (first_ > 0) {
    const std::size_t before = PreviousCharacter(text_, first_);
    if (Width(text_, before, text_.size()) > width) break;
    first_ = before;
  }
}

std::string LineEdit::Shown() const { return FontText(std::string_view(text_).substr(first_)); }

int LineEdit::CursorPixel() const { return Width(text_, first_, cursor_); }

}  // namespace shell
