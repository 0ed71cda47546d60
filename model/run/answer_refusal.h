// Answers that cannot be taken. Typed at a terminal, the question is asked again after a
// warning that says why; from a prepared file (standard input that is no terminal, an "@"
// command file) the next line was written for the next question, so the run ends before it
// writes anything, naming the line, the question and why.
#pragma once

#include <string>
#include <string_view>

#include "recordio.h"

namespace landrix {

// True while answers are typed at a terminal: standard input is one and no command file
// is in use.
bool AnswersTyped();

// Refuses the last answer line read as the answer to `question`. Returns, the caller
// asking again, only where answers are typed.
void RefuseAnswer(std::string_view question, std::string_view why);

// Why a file name cannot be taken: a line end or terminal escape in it would reach the
// console and the files (shown escaped); empty when it can.
std::string FileNameRefusal(std::string_view name);
// Refuses a file name answer that cannot be taken; false where it was refused at a terminal,
// to be asked again.
bool TakesFileName(std::string_view question, std::string_view answer);

// Why a whole number or a number could not be read from an answer.
inline constexpr std::string_view kNotWholeNumber = "Not a whole number";
inline constexpr std::string_view kNotNumber = "Not a number";

// Whether an answer line's first item gives no value (",", "1*", "/"): read free-form it
// leaves what it is read into as it was, which is no answer.
bool NoValueIn(std::string_view line);
// Refuses an answer line whose first item gives no value; false where it was refused at a
// terminal, to be asked again.
bool TakesValueIn(std::string_view question, std::string_view line);

// Judges a free-form read of the answer `line` (the end of the answers is the caller's): a
// read that failed is refused with `notRead`, and one whose first item gives no value as
// such; false where refused at a terminal, to be asked again.
bool TakesReadAnswer(std::string_view question, rio::Status read, std::string_view line, std::string_view notRead);

// Asks until an answer is taken: `ask` gives an empty optional where it refused one.
template <class Ask>
auto UntilTaken(Ask ask) {
  for (;;)
    if (auto taken = ask()) return *taken;
}

}  // namespace landrix
