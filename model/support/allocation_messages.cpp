// The fixed wordings of failed allocations and routine errors.
#include <string>

#include "holders.h"
#include "message_values.h"
#include "messages.h"
#include "recordio.h"

namespace support {

namespace {

// Trailing blanks of the name and the routine are trimmed: lead "Deallocation of ", what "Z   ",
// routine "Init  " gives "Deallocation of Z in Init".
std::string Text(std::string_view lead, std::string_view what, std::string_view routine) {
  std::string t(lead);
  t += rio::trim_right(what);
  t += " in ";
  t += rio::trim_right(routine);
  return t;
}

// With a number, the number text is appended and MessageI adds the value; without one, the plain
// text goes out. Both are sent at level 1.
void WithNumber(const std::string& text, std::string_view numberText, std::optional<int> number) {
  if (number) {
    MessageI(1, text + std::string(numberText), *number);
  } else {
    Message(1, text);
  }
}

}  // namespace

void AllocationError(std::string_view what, std::string_view routine) {
  Message(1, Text("Out of Memory: Allocation of ", what, routine));
  StopRun(1);   // not reached: level 1 ends the run
}

void AllocationErrorCode(std::string_view what, std::string_view routine, std::optional<int> number) {
  WithNumber(Text("Out of Memory: Allocation of ", what, routine), ": Error Number =", number);
}

void DeallocationError(std::string_view what, std::string_view routine, std::optional<int> number) {
  WithNumber(Text("Deallocation of ", what, routine), ": Error Number=", number);
}

// The number is written into the text itself by rio::put_I with width 9, and the message goes at
// the caller's level rather than at level 1.
void RoutineError(int level, std::string_view routine, std::string_view text, std::optional<int> number) {
  std::string t = "Routine=";
  t += routine;
  t += ": ";
  t += text;
  if (number) {
    t += ": Error Number =";
    rio::put_I(t, *number, 9);
  }
  Message(level, t);
}

}  // namespace support
