// The stream of answers the model reads: standard input until an "@" answer names a
// command file, which then supplies every later answer. The end-of-run pause always reads
// the console itself.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recordio.h"

namespace landrix {

struct AnswerStream {
  std::unique_ptr<rio::LineSource> commandFile;   // null while answers come from the console
  std::vector<std::filesystem::path> chain;       // command files opened so far

  // Closes the command file: answers come from the console again.
  void Reset();
};
AnswerStream& Answers();

// The last line the answers gave, whole as read, and where it stands.
struct AnswerLine {
  std::string text;
  std::string source;   // "standard input" or the command file
  long number = 0;
};
const AnswerLine& LastAnswerLine();

bool CommandFileInUse();
// Makes the named file the source of every later answer; false when it cannot be opened.
bool SwitchToCommandFile(const std::string& path);
// True when the file was already opened as a command file in this program.
bool CommandFileOpenedBefore(const std::string& path);
// Closes the command file, keeping it; later answers come from the console.
void CloseCommandFile();

// One whole-line answer of at most `width` characters (trailing blanks aside; a trailing
// carriage return is never part of it); a longer one ends the program.
rio::Status ReadAnswerLine(std::string& line, std::size_t width = 80);

// The k-th line after the last one the answers gave (from 0), left for the reads after;
// only as far as it can be had without waiting (a pipe gives what has been written to it).
bool PeekAnswerLine(std::size_t k, std::string& line);

// Free-form values from the stream itself: blank lines are skipped.
rio::Status ReadAnswerValues(std::span<const rio::Target> targets);
template <class... T>
rio::Status ReadAnswerValues(T&... targets) {
  const rio::Target t[] = {rio::Target(&targets)...};
  return ReadAnswerValues(std::span<const rio::Target>(t, sizeof...(T)));
}

// End the program when an answer holds an item after what was read from it, which would be
// dropped unread; `prompt` names the answer. A whole-line answer `line` read as one whole
// number:
void RefuseFurtherItems(std::string_view prompt, std::string_view line);
// the stream's last line after ReadAnswerValues took `count` values:
void RefuseFurtherItems(std::string_view prompt, int count);

// An answer whose first ten characters are blank takes the default.
bool BlankAnswer(std::string_view line);

}  // namespace landrix
