// MAINSTREAM, FRACTAL and HILLSLOPES on small hand-made networks.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "flow_paths.h"
#include "hack_points.h"
#include "network_fixture.h"
#include "network_statistics.h"
#include "program_end.h"

namespace kimbo::testing {
namespace {

TEST(Mainstream, OnlyTheNetworkOfTheLargestOutletStays) {
  // Outlet (5,2) of area 500 with a diagonal tributary; outlet (8,4) of area 300; a loop
  // of channel nodes that reaches no outlet; a node outside the boundary.
  Network net(8, 4);
  for (int i = 1; i <= 4; ++i) net.at(i, 2, 3, 1);
  net.at(2, 3, 13, 1).at(5, 2, 5, 0, 500);
  net.at(6, 4, 3, 1).at(7, 4, 3, 1).at(8, 4, 5, 0, 300);
  net.at(6, 2, 3, 1).at(7, 2, 4, 1).at(7, 3, 1, 1).at(6, 3, 2, 1);
  net.at(8, 1, kCodeOutside, 0);
  net.done();
  ASSERT_EQ(net.d.Sources, (std::vector<std::int32_t>{9, 18, 30}));
  MainstreamAnalysis(net.session.s, net.d);
  EXPECT_EQ(net.session.output,
            " -- Main stream analysis\n"
            "  -- WARNING -- Flow directions form a cycle; walk stopped at node 14\n"
            "  Main Stream Statistics\n"
            "  ======================\n"
            "  Drainage Density  =   0.010828\n"   // (4 + 1.414) / 500
            "  Outlet is node              13\n"
            "  Total area                 500\n");
  EXPECT_EQ(net.d.Sources, (std::vector<std::int32_t>{9, 18}));
  const Dataset& d = net.d;
  for (const auto& [i, j] : {std::pair{6, 4}, {7, 4}, {6, 2}, {7, 2}, {7, 3}, {6, 3}}) EXPECT_LT(d.Direct(d.Node(i, j)), 0);
  EXPECT_EQ(d.Direct(d.Node(7, 3)), -1);
  EXPECT_EQ(d.Direct(d.Node(2, 3)), 13);
  EXPECT_EQ(d.Direct(d.Node(8, 4)), 5);
  EXPECT_EQ(d.Direct(d.Node(8, 1)), kCodeOutside);
}

TEST(Mainstream, WithoutAnOutletNothingChanges) {
  Network net(3, 3);
  net.at(1, 2, 3, 2).at(2, 2, 3, 1).at(3, 2, -5, 0);
  net.done();
  const NodeArray<std::int32_t> before = net.d.Direct;
  MainstreamAnalysis(net.session.s, net.d);
  EXPECT_EQ(net.session.output,
            " -- Main stream analysis\n  Main Stream Statistics\n  ======================\n"
            "  Drainage Density  =   0.000000\n  Outlet is node               0\n  Total area                   0\n");
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(net.d.Direct(n), before(n));
  EXPECT_EQ(net.d.SourceCount(), 1);
}

// The points of a network as (length, node); the points themselves to kept when given.
std::vector<std::pair<float, int>> HackRows(Network& net, std::vector<HackPoint>* kept = nullptr) {
  KimboState& s = net.session.s;
  std::vector<HackPoint> own;
  std::vector<HackPoint>& points = kept ? *kept : own;
  HackPoints(net.session.console, net.d, s.Magnitude, s.StrahlerOrder, points, s.stats.hack);
  for (int n = 1; n <= net.d.NodeCount; ++n) EXPECT_GE(s.Magnitude(n), 0) << n;
  std::vector<std::pair<float, int>> rows;
  for (const HackPoint& p : points) rows.emplace_back(p.length, p.node);
  return rows;
}

TEST(HackPoints, ConfluencesDiagonalsAndTheEndOfTheFlow) {
  // (3,1) -> (3,2) -> (3,3); (1,2) diagonally -> (2,3) -> (3,3); (4,4) diagonally straight
  // into the confluence (3,3); then east to the outlet (5,3).
  Network net(5, 5);
  net.at(3, 1, 4, 9).at(3, 2, 4, 8, 2).at(1, 2, 14, 9).at(2, 3, 3, 8, 2).at(4, 4, 12, 9);
  net.at(3, 3, 3, 5, 5).at(4, 3, 3, 4, 6).at(5, 3, 5, 3, 7);
  Ordered(net);
  const Dataset& d = net.d;
  // The source (4,4) stores nothing. The walk from (3,1) arrives first and goes on; the
  // length below the confluence is that of the diagonal stream, step into (3,3) included.
  const float longest = 1.414f + 1.0f + 1.0f + 1.0f;
  EXPECT_EQ(HackRows(net), (std::vector<std::pair<float, int>>{{1.0f, d.Node(3, 2)},
                                                               {longest, d.Node(5, 3)},
                                                               {longest + 1.0f, d.Node(5, 3)},
                                                               {1.414f, d.Node(2, 3)}}));
}

TEST(HackPoints, APitReachedByThreeStreamsKeepsTheLongest) {
  // (3,1) and (1,3) each flow two steps into the pit (3,3); (5,5) flows three, the middle one
  // diagonal. As at any confluence only the first walk to arrive goes on, but with the
  // longest length that reaches the pit: its end points come once, for the longest branch
  // (an old build wrote them once for each walk).
  Network net(5, 5);
  net.at(3, 1, 4, 9).at(3, 2, 4, 8, 2).at(1, 3, 3, 9).at(2, 3, 3, 8, 2);
  net.at(5, 5, 1, 9).at(4, 5, 12, 8, 2).at(3, 4, 2, 7, 3);
  net.at(3, 3, 5, 5, 8);
  Ordered(net);
  const Dataset& d = net.d;
  const float longest = 1.0f + 1.414f + 1.0f;
  const std::vector<std::pair<float, int>> rows = HackRows(net);
  EXPECT_EQ(rows, (std::vector<std::pair<float, int>>{{1.0f, d.Node(3, 2)},
                                                      {longest, d.Node(3, 3)},
                                                      {longest + 1.0f, d.Node(3, 3)},
                                                      {1.0f, d.Node(2, 3)},
                                                      {1.0f + 1.414f, d.Node(3, 4)}}));
  // The same walks again give the same points: nothing stays marked.
  EXPECT_EQ(HackRows(net), rows);
}

TEST(HackPoints, AWalkEndedByAnOrderJumpStillArrives) {
  // Two second-order streams meet at (4,6), from (1,4)/(1,7) by (2,6) and from (7,4)/(7,7)
  // by (6,6); a first-order stream runs straight down from (4,1) into the same node, which
  // becomes third order. That walk ends there storing nothing, but it is the longest
  // branch: the outlet (4,9) is 5 + 3 steps from its source. (An old build gave 5: neither
  // that branch nor the steps into (2,6) and (4,6) counted.)
  Network net(7, 9);
  net.at(1, 4, 4, 9).at(1, 5, 14, 8).at(1, 7, 2, 9).at(1, 6, 3, 8).at(2, 6, 3, 7).at(3, 6, 3, 6);
  net.at(7, 4, 4, 9).at(7, 5, 11, 8).at(7, 7, 2, 9).at(7, 6, 1, 8).at(6, 6, 1, 7).at(5, 6, 1, 6);
  for (int j = 1; j <= 8; ++j) net.at(4, j, 4, static_cast<float>(10 - j));
  net.at(4, 9, 5, 0);
  Ordered(net);
  const Dataset& d = net.d;
  ASSERT_EQ(net.session.s.StrahlerOrder(d.Node(4, 6)), 3);
  const float branch = 1.0f + 1.414f + 1.0f;   // (1,4) to (3,6)
  EXPECT_EQ(HackRows(net), (std::vector<std::pair<float, int>>{{1.0f, d.Node(1, 5)},
                                                               {branch, d.Node(3, 6)},
                                                               {8.0f, d.Node(4, 9)},
                                                               {9.0f, d.Node(4, 9)},
                                                               {1.0f, d.Node(7, 5)},
                                                               {branch, d.Node(5, 6)},
                                                               {1.0f, d.Node(1, 6)},
                                                               {1.0f, d.Node(7, 6)}}));
}

TEST(HackPoints, AFlowPathThroughHillslopeNodesIsMeasuredAsWalked) {
  // A model's channel marks: (2,1) -> (2,2) -> hillslope (2,3), diagonally -> (3,4), where the
  // channel resumes as a source of its own; (5,3) diagonally -> (4,4); both meet at (3,5),
  // then (3,6) and the hillslope node (3,7), whose diagonal code leaves the grid. A hillslope
  // chain from (1,1) that no channel reaches also drains into (3,5), six steps long.
  Network net(6, 7);
  net.at(2, 1, 4, 9, 1).at(2, 2, 4, 8, 2).at(2, 3, -14, 7, 3).at(3, 4, 4, 6, 4);
  net.at(5, 3, 11, 9, 1).at(4, 4, 11, 8, 2);
  net.at(1, 1, -4, 9, 1).at(1, 2, -4, 8, 2).at(1, 3, -4, 7, 3).at(1, 4, -4, 6, 4).at(1, 5, -3, 5, 5).at(2, 5, -3, 4, 6);
  net.at(3, 5, 4, 3, 13).at(3, 6, 4, 2, 14).at(3, 7, -14, 1, 15);
  Ordered(net);
  const Dataset& d = net.d;
  const NodeArray<std::int32_t>& magnitude = net.session.s.Magnitude;
  ASSERT_GT(magnitude(d.Node(2, 3)), 0);
  ASSERT_GT(magnitude(d.Node(3, 7)), 0);
  ASSERT_EQ(magnitude(d.Node(2, 5)), 0);
  // The walk from (2,1) goes on through the gap (the magnitude stays 1) and stores (3,4)
  // and the end; the walk from (5,3) stores (4,4). Every step counts, the gap's diagonal
  // and the last one off the grid too; the unreached chain counts for nothing. (Measured on
  // channel steps only, (3,4) read 0 and the end 4.83 and 5.83.)
  const float gap = 1.0f + 1.0f + 1.414f;
  const float end = gap + 1.0f + 1.0f + 1.0f;
  std::vector<HackPoint> points;
  EXPECT_EQ(HackRows(net, &points), (std::vector<std::pair<float, int>>{{gap, d.Node(3, 4)},
                                                                        {end, d.Node(3, 7)},
                                                                        {end + 1.414f, d.Node(3, 7)},
                                                                        {1.414f, d.Node(4, 4)}}));
  ExpectWalkedLengths(d, magnitude, points);
}

// A random network on a surface tilted toward row 1: each node drains to a random lower
// neighbour (none: an outlet, code 5), a few nodes lie outside the boundary, and nodes of
// area at least the threshold are channel nodes.
void RandomNetwork(Network& net, std::mt19937& random, int threshold) {
  Dataset& d = net.d;
  std::uniform_real_distribution<float> noise(0.0f, 2.5f), unit(0.0f, 1.0f);
  std::vector<float> z(static_cast<std::size_t>(d.NodeCount) + 1);
  for (int n = 1; n <= d.NodeCount; ++n) z[static_cast<std::size_t>(n)] = static_cast<float>((n - 1) / d.kx) + noise(random);
  const std::int32_t codes[] = {1, 2, 3, 4, 11, 12, 13, 14};
  std::vector<int> order;
  for (int n = 1; n <= d.NodeCount; ++n) {
    order.push_back(n);
    if (unit(random) < 0.02f) {
      d.Direct(n) = kCodeOutside;
      continue;
    }
    std::vector<std::int32_t> lower;
    for (const std::int32_t c : codes) {
      bool stop = false;
      const int t = DownstreamNode(n, c, d.kx, d.ky, stop);
      const int ti = (n - 1) % d.kx + 1 + CodeOffsetI[static_cast<std::size_t>(c)];
      if (!stop && ti >= 1 && ti <= d.kx && z[static_cast<std::size_t>(t)] < z[static_cast<std::size_t>(n)])
        lower.push_back(c);
    }
    d.Direct(n) = lower.empty() ? kCodeOutlet : lower[static_cast<std::size_t>(unit(random) * 0.999f * lower.size())];
  }
  // Areas downhill: each node adds its own to the node it drains into.
  std::sort(order.begin(), order.end(), [&](int a, int b) { return z[static_cast<std::size_t>(a)] > z[static_cast<std::size_t>(b)]; });
  for (const int n : order) {
    bool stop = false;
    const int t = DownstreamNode(n, d.Direct(n), d.kx, d.ky, stop);
    if (!stop) d.Area(t) += d.Area(n);
  }
  for (int n = 1; n <= d.NodeCount; ++n)
    if (d.Direct(n) != kCodeOutside && d.Area(n) < threshold) d.Direct(n) = -d.Direct(n);
}

TEST(HackPoints, LengthsAreTheLongestChannelPathsOnRandomNetworks) {
  struct Case {
    int kx, ky, threshold;
  } const cases[] = {{6, 5, 1}, {12, 9, 2}, {30, 20, 1}, {30, 20, 3}, {60, 45, 2}, {60, 45, 8}};
  int rows = 0;
  for (const Case& c : cases)
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
      SCOPED_TRACE(::testing::Message() << c.kx << "x" << c.ky << " threshold " << c.threshold << " seed " << seed);
      Network net(c.kx, c.ky);
      std::mt19937 random(seed);
      RandomNetwork(net, random, c.threshold);
      Ordered(net);
      KimboState& s = net.session.s;
      std::vector<HackPoint> points;
      HackPoints(net.session.console, net.d, s.Magnitude, s.StrahlerOrder, points, s.stats.hack);
      ExpectMainStreamLengths(net.d, points);
      rows += static_cast<int>(points.size());
    }
  EXPECT_GT(rows, 1000);
}

TEST(HackPoints, LengthsFollowTheWalksThroughHillslopeGapsOnRandomNetworks) {
  // The random networks with channel marks of their own: a share of the channel nodes
  // inside the flow paths left hillslope, as a model's channel state may leave them.
  int rows = 0, gapRows = 0;
  for (const double share : {0.1, 0.3})
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
      SCOPED_TRACE(::testing::Message() << "share " << share << " seed " << seed);
      Network net(40, 30);
      std::mt19937 random(seed);
      RandomNetwork(net, random, 2);
      Dataset& d = net.d;
      std::bernoulli_distribution gap(share);
      for (int n = 1; n <= d.NodeCount; ++n)
        if (d.Direct(n) > 0 && d.Direct(n) != kCodeOutside && gap(random)) d.Direct(n) = -d.Direct(n);
      Ordered(net);
      KimboState& s = net.session.s;
      std::vector<HackPoint> points;
      HackPoints(net.session.console, d, s.Magnitude, s.StrahlerOrder, points, s.stats.hack);
      ExpectWalkedLengths(d, s.Magnitude, points);
      const std::vector<float> channel = LongestChannelPathsByHand(d), walked = LongestWalkedPathsByHand(d);
      for (const HackPoint& p : points) {
        const auto n = static_cast<std::size_t>(p.node);
        gapRows += walked[n] != channel[n] ? 1 : 0;
      }
      rows += static_cast<int>(points.size());
    }
  EXPECT_GT(rows, 1000);
  EXPECT_GT(gapRows, 100);   // rows whose longest path crosses a gap
}

