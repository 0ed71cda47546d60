// landrix-early: the 8.29 build of the landform evolution model. The model's own program
// under the early build profile and the early layer module.
#include "build_profile.h"
#include "early_layer_profile.h"
#include "main_program.h"
#include "messages.h"
#include "recordio.h"

int main() {
  rio::install_program_signals();
  support::SelectBuildProfile(support::EarlyBuildProfile());
  landrix::SelectLayerProfile(landrix::EarlyLayerProfile());
  return support::RunProgram([] { landrix::LANDRIX_MAIN(); });
}
