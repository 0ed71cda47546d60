#include "streamweb_console.h"

namespace streamweb {

void Console::line(std::string_view record) {
  std::fwrite(record.data(), 1, record.size(), out_);
  std::fputc('\n', out_);
}

void Console::prompt(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

std::string Console::answer() {
  std::string line;
  if (answers_.read_line(line) != rio::Status::Ok) line.clear();
  return line;
}

void Console::stop(int status) {
  line("Stop - Program terminated.");
  std::fflush(out_);
  throw ProgramEnd{status};
}

void Console::fail(std::string_view message) {
  line(message);
  stop(1);
}

void Console::returnCode(int code) {
  line("Return code " + rio::free_int(code));
  std::fflush(out_);
  throw ProgramEnd{code};
}

}  // namespace streamweb
