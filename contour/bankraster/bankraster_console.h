// bankraster's console: prompts that keep the cursor on their line, whole-line answers,
// records, and the one way the program ends ("Stop - Program terminated.").
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "recordio.h"

namespace bankraster {

class Console {
 public:
  // Answers come from `answers`; output goes to `out`, or is kept in text() when null.
  explicit Console(rio::LineSource& answers, std::FILE* out = nullptr) : answers_(answers), out_(out) {}

  void line(std::string_view record);
  // One free-form record holding the text (so it begins with a blank).
  void free_line(std::string_view text) { line(rio::FreeRecord().text(text).str()); }
  void prompt(std::string_view text);
  // The next answer line; the end of the answers counts as an empty line.
  std::string answer();

  // Prints the stop line and ends the program with the status.
  [[noreturn]] void stop(int status);
  // A failure: its free-form line, then the stop line and status 1.
  [[noreturn]] void fail(std::string_view text);
  [[noreturn]] void fail(const rio::FreeRecord& record);

  const std::string& text() const { return text_; }
  void clear_text() { text_.clear(); }

 private:
  void put(std::string_view s);

  rio::LineSource& answers_;
  std::FILE* out_;
  std::string text_;
};

}  // namespace bankraster
