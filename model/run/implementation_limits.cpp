// The "####" answer: the program's limits and the versions of its modules.
#include <string_view>

#include "build_profile.h"
#include "command_input.h"
#include "message_values.h"
#include "messages.h"
#include "run_constants.h"

namespace landrix {

namespace {

// The rule line printed under each heading and at the end of the limits section.
constexpr std::string_view kDashes = " ---------------------------------------------------";

}  // namespace

// Prints the build profile's program version, the outlet and output-file limits and each module's
// version, then ends the program.
void ImplementationLimits() {
  const support::BuildProfile& build = support::ActiveBuildProfile();
  support::Message(0, "");
  support::MESSAGESETI(4, 2);
  support::MessageR(0, " Implementation Limits for LANDRIX V", build.programVersion);
  support::Message(0, kDashes);
  support::MessageI(0, "   Maxiumum number of Fixed Elevation nodes =", kMaxOutlets);
  support::MessageI(0, "   Maxiumum number of output files/run =", build.outputTimesCapacity);
  support::Message(0, kDashes);
  support::Message(0, "");
  support::Message(0, " Versions of the internal modules within LANDRIX");
  support::Message(0, kDashes);
  // One line per module of the active build profile, its label followed by its version.
  for (const support::ModuleVersion& m : build.moduleVersions) support::MessageR(0, m.label, m.version);
  // Level 0 ends the program here: this answer lists the limits and never starts a run.
  support::StopRun(0);
}

}  // namespace landrix
