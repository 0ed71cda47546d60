// streamweb's console: prompts that keep the cursor on their line, whole-line answers,
// records, and the ways the program ends.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "recordio.h"

namespace streamweb {

// Thrown to end the program with its exit status.
struct ProgramEnd {
  int status = 0;
};

class Console {
 public:
  Console(rio::LineSource& answers, std::FILE* out) : answers_(answers), out_(out) {}

  void line(std::string_view record);
  void prompt(std::string_view text);
  // The next answer line; the end of the answers counts as an empty line.
  std::string answer();

  // "Stop - Program terminated." and the status.
  [[noreturn]] void stop(int status);
  // A failure: its message line, the stop line, status 1.
  [[noreturn]] void fail(std::string_view message);
  // A numbered limit: "Return code " and the number, which is the status.
  [[noreturn]] void returnCode(int code);

 private:
  rio::LineSource& answers_;
  std::FILE* out_;
};

}  // namespace streamweb
