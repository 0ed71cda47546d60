/*
 * Judges answers and refuses those that cannot be taken. RefuseAnswer either warns at a terminal
 * with a level-4 message and returns, so the caller asks again, or hands EndOnFileLine the last
 * answer line's source, number and visible text, the reason and the trimmed question. Each Takes
 * function returns true when the answer is taken, and false only after a refusal that returned.
 */
#include "answer_refusal.h"

#include <string>

#include "answer_stream.h"
#include "console.h"
#include "control_characters.h"
#include "io_errors.h"
#include "messages.h"
#include "recordio.h"

namespace landrix {

bool AnswersTyped() { return !CommandFileInUse() && support::ConsoleInputTyped(); }

void RefuseAnswer(std::string_view question, std::string_view why) {
  if (AnswersTyped()) {
    support::Message(4, " " + std::string(rio::trim_left(why)) + " .. Try again");
    return;
  }
  const AnswerLine& line = LastAnswerLine();
  const std::string asked(rio::trim_right(rio::trim_left(question)));
  EndOnFileLine(line.source, line.number, rio::visible_name(rio::trim_right(line.text)), rio::trim_left(why),
                " as the answer to \"" + asked + "\"");
}

bool NoValueIn(std::string_view line) {
  // No text read can be a line end: a first item that gives no value leaves it.
  std::string first = "\n";
  return rio::read_from_line(line, first) == rio::Status::Ok && first == "\n";
}

bool TakesValueIn(std::string_view question, std::string_view line) {
  if (!NoValueIn(line)) return true;
  RefuseAnswer(question, "No value given");
  return false;
}

bool TakesReadAnswer(std::string_view question, rio::Status read, std::string_view line, std::string_view notRead) {
  // Only an Error status is refused with `notRead`. An End status goes on to the value check,
  // because the end of the answers is the caller's to handle.
  if (read != rio::Status::Error) return TakesValueIn(question, line);
  RefuseAnswer(question, notRead);
  return false;
}

std::string FileNameRefusal(std::string_view name) {
  return rio::control_character_refusal(rio::trim_right(name), "File name holding a control character: ");
}

bool TakesFileName(std::string_view question, std::string_view answer) {
  const std::string refusal = FileNameRefusal(answer);
  if (refusal.empty()) return true;
  RefuseAnswer(question, refusal);
  return false;
}

}  // namespace landrix
