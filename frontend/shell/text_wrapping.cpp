/*
 * Breaks UTF-8 text into lines no wider than a pixel measure, each candidate measured as a label
 * would draw it. WrappedLines adds the words one at a time and hands each line to BreakWideLine,
 * which cuts off a word too wide to fit alone.
 */
#include "text_wrapping.h"

#include "dialog_toolkit.h"
#include "font_text.h"

namespace shell {

int DrawnWidth(std::string_view utf8) { return TextWidth(FontText(utf8)); }

namespace {

// Moves the longest start of a line too wide (at least one character) into lines.
void BreakWideLine(std::string& line, int maxWidth, std::vector<std::string>& lines) {
  while (DrawnWidth(line) > maxWidth) {
    // The cut begins after one character, so even a single glyph wider than the measure moves on
    // and the loop ends.
    std::size_t cut = NextCharacter(line, 0);
    for (std::size_t next = NextCharacter(line, cut); next < line.size() && DrawnWidth(line.substr(0, next)) <= maxWidth;
         next = NextCharacter(line, next))
      cut = next;
    lines.push_back(line.substr(0, cut));
    line.erase(0, cut);
  }
}

}  // namespace

std::vector<std::string> WrappedLines(std::string_view text, int maxWidth) {
  std::vector<std::string> lines;
  std::string line;
  bool started = false;
  while (true) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    const std::string joined = started ? line + ' ' + std::string(word) : std::string(word);
    // The first word is always taken, however wide; BreakWideLine then cuts it down.
    if (!started || DrawnWidth(joined) <= maxWidth) {
      line = joined;
    } else {
      lines.push_back(line);
      line = std::string(word);
    }
    started = true;
    BreakWideLine(line, maxWidth, lines);
    if (blank == std::string_view::npos) break;
    text.remove_prefix(blank + 1);
  }
  // An empty text leaves only an empty line, so it gives no line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace shell
