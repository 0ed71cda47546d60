// Placeholders of the user hooks: no user model is linked in.
#include "user_hooks.h"

#include "console.h"
#include "messages.h"
#include "recordio.h"

namespace landrix {

void UserHookStub(const DirectionInput&, const ParameterBlock& Sim_Parameters, DirectionOutput&) {
  if (Sim_Parameters.i(pn::ModeDir) == -1) {
    support::ConsoleWrite(rio::FreeRecord().text(" -- User defined mode not implemented").str());
    return;
  }
  // A mode value no user model answers to: a plain stop, without the closing sequence.
  support::ConsoleWrite(rio::FreeRecord().text(" -- Internal error in user defined direction MODULE").str());
  throw support::ProgramExit{1};
}

}  // namespace landrix
