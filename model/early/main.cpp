// landrix-early: the 8.29 build of the landform evolution model. The model's own program
// under the early build profile and the early layer module.
#include "build_profile.h"
#include "early_layer_profile.h"
#include "main_program.h"
#include "messages.h"
#include "recordio.h"

int main() {
  // A run prints a report block at a time: the console goes out in blocks.
  rio::install_program_signals(rio::ConsoleOutput::Blocks);
  support::SelectBuildProfile(support::EarlyBuildProfile());
  landrix::SelectLayerProfile(landrix::EarlyLayerProfile());
  return support::RunProgram([] { landrix::LANDRIX_MAIN(); });
}
