// The direction dispatcher: work elevations, method by ModeDir, fixed-node rule.
#include "diranal.h"

#include <algorithm>
#include <cstdlib>

#include "dinf.h"
#include "holders.h"
#include "messages.h"
#include "message_values.h"
#include "methods.h"
#include "restricted.h"
#include "user_hooks.h"

namespace landrix {

namespace {

// Visits the fixed nodes by the absolute values of their stored indices; the count never
// reaches beyond the lists.
template <class F>
void ForEachFixedNode(const FixedPoints& fixed, F&& f) {
  const int n = std::min<int>(fixed.NFixed, static_cast<int>(std::min(fixed.FixedI.size(), fixed.FixedJ.size())));
  for (int q = 0; q < n; ++q)
    f(std::abs(fixed.FixedI[static_cast<std::size_t>(q)]), std::abs(fixed.FixedJ[static_cast<std::size_t>(q)]));
}

// The elevations the methods see. With ModeChanel 1 or 2 that is WorkZ, where channel
// nodes over the window widened by one node are lowered by their channel depth, except
// outside the domain and at fixed nodes, which keep their full elevation. The rest of
// WorkZ holds Z: the regional stencil can reach a node beyond the widened window, and
// must never see values of an earlier call. Otherwise the methods read Z itself, and no
// copy is made or kept.
const Grid<double>& WorkElevations(const ModelGrids& g, const Window& w, bool UseDomain, const FixedPoints& fixed,
                                   int ModeChanel, Grid<double>& WorkZ) {
  if (!LowersChannels(ModeChanel)) {
    WorkZ.release();
    return g.Z;
  }
  if (!WorkZ.allocated() || WorkZ.bounds() != g.Z.bounds()) {
    if (!WorkZ.allocate(g.Z.bounds())) support::AllocationError("WorkZ", "LANDRIX_DIRANAL");
  }
  std::copy(g.Z.begin(), g.Z.end(), WorkZ.begin());
  for (int j = w.j1 - 1; j <= w.j2 + 1; ++j) {
    for (int i = w.i1 - 1; i <= w.i2 + 1; ++i) {
      if (g.Y(i, j) >= kChannelThreshold && (!UseDomain || Active(g.Domain(i, j))))
        WorkZ(i, j) = g.Z(i, j) - g.cDepth(i, j);
    }
  }
  ForEachFixedNode(fixed, [&](int i, int j) {
    if (WorkZ.contains(i, j)) WorkZ(i, j) = g.Z(i, j);
  });
  return WorkZ;
}

// Fixed nodes pass no water on; only real changes raise DirChanged. Under D-infinity
// (DirectDinf and DirWeights given) they lose their second receiver as well.
void ApplyFixedNodes(const FixedPoints& fixed, Grid<std::int32_t>& Direct, Grid<double>& s0,
                     Grid<std::int32_t>* DirectDinf, Grid<double>* DirWeights, bool& DirChanged) {
  ForEachFixedNode(fixed, [&](int i, int j) {
    if (DirectDinf && DirWeights && DirectDinf->contains(i, j) && DirWeights->contains(i, j)) {
      (*DirectDinf)(i, j) = 0;
      (*DirWeights)(i, j) = 0.0;
    }
    if (!Direct.contains(i, j) || !s0.contains(i, j) || Direct(i, j) == kDirNone) return;
    Direct(i, j) = kDirNone;
    s0(i, j) = 0.0;
    DirChanged = true;
  });
}

}  // namespace

void LANDRIX_DIRANAL(ModelGrids& grids, const Window& window, bool UseDomain, const FixedPoints& fixed,
                     ParameterBlock& Sim_Parameters, bool& DirChanged, std::int32_t& PitCount) {
  DirectionModuleState& state = DirectionState();
  DirChanged = false;
  const Grid<double>& workZ =
      WorkElevations(grids, window, UseDomain, fixed, Sim_Parameters.i(pn::ModeChanel), state.WorkZ);

  if (Sim_Parameters.i(pn::ModeDir) == 1) {
    support::Message(4, "ModeDir=1 no longer supported ... changing to ModeDir=0");
    Sim_Parameters.i(pn::ModeDir) = 0;
  }
  const int ModeDir = Sim_Parameters.i(pn::ModeDir);

  const DirectionInput in{UseDomain, &grids.Domain, &workZ, &grids.Y, &grids.cDepth, window, grids.nx, grids.ny};
  DirectionOutput out{&grids.Direct, &grids.s0, PitCount, false};
  switch (ModeDir) {
    case 0: DirAnalSteepest(in, out); break;
    case 2: LANDRIX_DIRANAL2(in, Sim_Parameters, out, state); break;
    case 3: DirAnalMode3(in, out, state); break;
    case 4: DirAnalMode4(in, out); break;
    case 5: DirAnalRandom(in, Sim_Parameters, out, state); break;
    case 6: DirAnalRegional(in, Sim_Parameters, out, state); break;
    case 7: DirAnalDinf(in, true, out, grids.DirectDinf, grids.DirWeights); break;
    case 8: DirAnalDinf(in, false, out, grids.DirectDinf, grids.DirWeights); break;
    case 9: DirAnalMode9(in, out); break;
    default:
      if (ModeDir < 0) {
        UserHookStub(in, Sim_Parameters, out);
        break;
      }
      support::MessageI(1, "Invalid Directions Analysis Mode =", ModeDir);
      return;
  }
  PitCount = out.PitCount;
  DirChanged = out.DirChanged;
  const bool dinf = DinfinityDirections(ModeDir);
  ApplyFixedNodes(fixed, grids.Direct, grids.s0, dinf ? &grids.DirectDinf : nullptr,
                  dinf ? &grids.DirWeights : nullptr, DirChanged);
}

}  // namespace landrix