TEST(HackFractalAnalysis, StraightChannelFile) {
  Network net(11, 3);
  for (int i = 1; i <= 10; ++i) net.at(i, 2, 3, 1, i);
  net.at(11, 2, 5, 0, 11);
  Ordered(net);
  testkit::ScratchDir dir;
  dir.enter();
  const std::string line = "FRACTAL " + dir.file("line.hck");
  int pos = 9;
  HackFractalAnalysis(net.session.s, net.d, line, pos);
  EXPECT_EQ(net.session.output, "  -- Fractal analysis\n");
  EXPECT_EQ(testkit::ReadFile(dir.file("line.hck")),
            "  Fractal DATA output for Hack L-A relation from KIMBO version  1.140000\n"
            "  StreamLength StreamArea\n"
            "     10.00        11\n"
            "     11.00        11\n");

  // Kept without SET CLOBBER.
  net.session.output.clear();
  pos = 9;
  HackFractalAnalysis(net.session.s, net.d, line, pos);
  EXPECT_EQ(net.session.output,
            "  -- Fractal analysis\n  --Error opening Hack analysis output file " + dir.file("line.hck") + "\n");
}

// Channels (3,1) -> (3,2) and (1,3) -> (2,3) meet at (3,3) and flow east to the outlet
// (5,3); every other node is a hillslope node of elevation i + 10 j draining as set.
void HillslopeNetwork(Network& net) {
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 5; ++i) net.at(i, j, -2, static_cast<float>(i + 10 * j), 1);
  net.at(3, 1, 4, 13, 6).at(3, 2, 4, 23, 7).at(1, 3, 3, 31, 3).at(2, 3, 3, 32, 6);
  net.at(3, 3, 3, 33, 16).at(4, 3, 3, 34, 19).at(5, 3, 5, 35, 22);
  net.at(1, 1, -3, 11, 2).at(2, 1, -3, 12, 3).at(4, 1, -1, 14, 2).at(5, 1, -1, 15, 1);
  net.at(1, 2, -2, 21, 1).at(2, 2, -3, 22, 1).at(4, 2, -1, 24, 1).at(5, 2, kCodeOutside, 25, 1);
  for (int i = 1; i <= 5; ++i) net.d.Area(net.d.Node(i, 4)) = 2;
}

