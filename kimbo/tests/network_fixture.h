// Small hand-made channel networks for the network analyses: every node a non-channel
// node without outflow (-5) at elevation 0 and area 1 unless set.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "analyse_command.h"
#include "area_analysis.h"
#include "flow_paths.h"
#include "hack_points.h"
#include "kimbo_test_support.h"

namespace kimbo::testing {

struct Network {
  Network(int kx, int ky) {
    d.kx = kx;
    d.ky = ky;
    d.NodeCount = kx * ky;
    d.Direct.assign(d.NodeCount, -5);
    d.Elevation.assign(d.NodeCount, 0.0f);
    d.Area.assign(d.NodeCount, 1);
    d.AreasDone = true;
  }
  // A node: its code, elevation and area.
  Network& at(int i, int j, int code, float z, int area = 1) {
    const int n = d.Node(i, j);
    d.Direct(n) = code;
    d.Elevation(n) = z;
    d.Area(n) = area;
    return *this;
  }
  // The sources as INPUT finds them; the console text is dropped.
  Dataset& done() {
    FindSources(session.console, d);
    session.output.clear();
    return d;
  }

  Session session;
  Dataset& d = session.s.current;
};

// The network with its sources, magnitudes and Strahler orders; the console text dropped.
inline Dataset& Ordered(Network& net) {
  net.done();
  StrahlerPrerequisite(net.session.s, net.d);
  net.session.output.clear();
  return net.d;
}

}  // namespace kimbo::testing

namespace kimbo::testing {

// The network of two sources meeting as a text restart file: 5 x 5 nodes, channel nodes
// (3,1), (3,2) and (1,3), (2,3) meeting at (3,3), then (4,3) and the outlet (5,3). With
// areas, the file's areas are used; without, every node reads 1.
inline GridText MeetingRestart(bool areas) {
  GridText g;
  g.kx = g.ky = 5;
  for (int n = 1; n <= 25; ++n) g.nodes.push_back({"0.0000", "0.1000000000E+02", "1", 5});
  auto set = [&](int i, int j, int code, const char* z, const char* area) {
    g.nodes[static_cast<std::size_t>((j - 1) * 5 + i - 1)] = {"1.0000", z, areas ? area : "1", code};
  };
  set(3, 1, 4, "6.0", "1");
  set(3, 2, 4, "5.0", "2");
  set(1, 3, 3, "6.0", "1");
  set(2, 3, 3, "5.0", "2");
  set(3, 3, 3, "4.0", "5");
  set(4, 3, 3, "3.0", "6");
  set(5, 3, 5, "2.0", "7");
  return g;
}

}  // namespace kimbo::testing

namespace kimbo::testing {

// Hack's main-stream length at every node, pulled from upstream and memoised: the longest
// path along channel nodes (positive codes) from any node no channel drains into, each step
// 1, or 1.414 from a node whose code is diagonal. Flow across the grid's edge is not followed.
struct FlowOffset {
  std::int32_t code;
  int di, dj;
};
inline constexpr FlowOffset kFlowOffsets[] = {{1, -1, 0},  {2, 0, -1},  {3, 1, 0},  {4, 0, 1},
                                              {11, -1, 1}, {12, -1, -1}, {13, 1, -1}, {14, 1, 1}};

inline std::vector<float> LongestChannelPathsByHand(const Dataset& d) {
  std::vector<float> memo(static_cast<std::size_t>(d.NodeCount) + 1, -1.0f);
  auto pull = [&](auto& self, int n) -> float {
    float& known = memo[static_cast<std::size_t>(n)];
    if (known >= 0.0f) return known;
    const int i = (n - 1) % d.kx + 1, j = (n - 1) / d.kx + 1;
    float longest = 0.0f;
    for (const FlowOffset& o : kFlowOffsets) {
      const int ui = i - o.di, uj = j - o.dj;
      if (ui < 1 || ui > d.kx || uj < 1 || uj > d.ky) continue;
      const int u = d.Node(ui, uj);
      if (d.Direct(u) == o.code) longest = std::max(longest, self(self, u) + (o.code >= 11 ? 1.414f : 1.0f));
    }
    return known = longest;
  };
  for (int n = 1; n <= d.NodeCount; ++n) pull(pull, n);
  return memo;
}

// Every Hack point has its node's longest path, and at the end of the flow (a node without
// a downstream node) its two points have that length and one step more.
inline void ExpectMainStreamLengths(const Dataset& d, const std::vector<HackPoint>& points) {
  const std::vector<float> longest = LongestChannelPathsByHand(d);
  for (std::size_t k = 0; k < points.size(); ++k) {
    const int n = points[k].node;
    ASSERT_GE(n, 1);
    ASSERT_LE(n, d.NodeCount);
    EXPECT_EQ(points[k].length, longest[static_cast<std::size_t>(n)]) << "point " << k << " node " << n;
    EXPECT_EQ(points[k].area, d.Area(n)) << "point " << k;
    bool stop = false;
    DownstreamNodeAbs(n, d.Direct(n), d.kx, d.ky, stop);
    if (!stop) continue;
    ASSERT_LT(k + 1, points.size());
    ++k;
    EXPECT_EQ(points[k].node, n);
    EXPECT_EQ(points[k].length, longest[static_cast<std::size_t>(n)] + (d.Direct(n) >= 10 ? 1.414f : 1.0f));
  }
}

}  // namespace kimbo::testing
