#include "edits_end.h"

#include <string>

#include "answer_refusal.h"
#include "answer_stream.h"
#include "io_errors.h"
#include "recordio.h"

namespace landrix {

namespace {

// A blank line carries nothing: blank lines at the end of the answers are no answers.
bool BlankLine(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// A line as the messages show it: a tab or control character escaped.
std::string Shown(std::string_view line) { return rio::visible_name(rio::trim_right(line)); }

}  // namespace

void RequireAnswersEndAfterBlankLine() {
  if (AnswersTyped()) return;
  const AnswerLine blank = LastAnswerLine();
  // The start answer and one closing answer are read after the blank line; the first line
  // past them that holds anything would never be read.
  constexpr std::size_t kRead = 2;
  std::string line;
  std::size_t k = kRead;
  bool unread = false;
  while ((unread = PeekAnswerLine(k, line)) && BlankLine(line)) ++k;
  if (!unread) return;
  const std::string neverRead = LineOfFile(blank.number + 1 + static_cast<long>(k), Shown(line));
  std::string start;
  PeekAnswerLine(0, start);
  EndOnFileLine(blank.source, blank.number, Shown(blank.text),
                "more than the start answer and one closing answer follow it: " +
                    LineOfFile(blank.number + 1, Shown(start)) + ", would be taken as the start answer and " + neverRead +
                    ", would never be read (end the edits with 0 or a blank line after the last edit)",
                " as the end of the parameter edits");
}

}  // namespace landrix
