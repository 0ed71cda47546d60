// Placeholders of the user hooks: no user model is linked in.
#include "process_hooks.h"

#include <string_view>

#include "console.h"
#include "messages.h"
#include "recordio.h"

namespace landrix {

namespace {

// Shared by the runoff, erosion and ModeDP placeholders.
constexpr std::string_view kNotImplemented = " -- User defined mode not implemented";

// Writes the text as one free-format record to the console.
void Say(std::string_view text) { support::ConsoleWrite(rio::FreeRecord().text(text).str()); }

// A mode value no user model answers to: a plain stop, without the closing sequence.
[[noreturn]] void InternalError(std::string_view text) {
  Say(text);
  // Stops by throwing ProgramExit with status 1, which leaves handling the exit to whatever
  // catches it.
  throw support::ProgramExit{1};
}

}  // namespace

// No user model is linked, so there is nothing to set up.
void UserInitialise(std::int32_t) {}

void UserUplift(double, double, std::int32_t, const ModelGrids&, Grid<double>&, double&, const Window&,
                const ParameterBlock& Sim_Parameters) {
  // Only -1 is answered here. Any other value reaching this hook, such as -2, stops the program
  // with status 1.
  const std::int32_t mode = Sim_Parameters.i(pn::ModeUplift);
  if (mode == -1) {
    Say(" -- User uplift MODULE option not implemented");
    return;
  }
  // Unlike InternalError, this message also carries the mode value.
  support::ConsoleWrite(rio::FreeRecord().text(" -- Internal error in user defined uplift MODULE").i(mode).str());
  throw support::ProgramExit{1};
}

void UserHookStub(Grid<double>&, double, double, ModelGrids&, const RunFlags&, bool&, const Window&,
                  const ParameterBlock& Sim_Parameters) {
  // For -1 it prints the not-implemented text and returns. Any other mode value stops the program.
  if (Sim_Parameters.i(pn::ModeRunoff) == -1) return Say(kNotImplemented);
  InternalError(" -- Internal error in user defined runoff MODULE");
}

void UserHookStub(Grid<double>&, Grid<double>&, Grid<double>&, const ModelGrids&, const Grid<double>&,
                  const RunFlags&, bool&, const Window&, double, const ParameterBlock& Sim_Parameters) {
  if (Sim_Parameters.i(pn::ModeErode) == -1) return Say(kNotImplemented);
  InternalError(" -- Internal error in user defined erosion MODULE");
}

void UserHookStub(ModelGrids&, double, double, const RunFlags&, const Window&, const ParameterBlock& Sim_Parameters) {
  // Unlike the other hooks, a ModeDP other than -1 is not an error: nothing is printed and the
  // call simply returns.
  if (Sim_Parameters.i(pn::ModeDP) == -1) Say(kNotImplemented);
}

}  // namespace landrix
