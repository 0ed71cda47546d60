/*
 * Sends console output to standard output or appends it to a caller's string, and reads input
 * lines from standard input or a given text; each choice is fixed when the console is built.
 */
#include "kimbo_console.h"

#include <cstdio>

namespace kimbo {

Console::Console() : in_(rio::LineSource::from_stdin()) {}

Console::Console(std::string input, std::string* captured)
    : in_(rio::LineSource::from_string(std::move(input), "console input")), captured_(captured) {}

void Console::write(std::string_view text) {
  if (captured_)
    captured_->append(text);
  else
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void Console::line(std::string_view record) {
  write(record);
  write("\n");
}

void Console::prompt(std::string_view text) {
  write(text);
  flush();
}

void Console::flush() {
  // Captured text is already in the string, so only the standard-output path has anything to send.
  if (!captured_) rio::flush_console();
}

rio::Status Console::read_line(std::string& line) { return in_->read_line(line); }

}  // namespace kimbo
