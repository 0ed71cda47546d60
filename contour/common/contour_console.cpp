/*
 * Console output goes to the given FILE, or into the text buffer when none was given. Both stop
 * and fail pass through end, which flushes and then throws ProgramExit for the caller to catch.
 */
#include "contour_console.h"

#include "messages.h"

namespace contour {

void Console::put(std::string_view s) {
  if (out_)
    std::fwrite(s.data(), 1, s.size(), out_);
  else
    text_.append(s);
}

void Console::line(std::string_view record) {
  put(record);
  put("\n");
  prompt_open_ = false;
}

void Console::prompt(std::string_view text) {
  put(text);
  // The prompt is flushed so that it shows before the answer is read.
  if (out_) std::fflush(out_);
  prompt_open_ = true;
}

std::string Console::answer() {
  std::string line;
  if (answers_.read_line(line) != rio::Status::Ok) line.clear();
  return line;
}

void Console::stop(int status) {
  line("Stop - Program terminated.");
  end(status);
}

void Console::fail(std::string_view message) {
  report(message);
  stop(1);
}

void Console::end(int status) {
  if (out_) std::fflush(out_);
  throw support::ProgramExit{status};
}

}  // namespace contour
