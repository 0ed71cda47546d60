// MAINSTREAM, FRACTAL and HILLSLOPES on small hand-made networks.
#include <gtest/gtest.h>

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

TEST(HackPoints, ConfluencesDiagonalsAndTheEndOfTheFlow) {
  // (3,1) -> (3,2) -> (3,3); (1,2) diagonally -> (2,3) -> (3,3); (4,4) diagonally straight
  // into the confluence (3,3); then east to the outlet (5,3).
  Network net(5, 5);
  net.at(3, 1, 4, 9).at(3, 2, 4, 8, 2).at(1, 2, 14, 9).at(2, 3, 3, 8, 2).at(4, 4, 12, 9);
  net.at(3, 3, 3, 5, 5).at(4, 3, 3, 4, 6).at(5, 3, 5, 3, 7);
  Ordered(net);
  KimboState& s = net.session.s;
  std::vector<HackPoint> points;
  HackPoints(net.session.console, net.d, s.Magnitude, s.StrahlerOrder, points, s.stats.hack);
  // The step into a confluence adds no length; the source (4,4) stores nothing. The walk
  // from (3,1) arrives first and goes on, with the longer length of the diagonal stream.
  std::vector<std::pair<float, int>> found;
  for (const HackPoint& p : points) found.emplace_back(p.length, p.area);
  const float longest = 1.414f + 1.0f + 1.0f;
  EXPECT_EQ(found, (std::vector<std::pair<float, int>>{{1.0f, 2}, {longest, 7}, {longest + 1.0f, 7}, {1.414f, 2}}));
  for (int n = 1; n <= net.d.NodeCount; ++n) ASSERT_GE(s.Magnitude(n), 0);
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
  KimboState& s = net.session.s;
  std::vector<HackPoint> points;
  HackPoints(net.session.console, net.d, s.Magnitude, s.StrahlerOrder, points, s.stats.hack);
  std::vector<std::pair<float, int>> found;
  for (const HackPoint& p : points) found.emplace_back(p.length, p.area);
  const float longest = 1.0f + 1.414f;
  EXPECT_EQ(found, (std::vector<std::pair<float, int>>{
                       {1.0f, 2}, {longest, 8}, {longest + 1.0f, 8}, {1.0f, 2}, {longest, 3}}));
  for (int n = 1; n <= net.d.NodeCount; ++n) ASSERT_GE(s.Magnitude(n), 0);

  // The same walks again give the same points: nothing stays marked.
  std::vector<HackPoint> again;
  HackPoints(net.session.console, net.d, s.Magnitude, s.StrahlerOrder, again, s.stats.hack);
  ASSERT_EQ(again.size(), points.size());
  for (std::size_t k = 0; k < points.size(); ++k) EXPECT_EQ(again[k].length, points[k].length);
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
