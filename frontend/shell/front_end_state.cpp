#include "front_end_state.h"

#include "gui_backend.h"

namespace shell {

FrontEndState& FrontEnd() {
  static FrontEndState state;
  return state;
}

void WriteConsoleLine(std::string_view text) {
  std::string record = " ";
  record += text;
  Gui().ConsoleLine(record);
}

void MakeMainWindowCurrent() {
  if (FrontEnd().mainWindowId > 0) Gui().SetWindow(FrontEnd().mainWindowId);
}

}  // namespace shell
