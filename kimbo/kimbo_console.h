// The console: command lines and answers come in line by line, records go out. The
// program uses standard input and output; tests feed a text and capture the output.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "recordio.h"

namespace kimbo {

class Console {
 public:
  // Standard input and standard output.
  Console();
  // Answers from text; output appended to *captured.
  Console(std::string input, std::string* captured);

  // One record and a line end.
  void line(std::string_view record);
  // Text without a line end, flushed so that it shows before the program waits.
  void prompt(std::string_view text);
  // Sends what the console holds: what was printed shows before the program works on.
  void flush();
  // The next input line without its line end (a carriage return before it dropped).
  rio::Status read_line(std::string& line);

 private:
  void write(std::string_view text);

  std::unique_ptr<rio::LineSource> in_;
  std::string* captured_ = nullptr;
};

}  // namespace kimbo
