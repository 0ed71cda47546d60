// The network statistics give the same figures whatever ran before them, Strahler orders
// rise wherever the highest tributary order arrives twice, and the Tokunaga counts divide
// by every stream of an order, including those that end at an outlet or a pit.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <random>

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

// Textbook stream counts from the orders: a stream runs from its head (a node of the
// network none of whose tributaries carries its order) down while the order stays; it
// joins the order of the node it flows into, or ends where the flow stops.
struct TextbookStreams {
  std::array<int, 13> count{};
  std::array<std::array<int, 13>, 13> joins{};   // [order joined][order of the stream]
};

TextbookStreams CountStreams(const Dataset& d, const NodeArray<std::int32_t>& magnitude,
                             const std::vector<std::int32_t>& order) {
  auto down = [&](int n) {
    bool stop = false;
    const int m = d.Direct(n) > 0 ? DownstreamNode(n, d.Direct(n), d.kx, d.ky, stop) : n;
    return stop ? n : m;
  };
  auto at = [&](int n) { return order[static_cast<std::size_t>(n)]; };
  std::vector<char> continued(static_cast<std::size_t>(d.NodeCount) + 1, 0);
  for (int n = 1; n <= d.NodeCount; ++n)
    if (magnitude(n) > 0 && down(n) != n && at(down(n)) == at(n)) continued[static_cast<std::size_t>(down(n))] = 1;
  TextbookStreams t;
  for (int n = 1; n <= d.NodeCount; ++n) {
    if (magnitude(n) == 0 || continued[static_cast<std::size_t>(n)]) continue;
    const std::int32_t o = at(n);
    ++t.count[static_cast<std::size_t>(o)];
    for (int cur = n, next = down(cur); next != cur; cur = next, next = down(cur)) {
      if (at(next) == o) continue;
      ++t.joins[static_cast<std::size_t>(at(next))][static_cast<std::size_t>(o)];
      break;
    }
  }
  return t;
}

// The count matrix block of the Tokunaga report that the textbook counts give.
std::string TextbookTokunagaRows(const TextbookStreams& t, int H) {
  std::string rows = "      ";
  for (int k = 1; k < H; ++k) rows += rio::I(k, 3) + "   ";
  rows += "\n";
  for (int i = 2; i <= H; ++i) {
    rows += rio::I(i, 3) + "  ";
    for (int j = 1; j < i; ++j) {
      float T = static_cast<float>(t.joins[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
      if (T != 0.0f) {
        if (const int n = t.count[static_cast<std::size_t>(i)]) T /= static_cast<float>(n);
        if (j == i - 1) T -= 2.0f;
      }
      EXPECT_GE(T, 0.0f) << i << "," << j;
      rows += rio::F(T, 6, 2);
    }
    rows += "\n";
  }
  return rows;
}

// A random surface where every node drains to its steepest lower neighbour, or is a pit.
void RandomNetwork(Network& net, std::mt19937& random) {
  Dataset& d = net.d;
  std::uniform_real_distribution<float> height(0.0f, 100.0f);
  for (int n = 1; n <= d.NodeCount; ++n) d.Elevation(n) = height(random);
  for (int j = 1; j <= d.ky; ++j)
    for (int i = 1; i <= d.kx; ++i) {
      std::int32_t best = kCodeOutlet;
      float steepest = 0.0f;
      for (const std::int32_t c : {1, 2, 3, 4, 11, 12, 13, 14}) {
        const int ti = i + CodeOffsetI[static_cast<std::size_t>(c)], tj = j + CodeOffsetJ[static_cast<std::size_t>(c)];
        if (ti < 1 || ti > d.kx || tj < 1 || tj > d.ky) continue;
        const float slope = (d.Elevation(d.Node(i, j)) - d.Elevation(d.Node(ti, tj))) / (c > 10 ? 1.4142f : 1.0f);
        if (slope > steepest) {
          steepest = slope;
          best = c;
        }
      }
      d.Direct(d.Node(i, j)) = best;
    }
}

TEST(StatisticsOrder, RandomNetworksGiveTheTextbookStreamCounts) {
  std::mt19937 random(46);
  std::uniform_int_distribution<int> side(6, 24);
  int pitsReachedTwice = 0;   // networks where streams of one order end at the same pit
  for (int k = 0; k < 300; ++k) {
    Network net(side(random), side(random));
    RandomNetwork(net, random);
    SCOPED_TRACE(::testing::Message() << "network " << k << ": " << net.d.kx << " x " << net.d.ky);
    Ordered(net);
    net.session.s.DatasetChanged = false;
    const KimboState& s = net.session.s;
    const std::vector<std::int32_t> order = TextbookOrders(net.d, s.Magnitude);
    const TextbookStreams t = CountStreams(net.d, s.Magnitude, order);
    const int H = s.MaxStrahlerOrder;
    ASSERT_EQ(H, *std::max_element(order.begin(), order.end()));
    std::array<int, 13> segments{};
    for (const StrahlerSegment& g : s.network.StrahlerSegments) ++segments[static_cast<std::size_t>(g.order)];
    ASSERT_EQ(segments, t.count);
    const std::string out = Analyse(net.session, "TOKUNAGA");
    const std::string expected = " (ds)   (us)\n\n" + TextbookTokunagaRows(t, H) + "\n  Statistics including";
    ASSERT_NE(out.find(expected), std::string::npos) << expected << out;
    for (int n = 1; n <= net.d.NodeCount; ++n) {
      int sameOrder = 0;
      for (int m = 1; m <= net.d.NodeCount; ++m) {
        bool stop = false;
        if (m != n && DownstreamNode(m, net.d.Direct(m), net.d.kx, net.d.ky, stop) == n && !stop &&
            s.StrahlerOrder(m) == s.StrahlerOrder(n))
          ++sameOrder;
      }
      if (net.d.Direct(n) == kCodeOutlet && sameOrder >= 2) {
        ++pitsReachedTwice;
        break;
      }
    }
  }
  EXPECT_GT(pitsReachedTwice, 30);   // the case is common, not a rarity of the sample
}

using StatisticsOrderDem = testkit::InScratchTest;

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
    // Each stream once, those that end together at an outlet or pit included.
    std::array<int, 13> segments{};
    for (const StrahlerSegment& g : session.s.network.StrahlerSegments) ++segments[static_cast<std::size_t>(g.order)];
    EXPECT_EQ(segments, CountStreams(session.s.current, session.s.Magnitude,
                                     TextbookOrders(session.s.current, session.s.Magnitude))
                            .count);
  }
}


