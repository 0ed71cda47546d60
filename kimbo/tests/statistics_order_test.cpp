// The network statistics give the same figures whatever ran before them, Strahler orders
// rise wherever the highest tributary order arrives twice, and the Tokunaga counts divide
// by every stream of an order, including those that end at an outlet or a pit.
#include <gtest/gtest.h>

#include <filesystem>

#include "analyse_command.h"
#include "dem_restart.h"
#include "flow_paths.h"
#include "network_fixture.h"
#include "settings_commands.h"

namespace kimbo::testing {
namespace {

// The console text of one ANALYSE command line.
std::string Analyse(Session& session, const std::string& rest) {
  session.output.clear();
  const std::string line = rio::fixed("ANALYSE " + rest, kLineWidth);
  int pos = 9;
  AnalyseCommand(session.s, line, pos);
  return session.output;
}

// Sources (3,1) and (1,3) meet at (3,3) and flow east to the outlet (5,3); the channel from
// (1,5) ends in the hillslope node (3,5), which drains to the pit (4,5). Every other node
// drains north, from elevation 20 - j.
void NetworkWithAChannelIntoAPit(Network& net) {
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 5; ++i) net.at(i, j, -4, static_cast<float>(20 - j));
  net.at(3, 1, 4, 9).at(3, 2, 4, 8).at(1, 3, 3, 9).at(2, 3, 3, 8);
  net.at(3, 3, 3, 6).at(4, 3, 3, 5).at(5, 3, 5, 4);
  net.at(1, 5, 3, 9).at(2, 5, 3, 7).at(3, 5, -3, 5).at(4, 5, -5, 4);
}

TEST(StatisticsOrder, EachStatisticGivesItsFiguresWhateverRanBefore) {
  testkit::ScratchDir dir;
  const std::string fractal = "FRACTAL " + dir.file("f.hck");
  const std::vector<std::string> statistics = {"HILLSLOPES",        "TOKUNAGA", "LINKS STRAHLER", "LINKS TOPOLOGICAL",
                                               "LINKS INTERIOR", "STRAHLER", "SCALES",         fractal};
  // The statistic's console text, and the file it wrote; after `before` when given.
  auto run = [&](const std::string& before, const std::string& statistic) {
    Network net(5, 5);
    NetworkWithAChannelIntoAPit(net);
    Ordered(net);
    net.session.s.DatasetChanged = false;
    net.session.s.Clobber = true;
    if (!before.empty()) Analyse(net.session, before);
    std::string text = Analyse(net.session, statistic);
    if (statistic == fractal) text += testkit::ReadFile(dir.file("f.hck"));
    return text;
  };
  for (const std::string& statistic : statistics) {
    const std::string alone = run("", statistic);
    for (const std::string& before : statistics) {
      SCOPED_TRACE(before + " then " + statistic);
      EXPECT_EQ(run(before, statistic), alone);
    }
  }

  // The figures themselves: three order-1 links (the channel into the pit among them), and
  // hillslope blocks that a run in between leaves as they were.
  Network net(5, 5);
  NetworkWithAChannelIntoAPit(net);
  Ordered(net);
  net.session.s.DatasetChanged = false;
  const std::string hillslopes = Analyse(net.session, "HILLSLOPES");
  const std::string links = Analyse(net.session, "LINKS STRAHLER");
  EXPECT_NE(links.find("Magnitude     =            3    No of links  =            3\n"), std::string::npos) << links;
  Analyse(net.session, "TOKUNAGA");
  EXPECT_EQ(Analyse(net.session, "HILLSLOPES"), hillslopes);
  EXPECT_EQ(hillslopes.find("  Mean          =        0.00000"), std::string::npos) << hillslopes;
}

// Orders by the textbook rule over the channel tributaries (codes above 0 draining into a
// node): 1 at a source, else the highest tributary order, plus 1 where it arrives twice or
// more, except at a code-5 outlet. Nodes off the network keep 0.
std::vector<std::int32_t> TextbookOrders(const Dataset& d, const NodeArray<std::int32_t>& magnitude) {
  const auto size = static_cast<std::size_t>(d.NodeCount) + 1;
  std::vector<int> waiting(size, 0);
  std::vector<std::int32_t> highest(size, 0), atHighest(size, 0), order(size, 0);
  auto down = [&](int n) {
    bool stop = false;
    const int m = d.Direct(n) > 0 ? DownstreamNode(n, d.Direct(n), d.kx, d.ky, stop) : n;
    return stop ? n : m;
  };
  for (int n = 1; n <= d.NodeCount; ++n)
    if (magnitude(n) > 0 && down(n) != n) ++waiting[static_cast<std::size_t>(down(n))];
  std::vector<int> ready;
  for (int n = 1; n <= d.NodeCount; ++n)
    if (magnitude(n) > 0 && waiting[static_cast<std::size_t>(n)] == 0) ready.push_back(n);
  while (!ready.empty()) {
    const int n = ready.back();
    ready.pop_back();
    const auto u = static_cast<std::size_t>(n);
    if (highest[u] == 0)
      order[u] = 1;
    else if (atHighest[u] >= 2 && AbsCode(d.Direct(n)) != kCodeOutlet)
      order[u] = highest[u] + 1;
    else
      order[u] = highest[u];
    const int m = down(n);
    if (m == n) continue;
    const auto v = static_cast<std::size_t>(m);
    if (order[u] > highest[v]) {
      highest[v] = order[u];
      atHighest[v] = 0;
    }
    if (order[u] == highest[v]) ++atHighest[v];
    if (--waiting[v] == 0) ready.push_back(m);
  }
  return order;
}

void ExpectTextbookOrders(const KimboState& s, const Dataset& d) {
  const std::vector<std::int32_t> expected = TextbookOrders(d, s.Magnitude);
  int checked = 0;
  for (int n = 1; n <= d.NodeCount; ++n) {
    if (s.Magnitude(n) == 0) continue;
    ASSERT_EQ(s.StrahlerOrder(n), expected[static_cast<std::size_t>(n)]) << "node " << n;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(StatisticsOrder, OrderRisesWhereTwoStreamsOfTheHighestOrderMeetAThirdOfLowerOrder) {
  // Order-2 streams from the north ((3,1) and (5,1) meeting at (4,2)) and from the west
  // ((1,3) and (1,5) meeting at (2,4)) reach (4,4) with the order-1 stream from (4,6),
  // whose source comes last in node order; then east to the outlet (7,4).
  Network net(7, 6);
  net.at(3, 1, 14, 12).at(5, 1, 11, 12).at(4, 2, 4, 11).at(4, 3, 4, 10);
  net.at(1, 3, 14, 12).at(1, 5, 13, 12).at(2, 4, 3, 11).at(3, 4, 3, 10);
  net.at(4, 6, 2, 12).at(4, 5, 2, 11);
  net.at(4, 4, 3, 8).at(5, 4, 3, 7).at(6, 4, 3, 6).at(7, 4, 5, 5);
  Ordered(net);
  KimboState& s = net.session.s;
  EXPECT_EQ(s.MaxStrahlerOrder, 3);
  EXPECT_EQ(s.StrahlerOrder(net.d.Node(4, 4)), 3);
  ExpectTextbookOrders(s, net.d);
  // Each segment once: five of order 1, two of order 2, one of order 3.
  std::array<int, 4> segments{};
  for (const StrahlerSegment& g : s.network.StrahlerSegments) ++segments[static_cast<std::size_t>(g.order)];
  EXPECT_EQ(segments, (std::array<int, 4>{0, 5, 2, 1}));
  const std::string report = Analyse(net.session, "STRAHLER");
  EXPECT_NE(report.find("  Bifurcation ratio =    2.50000"), std::string::npos) << report;
  EXPECT_NE(report.find("  Bifurcation ratio =    2.00000"), std::string::npos);
}

TEST(StatisticsOrder, TokunagaDividesByTheStreamsThatEndAtOutletsAndPits) {
  // A: (3,1) and (1,3) meet at (3,3), (4,1) joins at (4,3), outlet (5,3). B: (7,4) and (5,6)
  // meet at (7,6) and end in the pit (9,6). Five order-1 runs join the two order-2 streams:
  // 5 / 2 - 2.
  Network net(9, 7);
  net.at(3, 1, 4, 9).at(3, 2, 4, 8).at(1, 3, 3, 9).at(2, 3, 3, 8).at(4, 1, 4, 9).at(4, 2, 4, 8);
  net.at(3, 3, 3, 6).at(4, 3, 3, 5).at(5, 3, 5, 4);
  net.at(7, 4, 4, 9).at(7, 5, 4, 8).at(5, 6, 3, 9).at(6, 6, 3, 8);
  net.at(7, 6, 3, 6).at(8, 6, 3, 5).at(9, 6, -5, 4);
  Ordered(net);
  net.session.s.DatasetChanged = false;
  ASSERT_EQ(net.session.s.MaxStrahlerOrder, 2);
  const std::string out = Analyse(net.session, "TOKUNAGA");
  EXPECT_NE(out.find(" (ds)   (us)\n\n        1   \n  2    0.50\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  Catchment Mean E =  0.5000000\n"), std::string::npos);
}

using StatisticsOrderDem = testkit::ScratchTest;

TEST_F(StatisticsOrderDem, RealDemFiguresWhateverRanBefore) {
  const std::filesystem::path folder = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no fixture folder " << folder;
  const testkit::AsciiDem dem = testkit::ReadAsciiDem((folder / "hugo_site.asc").string());
  testkit::WriteSurfaceRestart(testkit::SurfaceOfDem(dem), Path("hugo.rst2"), Path("hugo.bnd"));

  // Hillslopes, links and Tokunaga twice over, each after the others.
  const RunResult r = RunProgram(dir,
                                 "input hugo.rst2 -I\nset channels 20\nanalyse strahler\nanalyse hillslopes\n"
                                 "analyse links strahler\nanalyse tokunaga\nanalyse hillslopes\n"
                                 "analyse links strahler\nanalyse tokunaga\n");
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> replies = Replies(r.output);
  ASSERT_EQ(replies.size(), 10u);
  for (int k = 3; k <= 5; ++k) EXPECT_EQ(replies[static_cast<std::size_t>(k + 3)], replies[static_cast<std::size_t>(k)]) << k;
  EXPECT_EQ(replies[3].find("Mean          =        0.00000  Stand. Dev.  =        0.00000\n"), std::string::npos);
  // Five order-2 streams, each ending at its own outlet, take 18 order-1 runs: 18 / 5 - 2.
  EXPECT_NE(replies[5].find(" (ds)   (us)\n\n        1   \n  2    1.60\n"), std::string::npos) << replies[5];

  // The orders by the textbook rule at low thresholds, where three-way junctions occur.
  for (const int threshold : {2, 3, 20}) {
    SCOPED_TRACE(threshold);
    Session session;
    ASSERT_EQ(session.Input(Path("hugo.rst2") + " -irr"), -1);
    const std::string line = rio::fixed("SET CHANNELS " + std::to_string(threshold), kLineWidth);
    int pos = 5;
    SetCommand(session.s, line, pos);
    StrahlerPrerequisite(session.s, session.s.current);
    ExpectTextbookOrders(session.s, session.s.current);
  }
}

}  // namespace
}  // namespace kimbo::testing
