/*
 * Implements the two checks that end the run through EndOnFileLine, naming the file, the line
 * number and the text, when a file holds more than its layout reads.
 */
#include "unread_values.h"

#include <string>

#include "io_errors.h"

namespace landrix {

void RefuseItemsLeft(const rio::ListReader& in, std::string_view file, std::string_view layout) {
  // A line whose items were all taken passes.
  if (!in.items_left_on_line()) return;
  EndOnFileLine(file, in.source().line_number(), in.last_line(),
                "it holds more than is read: " + std::string(layout));
}

void RefuseLinesAfter(rio::ListReader& in, std::string_view file, std::string_view after) {
  std::string line;
  // Every remaining line is read. Tabs count as blanks, so only a line with visible text ends the
  // run.
  while (in.read_line(line) == rio::Status::Ok) {
    rio::tabs_as_blanks(line);
    if (!rio::trim_right(rio::trim_left(line)).empty())
      EndOnFileLine(file, in.source().line_number(), line,
                    "it stands after " + std::string(after) + ", where the file's layout reads nothing more");
  }
}

}  // namespace landrix
