// The console of the contour-bank programs: prompts that keep the cursor on their line,
// whole-line answers, records, and the one way a program ends ("Stop - Program terminated.").
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "recordio.h"

namespace contour {

class Console {
 public:
  // Answers come from `answers`; output goes to `out`, or is kept in text() when null.
  explicit Console(rio::LineSource& answers, std::FILE* out = nullptr) : answers_(answers), out_(out) {}
  virtual ~Console() = default;

  void line(std::string_view record);
  void prompt(std::string_view text);
  // The next answer line; the end of the answers counts as an empty line.
  std::string answer();
  // True after a prompt until the next line is written.
  bool prompt_open() const { return prompt_open_; }

  // Prints the stop line and ends the program with the status.
  [[noreturn]] void stop(int status);
  // A failure: its message (see report), then the stop line and status 1.
  [[noreturn]] void fail(std::string_view message);

  const std::string& text() const { return text_; }
  void clear_text() { text_.clear(); }

 protected:
  // Writes a failure's message; each program words its failures in its own way.
  virtual void report(std::string_view message) { line(message); }
  // Ends the program with the status (support::ProgramExit), the console flushed.
  [[noreturn]] void end(int status);

 private:
  void put(std::string_view s);

  rio::LineSource& answers_;
  std::FILE* out_;
  std::string text_;
  bool prompt_open_ = false;
};

}  // namespace contour
