// The "####" answer: the program's limits and the versions of its modules.
#include <array>
#include <string_view>

#include "command_input.h"
#include "message_values.h"
#include "messages.h"
#include "run_constants.h"

namespace landrix {

namespace {

struct ModuleVersion {
  std::string_view label;
  float version;
};

constexpr std::array<ModuleVersion, 18> kModuleVersions = {{
    {"Area Analysis          V", 8.19f},
    {"Channel Analyis        V", 8.17f},
    {"Ctr Output             V", 8.17f},
    {"Dir Analysis           V", 8.19f},
    {"Input Output           V", 8.17f},
    {"MyModels               V", 8.24f},
    {"RSU Output             V", 8.26f},
    {"Sed Analysis           V", 8.27f},
    {"Soil Analysis          V", 8.24f},
    {"Monte-Carlo Analysis   V", 8.24f},
    {"Layer Modelling        V", 8.32f},
    {"Others                 V", 8.17f},
    {"Support Library        V", 8.33f},
    {"User: Dir Analysis     V", 8.17f},
    {"User: Erosion Analysis V", 8.17f},
    {"User: Runoff Analysis  V", 8.17f},
    {"User: Uplift           V", 8.17f},
    {"User: Other Models     V", 8.17f},
}};

constexpr std::string_view kDashes = " ---------------------------------------------------";

}  // namespace

void ImplementationLimits() {
  support::Message(0, "");
  support::MESSAGESETI(4, 2);
  support::MessageR(0, " Implementation Limits for LANDRIX V", kModelVersion);
  support::Message(0, kDashes);
  support::MessageI(0, "   Maxiumum number of Fixed Elevation nodes =", kMaxOutlets);
  support::MessageI(0, "   Maxiumum number of output files/run =", kMaxOutputTimes);
  support::Message(0, kDashes);
  support::Message(0, "");
  support::Message(0, " Versions of the internal modules within LANDRIX");
  support::Message(0, kDashes);
  for (const ModuleVersion& m : kModuleVersions) support::MessageR(0, m.label, m.version);
  support::StopRun(0);
}

}  // namespace landrix
