// bankraster's console: the contour-bank console, with failures written as free-form
// records (so they begin with a blank).
#pragma once

#include <string_view>

#include "contour_console.h"
#include "recordio.h"

namespace bankraster {

class Console : public contour::Console {
 public:
  using contour::Console::Console;
  using contour::Console::fail;

  // One free-form record holding the text.
  void free_line(std::string_view text) { line(rio::FreeRecord().text(text).str()); }
  // A failure given as its record: that line, then the stop line and status 1.
  [[noreturn]] void fail(const rio::FreeRecord& record);

 protected:
  void report(std::string_view text) override { free_line(text); }
};

}  // namespace bankraster
