// The hydrology stores of runoff mode 5 feed nothing back: the run says so at its start.
#include "build_profile.h"
#include "runoff_model.h"

namespace landrix {

std::string HydrologyWithoutDischarge(const ParameterBlock& p) {
  const std::int32_t mode = p.i(pn::ModeRunoff);
  // The early build has no stores: there mode 5 is refused at the first step.
  if (mode < 0 || mode % 20 != 5 || !support::ActiveBuildProfile().hydrologyRunoff) return {};
  return "ModeRunoff = " + std::to_string(mode) +
         ": the hydrology stores are stepped and their balance logged in hydrology.dat.txt, but they feed nothing "
         "back: the fluvial transport gets no discharge in this mode and runs as with b1 = 0";
}

}  // namespace landrix
