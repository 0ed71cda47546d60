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
  const Window& w = in.window;
  const Grid<double>& y = *in.Y;
  const double yhold = Sim_Parameters.r(pn::YHold);
  out.PitCount = 0;
  for (int j = w.j1; j <= w.j2; ++j) {
    for (int i = w.i1; i <= w.i2; ++i) {
      if (!in.active(i, j)) continue;
      // The file covers nodes 1..kx by 1..ky; a node it does not cover may drain nowhere.
      const bool covered = i >= 1 && i <= allow.kx && j >= 1 && j <= allow.ky;
      const bool channel = y(i, j) > yhold;
      const SteepestChoice c = ChooseSteepest(in, i, j, [&](int k, int ni, int nj) {
        return covered && allow.allowed(k, i, j) && (!channel || y(ni, nj) >= yhold);
      });
      if (c.best < 0.0) ++out.PitCount;
      StoreChannelBound(in, out, i, j, c.code(), yhold);
      (*out.s0)(i, j) = c.slope();
    }
  }
}

}  // namespace landrix
