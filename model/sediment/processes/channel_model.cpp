/*
 * Computes, over the window, the hillslope/channel factor and then the channel depth that
 * ModeChanel selects. g_channel holds one first-call flag, which ResetChannelFirstCallFlags sets
 * at run start. ChannelDepth clears that flag on its first call in a run, and in mode 0 that call
 * also zeroes cDepth. ChannelModel calls the factor only for nonzero modes, then the depth.
 */
#include "channel_model.h"

#include <cmath>

#include "messages.h"
#include "random.h"

namespace landrix {

namespace {
// One flag, used by ChannelDepth whether it is called through ChannelModel or directly.
ChannelModuleState g_channel;
}  // namespace

ChannelModuleState& ChannelModule() { return g_channel; }
void ResetChannelFirstCallFlags() { g_channel.ResetFirstCall(); }

namespace {

// The hillslope/channel factor of every active window node (ModeChanel 1 and 2).
void ChannelFactor(ModelGrids& grids, const RunFlags& flags, const Window& w, const ParameterBlock& p) {
  const auto active = [&](int i, int j) { return !flags.UseDomain || Active(grids.Domain(i, j)); };
  if (!flags.DeterministicChannels) {
    const double e = -1.0 / p.r(pn::m5);
    // Stochastic threshold: v = 400 * (b5 * OneOverAt)^(-1/m5) * Area^(-m3) * s0^(-1/m5). The
    // slope-free part is hoisted out of the loop.
    const double c = 400.0 * std::pow(p.r(pn::b5) * p.r(pn::OneOverAt), e);
    const double m3 = p.r(pn::m3), b3 = p.r(pn::b3), spread = p.r(pn::b3SDl);
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) {
        if (!active(i, j)) continue;
        const double s = grids.s0(i, j);
        // A zero slope raised to the negative exponent would be infinite, so such nodes take
        // factor 0 directly.
        if (s == 0.0) {
          grids.Hill_Channel_Factor(i, j) = 0.0;
          continue;
        }
        double v = c * std::pow(grids.Area(i, j), -m3) * std::pow(s, e);
        // A negative threshold is clamped to 0 before support::NormalTail.
        if (v < 0.0) v = 0.0;
        grids.Hill_Channel_Factor(i, j) = support::NormalTail((v - b3) / spread);
      }
  } else {
    const double hold = p.r(pn::YHold);
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i) {
        if (!active(i, j)) continue;
        const double y = grids.Y(i, j);
        double f = 0.0;
        // Deterministic ramp: Y at or below YHold gives 0, Y of 1 or more gives 1, and values
        // between are linear. With YHold 0.5, Y 0.75 gives 0.5.
        if (y >= 1.0) {
          f = 1.0;
        } else if (y > hold) {
          f = (y - hold) / (1.0 - hold);
        }
        grids.Hill_Channel_Factor(i, j) = f;
      }
  }
}

}  // namespace

void ChannelDepth(ModelGrids& grids, const RunFlags& flags, const Window& w, const ParameterBlock& p) {
  const std::int32_t mode = p.i(pn::ModeChanel);
  // The flag is cleared on the first call whatever the mode; only mode 0 zeroes cDepth then.
  if (g_channel.firstCall) {
    g_channel.firstCall = false;
    if (mode == 0)
      for (int j = w.j1; j <= w.j2; ++j)
        for (int i = w.i1; i <= w.i2; ++i) grids.cDepth(i, j) = 0.0;
  }
  if (mode == 0) return;

  const auto active = [&](int i, int j) { return !flags.UseDomain || Active(grids.Domain(i, j)); };
  const double b6 = p.r(pn::b6), m6 = p.r(pn::m6);
  if (mode == 1) {
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i)
        if (active(i, j)) grids.cDepth(i, j) = b6 * std::pow(grids.Area(i, j), m6);
  } else if (mode == 2) {
    // b6 * (b3 * A^m3)^m6 is rewritten as b6 * b3^m6 * A^(m3 * m6), so each node needs one pow.
    const double lead = b6 * std::pow(p.r(pn::b3), m6);
    const double power = p.r(pn::m3) * m6;
    for (int j = w.j1; j <= w.j2; ++j)
      for (int i = w.i1; i <= w.i2; ++i)
        if (active(i, j)) grids.cDepth(i, j) = lead * std::pow(grids.Area(i, j), power);
  } else {
    support::Message(1, " -- This Channel model mode not implemented");
  }
}

// The factor and the depth read neither each other nor what either writes; an unknown mode
// ends the run after the factor.
void ChannelModel(ModelGrids& grids, const RunFlags& flags, const Window& w, const ParameterBlock& p) {
  // In mode 0 Hill_Channel_Factor is not written at all.
  if (p.i(pn::ModeChanel) != 0) ChannelFactor(grids, flags, w, p);
  ChannelDepth(grids, flags, w, p);
}

}  // namespace landrix