TEST(StrahlerHillslopeAnalysis, LabelsPerOrderBlocksDropsAndSourceAreas) {
  Network net(5, 5);
  HillslopeNetwork(net);
  Ordered(net);
  KimboState& s = net.session.s;
  ASSERT_EQ(s.MaxStrahlerOrder, 2);
  const NodeArray<std::int32_t> orders = s.StrahlerOrder;
  StrahlerHillslopeAnalysis(s, net.d);

  // (1,1) and (1,2) drain against the node order and are labelled in the second pass.
  const std::vector<std::int32_t> labels = {-1, -1, 1,  -1, -1,   // row 1
                                            -1, -1, 1,  -1, -3,   // row 2; (5,2) outside
                                            1,  1,  2,  2,  2,    // row 3: the channel
                                            -1, -1, -2, -2, -2,   // rows 4 and 5
                                            -1, -1, -2, -2, -2};
  for (int n = 1; n <= 25; ++n) {
    EXPECT_EQ(s.stats.hillslopeLabels(n), labels[static_cast<std::size_t>(n - 1)]) << n;
    EXPECT_EQ(s.StrahlerOrder(n), orders(n)) << n;   // the orders stay for later statistics
  }

  const std::string& out = net.session.output;
  const std::string in15(15, ' '), in20(20, ' ');
  auto at = [&](const std::string& part) { return out.find(part); };
  EXPECT_EQ(at("  -- Strahler hillslope analysis\n\n" + in15 + "Hillslope Slope Statistics - Order    1\n" + in15 +
               std::string(40, '=') + "\n" + std::string(11, ' ') + "          Arith. Statistics\n"),
            0u)
      << out;
  // Order 1: slopes -1 (three nodes), 1 (three) and 10 (five); order 2: six slopes of 10.
  EXPECT_NE(at("  Mean          =        4.54545  Stand. Dev.  ="), std::string::npos);
  EXPECT_NE(at("Order    2\n" + in15 + std::string(40, '=') + "\n"), std::string::npos);
  EXPECT_NE(at("  Mean          =       10.00000  Stand. Dev.  =        0.00000\n"
               "  Skewness      =        0.00000  Kurtosis     =        0.00000\n"
               "  Hillslope ratio  =    0.454545\n"),
            std::string::npos);
  // Ridge nodes of area 1 above first-order channels: drops 2, 8, -1, 1, 20, 20.
  EXPECT_NE(at("\n\n" + in15 + "External Link Hillslope Drops\n" + in15 + "=============================\n"),
            std::string::npos);
  EXPECT_NE(at("  Magnitude     =            0    No of links  =            6\n"
               "  Mean          =        8.33333"),
            std::string::npos);
  const std::size_t sources = at("\n\n" + in20 + "Source Area Sizes\n" + in20 + "=================\n");
  ASSERT_NE(sources, std::string::npos);
  EXPECT_EQ(out.find("Magnitude", sources), std::string::npos);
  EXPECT_NE(out.find("  Mean          =        4.50000", sources), std::string::npos);   // areas 6 and 3
}

TEST(StrahlerHillslopeAnalysis, UnlabelledCyclesEndAndLargeGridsEndTheProgram) {
  Network net(3, 3);
  net.at(1, 2, 3, 1).at(2, 2, 3, 1).at(3, 2, 5, 0);
  net.at(1, 1, -3, 1).at(2, 1, -1, 1);   // a loop of hillslope nodes
  Ordered(net);
  StrahlerHillslopeAnalysis(net.session.s, net.d);
  EXPECT_NE(net.session.output.find("Flow directions form a cycle"), std::string::npos);
  EXPECT_EQ(net.session.s.stats.hillslopeLabels(1), 0);
  EXPECT_EQ(net.session.s.stats.hillslopeLabels(net.d.Node(1, 3)), -2);   // drains nowhere: H + 1

  Session big;
  big.s.current.kx = big.s.current.ky = 351;
  int status = -1;
  try {
    StrahlerHillslopeAnalysis(big.s, big.s.current);
  } catch (const ProgramEnd& e) {
    status = e.status;
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(big.output, "  -- Strahler hillslope analysis\n grid too large\n");
}

}  // namespace
}  // namespace kimbo::testing
