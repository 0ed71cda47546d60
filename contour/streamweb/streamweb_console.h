// streamweb's console: the contour-bank console, with the numbered limits' own end.
#pragma once

#include "contour_console.h"

namespace streamweb {

class Console : public contour::Console {
 public:
  using contour::Console::Console;

  // A numbered limit: "Return code " and the number, which is the status.
  [[noreturn]] void returnCode(int code);
};

}  // namespace streamweb
