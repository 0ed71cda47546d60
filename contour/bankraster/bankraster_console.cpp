#include "bankraster_console.h"

#include "messages.h"

namespace bankraster {

void Console::put(std::string_view s) {
  if (out_)
    std::fwrite(s.data(), 1, s.size(), out_);
  else
    text_.append(s);
}

void Console::line(std::string_view record) {
  put(record);
  put("\n");
}

void Console::prompt(std::string_view text) {
  put(text);
  if (out_) std::fflush(out_);
}

std::string Console::answer() {
  std::string line;
  if (answers_.read_line(line) != rio::Status::Ok) line.clear();
  return line;
}

void Console::stop(int status) {
  line("Stop - Program terminated.");
  if (out_) std::fflush(out_);
  throw support::ProgramExit{status};
}

void Console::fail(std::string_view text) {
  free_line(text);
  stop(1);
}

void Console::fail(const rio::FreeRecord& record) {
  line(record.str());
  stop(1);
}

}  // namespace bankraster
