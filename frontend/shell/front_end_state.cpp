#include "front_end_state.h"

#include "gui_backend.h"
#include "run_prep_state.h"

// Defined here rather than in the run preparation's library: the shell reads and resets
// it, and the shell is linked without that library in its own tests.
prep::RunPrepState& prep::RunPrep() {
  static RunPrepState state;
  return state;
}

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

void NoteFailedWrite() { FrontEnd().writeFailed = true; }

int QuitStatus() { return FrontEnd().writeFailed ? 1 : 0; }

void MakeMainWindowCurrent() {
  if (FrontEnd().mainWindowId > 0) Gui().SetWindow(FrontEnd().mainWindowId);
}

}  // namespace shell
