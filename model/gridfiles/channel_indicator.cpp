/*
 * Builds the channel indicator grid. Nodes outside the mask get zero. With deterministic channels,
 * nodes get the stored Y; otherwise they get the initiation test on their area and slope, after
 * which fixed points take YFix.
 */
#include "channel_indicator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace landrix {

bool ChannelInitiates(const ParameterBlock& p, double area, double slope) {
  const double value = p.r(pn::OneOverAt) * p.r(pn::b5) *
                       std::pow(p.r(pn::b3) * std::pow(area, p.r(pn::m3)), p.r(pn::m5)) *
                       std::pow(slope, p.r(pn::n5));
  // The threshold is the float 0.005 widened to double, which is not exactly the double 0.005.
  return value > double(0.005f);
}

void ComputeChannelIndicator(const ParameterBlock& p, const ChannelIndicatorInputs& in, Grid<double>& out) {
  const int kx = p.i(pn::Domain_X);
  const int ky = p.i(pn::Domain_Y);
  // out is reallocated to 1..the extents of Y when it is unallocated or sized differently. A
  // failed allocation throws bad_alloc.
  if (!out.allocated() || out.extent(1) != in.Y.extent(1) || out.extent(2) != in.Y.extent(2)) {
    if (!out.allocate(1, in.Y.extent(1), 1, in.Y.extent(2))) throw std::bad_alloc();
  }
  auto outside = [&](int i, int j) { return in.mask && !Active(in.Domain(i, j)); };

  for (int j = 1; j <= ky; ++j) {
    for (int i = 1; i <= kx; ++i) {
      if (outside(i, j))
        out(i, j) = 0.0;
      else if (in.deterministic)
        out(i, j) = in.Y(i, j);
      else
        out(i, j) = ChannelInitiates(p, in.Area(i, j), in.s0(i, j)) ? 1.0 : 0.0;
    }
  }
  if (in.deterministic) return;

  // Fixed points are stored with a sign by some analyses; their node is the absolute index.
  const std::size_t capacity = std::min(in.fixed.FixedI.size(), in.fixed.FixedJ.size());
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(in.fixed.NFixed, 0)), capacity);
  // Fixed points outside 1..kx, 1..ky are skipped, and masked-out ones keep 0.
  for (std::size_t n = 0; n < count; ++n) {
    const int i = std::abs(in.fixed.FixedI[n]);
    const int j = std::abs(in.fixed.FixedJ[n]);
    if (i < 1 || i > kx || j < 1 || j > ky) continue;
    if (!outside(i, j)) out(i, j) = p.r(pn::YFix);
  }
}

}  // namespace landrix
