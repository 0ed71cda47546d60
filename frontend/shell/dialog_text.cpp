// Text measures and bitmap text of the toolkit.
#include "dialog_toolkit.h"

namespace shell {

int TextLength(std::string_view text) {
  // Scans backwards, treating NUL like a blank, so a NUL-padded buffer measures to its content:
  // "ab \0" gives 2.
  for (std::size_t n = text.size(); n > 0; --n)
    if (text[n - 1] != ' ' && text[n - 1] != '\0') return static_cast<int>(n);
  return 0;
}

int TextWidth(std::string_view text) {
  const std::size_t n = static_cast<std::size_t>(TextLength(text));
  int width = 0;
  // Only characters up to TextLength are summed, so trailing blanks add no width, although
  // DrawText draws them.
  for (std::size_t k = 0; k < n; ++k) width += Gui().BitmapWidth(static_cast<unsigned char>(text[k]));
  return width;
}

void TextExtent(std::string_view text, int& width, int& height) {
  width = TextWidth(text);
  height = 12;
}

int RIndex(std::string_view pattern, std::string_view text) {
  const int p = TextLength(pattern);
  const int t = TextLength(text);
  if (p == 0) return t + 1;
  const std::string_view want = pattern.substr(0, static_cast<std::size_t>(p));
  // s is a 1-based start, tried from the rightmost possible one down, so the last occurrence wins:
  // pattern "ab" in "abab" gives t=4, p=2, s=3. When p exceeds t the loop never runs and 0 comes
  // back.
  for (int s = t - p + 1; s >= 1; --s)
    if (text.substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(p)) == want) return s;
  return 0;
}

void DrawText(float x, float y, std::string_view text) {
  GuiBackend& gui = Gui();
  gui.RasterPos2f(x, y);
  // The cast keeps bytes above 127 from reaching the bitmap call as negative values.
  for (char c : text) gui.BitmapCharacter(static_cast<unsigned char>(c));
}

}  // namespace shell