TEST_F(StatisticsOrderDem, APitReachedByTwoOrderTwoStreamsAndLaterAnOrderOneStream) {
  // Order-2 streams from the north ((3,1) and (5,1) meeting at (4,2)) and from the west
  // ((1,3) and (1,5) meeting at (2,4)) end in the pit (4,4), which the order-1 stream from
  // (4,6), last in node order, reaches too.
  GridText g;
  g.kx = 7;
  g.ky = 6;
  g.nodes.assign(42, {"0.0000", "20.0", "1", 5});
  auto set = [&](int i, int j, int code, const char* z) {
    g.nodes[static_cast<std::size_t>((j - 1) * g.kx + i - 1)] = {"1.0000", z, "1", code};
  };
  set(3, 1, 14, "12.0");
  set(5, 1, 11, "12.0");
  set(4, 2, 4, "11.0");
  set(4, 3, 4, "10.0");
  set(1, 3, 14, "12.0");
  set(1, 5, 13, "12.0");
  set(2, 4, 3, "11.0");
  set(3, 4, 3, "10.0");
  set(4, 6, 2, "12.0");
  set(4, 5, 2, "11.0");
  set(4, 4, 5, "8.0");
  dir.write("pit.rst2", Rst2Text(g));
  const RunResult r = RunProgram(dir, "input pit.rst2\nanalyse strahler\nanalyse tokunaga\n");
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> replies = Replies(r.output);
  ASSERT_EQ(replies.size(), 4u);
  // Five order-1 segments, two of order 2.
  EXPECT_EQ(testkit::Occurrences(replies[1], "  Bifurcation ratio =    2.50000"), 2) << replies[1];
  EXPECT_NE(replies[1].find("  Magnitude     =            5    No of links  =            2\n"), std::string::npos);
  // Five order-1 runs join the two order-2 streams: 5 / 2 - 2.
  EXPECT_NE(replies[2].find(" (ds)   (us)\n\n        1   \n  2    0.50\n"), std::string::npos) << replies[2];
  EXPECT_NE(replies[2].find("  Catchment Mean E =  0.5000000\n"), std::string::npos);
}

}  // namespace
}  // namespace kimbo::testing
