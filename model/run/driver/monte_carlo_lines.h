// The lines of the Monte-Carlo input and list files as a user typed them: a line ends at
// a line feed, a carriage return or both (a file saved with CR-only line ends has lines
// too), and a tab or a comma between words is a blank.
#pragma once

#include <string>
#include <string_view>

#include "recordio.h"

namespace landrix {

class MonteCarloLines {
 public:
  explicit MonteCarloLines(rio::LineSource& src) : src_(src) {}
  // The next whole line, without its line end; End or Error as the source gives them.
  rio::Status next(std::string& line);

 private:
  rio::LineSource& src_;
  std::string pending_;    // what follows a carriage return inside the source's line
  bool hasPending_ = false;
};

// The line with every tab, and every comma outside a quoted text, made a blank.
std::string BlanksForSeparators(std::string_view line);

}  // namespace landrix
