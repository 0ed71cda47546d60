#include "edits_end.h"

#include <optional>
#include <string>

#include "answer_refusal.h"
#include "answer_stream.h"
#include "io_errors.h"
#include "model_parameters.h"
#include "recordio.h"

namespace landrix {

namespace {

// A blank line carries nothing: blank lines at the end of the answers are no answers.
bool BlankLine(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// A line as the messages show it: a tab or control character escaped.
std::string Shown(std::string_view line) { return rio::visible_name(rio::trim_right(line)); }

// The value a line gives when read as a number of type T; none where it gives none.
template <class T>
std::optional<T> ValueIn(std::string_view line) {
  T value{};
  if (rio::read_from_line(line, value) != rio::Status::Ok || NoValueIn(line)) return std::nullopt;
  return value;
}

// A line ahead of the last one read, where it stands.
struct Ahead {
  std::size_t k = 0;   // from 0, the line after the last one read
  std::string text;
};

// The first line from the k-th ahead that holds anything; none where only blank lines, or
// nothing, follow.
std::optional<Ahead> FirstHoldingAnything(std::size_t k) {
  std::string line;
  for (; PeekAnswerLine(k, line); ++k)
    if (!BlankLine(line)) return Ahead{k, line};
  return std::nullopt;
}

std::optional<Ahead> LineAhead(std::size_t k) {
  std::string line;
  if (!PeekAnswerLine(k, line)) return std::nullopt;
  return Ahead{k, line};
}

constexpr std::string_view kEndEdits = " (end the edits with 0 or a blank line after the last edit)";

// The line `a` names, as the messages name a line: `after` is the number of the last line read.
std::string Named(long after, const Ahead& a) { return LineOfFile(after + 1 + static_cast<long>(a.k), Shown(a.text)); }

// What a second round of edits, begun on the k-th line ahead, first reads.
std::string SecondRound(long after, const Ahead& number) {
  const std::optional<int> n = ValueIn<int>(number.text);
  const ParameterKind kind = n ? KindOfParameter(*n) : ParameterKind::None;
  if (kind == ParameterKind::None) return Named(after, number) + ", as the next parameter number";
  // A file name is the whole next line; a number is read past blank lines.
  const std::optional<Ahead> value =
      kind == ParameterKind::FileName ? LineAhead(number.k + 1) : FirstHoldingAnything(number.k + 1);
  const std::string name = EditedParameterName(*n);
  if (!value) return Named(after, number) + ", as the number of " + name + ", whose value the answers end before";
  return Named(after, number) + ", and " + Named(after, *value) + ", as an edit setting " + name + " to \"" +
         Shown(rio::trim_left(value->text)) + "\"";
}

}  // namespace

std::string EditedParameterName(int n) {
  if (KindOfParameter(n) == ParameterKind::FileName)
    return "Model FileName #" + std::to_string(-n) + " " + std::string(rio::trim_right(FileNameLabel(-n)));
  // A spare item has no label: it is named by its number.
  const std::string_view label = rio::trim_right(ParameterLabel(n));
  return label.empty() ? "Parameter " + std::to_string(n) : std::string(label);
}

void RequireAnswersEndAfterBlankLine() {
  if (AnswersTyped()) return;
  const AnswerLine blank = LastAnswerLine();
  const std::optional<Ahead> start = LineAhead(0);
  if (!start) return;
  const auto refuse = [&](const std::string& why) {
    EndOnFileLine(blank.source, blank.number, Shown(blank.text), why + std::string(kEndEdits),
                  " as the end of the parameter edits");
  };
  const std::string startTaken = Named(blank.number, *start) + ", would be taken as the start answer";
  const std::optional<int> answer = BlankLine(start->text) ? std::nullopt : ValueIn<int>(start->text);
  if (answer == 0) {
    // The lines after a start answer 0 are read as a second round of edits.
    const std::optional<Ahead> next = LineAhead(1);
    if (!next || BlankLine(next->text)) return;
    refuse(startTaken + ", asking for new parameters, and " + SecondRound(blank.number, *next));
  }
  const std::optional<Ahead> closing = LineAhead(1);
  if (answer == 1 && closing && ValueIn<double>(closing->text).value_or(0.0) != 0.0)
    refuse(startTaken + " and " + Named(blank.number, *closing) + ", as the closing answer, where they read as " +
           "an edit setting " + EditedParameterName(1) + " to \"" + Shown(rio::trim_left(closing->text)) + "\"");
  // The start answer and one closing answer are read after the blank line; the first line
  // past them that holds anything would never be read.
  if (const std::optional<Ahead> unread = FirstHoldingAnything(2))
    refuse("more than the start answer and one closing answer follow it: " + startTaken + " and " +
           Named(blank.number, *unread) + ", would never be read");
}

void RequireAnswersEndAfterStartAnswer() {
  if (AnswersTyped()) return;
  const AnswerLine start = LastAnswerLine();
  if (const std::optional<Ahead> unread = FirstHoldingAnything(1)) {
    const std::optional<Ahead> closing = LineAhead(0);
    EndOnFileLine(start.source, start.number, Shown(start.text),
                  "more than one closing answer follows it: " + Named(start.number, *closing) +
                      ", would be taken as the closing answer and " + Named(start.number, *unread) +
                      ", would never be read (answer 0 here to edit the parameters again)",
                  " as the start answer");
  }
}

}  // namespace landrix
