// landrix-early: the 8.29 build of the landform evolution model. The model's own program
// under the early build profile and the early layer module.
#include "build_profile.h"
#include "early_layer_profile.h"
#include "main_program.h"
#include "messages.h"

int main() {
  support::SelectBuildProfile(support::EarlyBuildProfile());
  landrix::SelectLayerProfile(landrix::EarlyLayerProfile());
  return support::RunProgram([] { landrix::LANDRIX_MAIN(); });
}
