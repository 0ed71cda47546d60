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

struct FlowOffset {
  std::int32_t code;
  int di, dj;
};
inline constexpr FlowOffset kFlowOffsets[] = {{1, -1, 0},  {2, 0, -1},  {3, 1, 0},  {4, 0, 1},
                                              {11, -1, 1}, {12, -1, -1}, {13, 1, -1}, {14, 1, 1}};

// Hack's main-stream length at every node, pulled from upstream and memoised: the longest
// path over the steps u -> n that joins(u) accepts, from any node without such a donor;
// each step 1, or 1.414 from a node whose code is diagonal, whatever its sign. Flow across
// the grid's edge is not followed.
template <class Joins>
std::vector<float> LongestPathsByHand(const Dataset& d, Joins joins) {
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
      if (AbsCode(d.Direct(u)) == o.code && joins(u, n))
        longest = std::max(longest, self(self, u) + (o.code >= 11 ? 1.414f : 1.0f));
    }
    return known = longest;
  };
  for (int n = 1; n <= d.NodeCount; ++n) pull(pull, n);
  return memo;
}

// Along channel nodes (positive codes) only.
inline std::vector<float> LongestChannelPathsByHand(const Dataset& d) {
  return LongestPathsByHand(d, [&](int u, int) { return d.Direct(u) > 0; });
}

// The nodes that the flow of the sources reaches along channel nodes, pulled from upstream:
// a source, or a node that a reached channel node drains into (a hillslope node too).
inline std::vector<bool> ReachedByHand(const Dataset& d) {
  std::vector<bool> source(static_cast<std::size_t>(d.NodeCount) + 1, false);
  for (const int s : d.Sources) source[static_cast<std::size_t>(s)] = true;
  std::vector<int> memo(static_cast<std::size_t>(d.NodeCount) + 1, -1);   // -1 unknown
  auto pull = [&](auto& self, int n) -> bool {
    int& known = memo[static_cast<std::size_t>(n)];
    if (known >= 0) return known == 1;
    known = 0;
    bool reached = source[static_cast<std::size_t>(n)];
    const int i = (n - 1) % d.kx + 1, j = (n - 1) / d.kx + 1;
    for (const FlowOffset& o : kFlowOffsets) {
      const int ui = i - o.di, uj = j - o.dj;
      if (ui < 1 || ui > d.kx || uj < 1 || uj > d.ky) continue;
      const int u = d.Node(ui, uj);
      if (d.Direct(u) == o.code && self(self, u)) reached = true;
    }
    known = reached ? 1 : 0;
    return reached;
  };
  std::vector<bool> reached(static_cast<std::size_t>(d.NodeCount) + 1, false);
  for (int n = 1; n <= d.NodeCount; ++n) reached[static_cast<std::size_t>(n)] = pull(pull, n);
  return reached;
}

// Every Hack point has its node's longest path, and at the end of the flow (a node without
// a downstream node) its two points have that length and one step more.
inline void ExpectRowLengths(const Dataset& d, const std::vector<HackPoint>& points, const std::vector<float>& longest) {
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
    EXPECT_EQ(points[k].length, longest[static_cast<std::size_t>(n)] + (AbsCode(d.Direct(n)) >= 10 ? 1.414f : 1.0f));
  }
}

// Rows of a network whose channels drain only into channels: the longest channel paths.
inline void ExpectMainStreamLengths(const Dataset& d, const std::vector<HackPoint>& points) {
  ExpectRowLengths(d, points, LongestChannelPathsByHand(d));
}

// The longest paths over the nodes the sources' channel flow reaches, joined by their codes
// whatever their sign, so through the hillslope nodes a model left inside a flow path.
inline std::vector<float> LongestWalkedPathsByHand(const Dataset& d) {
  const std::vector<bool> reached = ReachedByHand(d);
  return LongestPathsByHand(d, [&](int u, int n) {
    return reached[static_cast<std::size_t>(u)] && reached[static_cast<std::size_t>(n)];
  });
}

// Rows of any network: the longest walked paths, over the nodes of positive Magnitude (the
// nodes reached, as the check of Magnitude shows). No row is 0.
inline void ExpectWalkedLengths(const Dataset& d, const NodeArray<std::int32_t>& Magnitude,
                                const std::vector<HackPoint>& points) {
  const std::vector<bool> reached = ReachedByHand(d);
  for (int n = 1; n <= d.NodeCount; ++n) ASSERT_EQ(reached[static_cast<std::size_t>(n)], Magnitude(n) > 0) << n;
  ExpectRowLengths(d, points, LongestWalkedPathsByHand(d));
  for (std::size_t k = 0; k < points.size(); ++k) EXPECT_GT(points[k].length, 0.0f) << "point " << k;
}

}  // namespace kimbo::testing
