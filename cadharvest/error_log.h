// "cadharvestError.log": created, or replaced from its start, by the first text a run logs;
// a run that logs nothing leaves an old log as it was.
#pragma once

#include <string>
#include <string_view>

#include "recordio.h"

namespace cadharvest {

struct ErrorLog {
  explicit ErrorLog(std::string name = "cadharvestError.log") : file_name(std::move(name)) {}

  bool open = false;
  std::string file_name;
  rio::TextWriter out;
};

// Writes the text as one free-format line (a leading blank, the text with its trailing
// blanks), opening the log on its first use.
void WriteErrorLog(ErrorLog& log, std::string_view text);
// False when the log could not be written (a link or other entry under its name is refused).
bool CloseErrorLog(ErrorLog& log);

}  // namespace cadharvest
