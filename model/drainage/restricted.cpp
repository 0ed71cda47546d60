// Restricted flow directions (ModeDir 2): steepest descent towards allowed neighbours only.
#include "restricted.h"

#include "diranal.h"
#include "method_rules.h"
#include "steepest_choice.h"

namespace landrix {

void LANDRIX_DIRANAL2(const DirectionInput& in, const ParameterBlock& Sim_Parameters, DirectionOutput& out,
                      DirectionModuleState& state) {
  if (state.restrictedFirstCall) {
    state.restrictedFirstCall = false;
    ReadRestrictedDirections(Sim_Parameters, state.AllowDir);
  }
  const AllowDirFlags& allow = state.AllowDir;
  const Grid<double>& y = *in.Y;
  const double yhold = Sim_Parameters.r(pn::YHold);
  out.PitCount = 0;
  ForEachVisitedNode(in, [&](int i, int j) {
    // The file covers nodes 1..kx by 1..ky; a node it does not cover may drain nowhere.
    const bool covered = i >= 1 && i <= allow.kx && j >= 1 && j <= allow.ky;
    const bool channel = y(i, j) > yhold;
    const SteepestChoice c = ChooseSteepest(in, i, j, [&](int k, int ni, int nj) {
      return covered && allow.allowed(k, i, j) && (!channel || y(ni, nj) >= yhold);
    });
    RecordChannelBound(in, out, i, j, c, yhold);
  });
}

}  // namespace landrix
