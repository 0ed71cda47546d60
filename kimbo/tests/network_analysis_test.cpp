/*
 * Checks the network analyses on small hand-built grids and one set of random ones. Each test
 * places nodes with at(i, j, code, elevation[, area]), closes the network with done(), then reads
 * net.session.s, net.d and the text in net.session.output. ScalesAnalysis fills the magnitudes
 * that BuildLinks and StrahlerStreamAnalysis read, so the tests run it first; one test runs the
 * Strahler pass before it on purpose. LinkClass, FindMainUpstream and PrintClassStats are called
 * directly on arrays built in the test.
 */
#include <gtest/gtest.h>

#include <random>

#include "class_stats.h"
#include "flow_paths.h"
#include "network_analysis.h"
#include "network_fixture.h"
#include "network_walks.h"

namespace kimbo::testing {
namespace {

// On a 5 x 5 grid: sources (3,1) and (1,3) meet at (3,3) and flow east to the outlet (5,3).
void TwoSourcesMeeting(Network& net) {
  // Code 4 steps to j+1 and code 3 to i+1. So (3,1) and (3,2) drop from 6 to 5, (1,3) and (2,3)
  // drop from 6 to 5, and both reach (3,3) at elevation 4.
  net.at(3, 1, 4, 6).at(3, 2, 4, 5).at(1, 3, 3, 6).at(2, 3, 3, 5);
  // Code 5 ends the path at the outlet (5,3), two steps and two elevation units below the
  // junction.
  net.at(3, 3, 3, 4).at(4, 3, 3, 3).at(5, 3, 5, 2);
  net.done();
}

// ScalesAnalysis runs unprinted first, so the Magnitude array that BuildLinks is given is already
// filled for this network.
std::vector<LinkRecord> Links(Network& net) {
  std::vector<LinkRecord> links;
  ScalesAnalysis(net.session.s, net.d, false);
  BuildLinks(net.session.console, links, net.d, net.session.s.Magnitude, net.session.s.StrahlerOrder, kClassNone);
  return links;
}

// An exact comparison with 0.0f. The tests expect these links to carry a length of exactly zero.
int ZeroLinks(const std::vector<LinkRecord>& links) {
  int n = 0;
  for (const LinkRecord& l : links) n += l.length == 0.0f ? 1 : 0;
  return n;
}

// Four channel nodes at elevations 4, 3, 2 and 1, and an outlet at 0. The fifth argument i gives
// the outlet area 5, the Max. Area shown below.
TEST(ScalesAnalysis, StraightChannelReportIsByteExact) {
  Network net(5, 3);
  for (int i = 1; i <= 4; ++i) net.at(i, 2, 3, static_cast<float>(5 - i), i);
  net.at(5, 2, 5, 0, 5);
  net.done();
  // Density is 4 units of channel over (5-1)*(3-1) = 8 cells, which gives 0.5. Mean elevation is
  // (4+3+2+1+0)/8 = 1.25.
  ScalesAnalysis(net.session.s, net.d, true);
  // Every node on the line has magnitude 1, the outlet included, and a node off the channel has 0.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(net.session.s.Magnitude(net.d.Node(i, 2)), 1);
  EXPECT_EQ(net.session.s.Magnitude(net.d.Node(1, 1)), 0);
  EXPECT_FLOAT_EQ(net.session.s.DrainageDensity, 0.5f);

  // The eleven-space indent that every heading shares. stats is the label block, printed for both
  // the arithmetic and the log section.
  const std::string in(11, ' ');
  const std::string stats = in + std::string(40, '-') + "\n" +
                            "  Magnitude     =            1    No of links  =            1\n";
  // Stream relief 3 is 4 - 1: the outlet at 0 is not counted. The single link of 4 steps gives a
  // log mean of log10(4) = 0.60206.
  EXPECT_EQ(net.session.output,
            "  -- Scales analysis\n"
            "\n" +
                in + " Statistics for the complete network\n" + in + " " + std::string(37, '=') +
                "\n"
                "\n"
                "  Drainage Density  =   0.500000 /(UNIT Length)\n"
                "  Mean Elevation    =   1.250000\n"
                "  Catch.  Relief    =   4.000000  Stream  Relief   =   3.000000\n"
                "  Max. Elevation    =   4.000000  Min. Elevation   =   0.000000\n"
                "  Max. Area         =          5\n"
                "\n" +
                in + "        Topological Link Lengths\n" + in + "          Arith. Statistics\n" + stats +
                "  Mean          =        4.00000  Stand. Dev.  =        0.00000\n"
                "  Skewness      =        0.00000  Kurtosis     =        0.00000\n" +
                in + "           Log. Statistics\n" + stats +
                "  Mean          =        0.60206  Stand. Dev.  =        0.00000\n"
                "  Skewness      =        0.00000  Kurtosis     =        0.00000\n");
}

TEST(ScalesAnalysis, DiagonalsOutsideNodesAndWideValues) {
  // A diagonal path (1,1) -> (2,2) -> (3,3); a node outside the boundary at 50.
  Network net(3, 3);
  // Code 14 steps to (i+1, j+1). The outside node is not a channel, but its 50 still sets the
  // catchment relief, 50 - 0.
  net.at(1, 1, 14, 2).at(2, 2, 14, 1).at(3, 3, 5, 0).at(3, 1, kCodeOutside, 50);
  net.done();
  ScalesAnalysis(net.session.s, net.d, true);
  const std::string& out = net.session.output;
  EXPECT_NE(out.find("  Drainage Density  =   0.707000 /(UNIT Length)"), std::string::npos) << out;   // 2 x 1.414 / 4
  EXPECT_NE(out.find("Stream  Relief   =   1.000000"), std::string::npos);   // the outside node is no channel
  EXPECT_NE(out.find("  Catch.  Relief    =  50.000000"), std::string::npos);
  EXPECT_NE(out.find("  Mean          =        2.82843"), std::string::npos);   // the true length

  // 1000.000000 needs 11 characters. The report must grow that field rather than print asterisks
  // or shift its neighbours.
  Network high(3, 3);
  high.at(1, 2, 3, 1000).at(2, 2, 3, 999).at(3, 2, 5, 0);
  high.done();
  ScalesAnalysis(high.session.s, high.d, true);
  // A value too wide for F10.6 widens its field; the others keep theirs.
  EXPECT_NE(high.session.output.find("  Max. Elevation    =  1000.000000  Min. Elevation   =   0.000000\n"),
            std::string::npos)
      << high.session.output;

  // Zero divisors: a one-row grid has no cells.
  Network row(4, 1);
  // With ky = 1 there are (4-1)*(1-1) = 0 cells. Density and mean elevation must print 0 instead
  // of dividing by zero.
  row.at(1, 1, 3, 2).at(2, 1, 3, 1).at(3, 1, 5, 0);
  row.done();
  ScalesAnalysis(row.session.s, row.d, true);
  EXPECT_NE(row.session.output.find("  Drainage Density  =   0.000000"), std::string::npos);
  EXPECT_NE(row.session.output.find("  Mean Elevation    =   0.000000"), std::string::npos);
}

TEST(ScalesAnalysis, WithoutAChannelNodeNoStreamReliefIsMadeUp) {
  // Hillslope nodes only (a DEM before SET CHANNELS), an outlet alone, and one channel node.
  struct Case {
    // first and second are the direction codes given to (2,1) and (3,1). relief is the text
    // expected after "Stream Relief =".
    std::int32_t first, second;
    std::string relief;
  } const cases[] = {
      {-3, -5, "  no channel node"},
      {-3, 5, "  no channel node"},
      {3, 5, "   0.000000"},
  };
  for (const Case& c : cases) {
    Network net(3, 1);
    // The hillslope node at 7 and the last node at 2 give a catchment relief of 5 in every case.
    // Only the channel nodes change the stream relief: an outlet (code 5) alone yields no channel
    // node, and one channel node yields 0.
    net.at(1, 1, -3, 7).at(2, 1, c.first, 4).at(3, 1, c.second, 2);
    net.done();
    ScalesAnalysis(net.session.s, net.d, true);
    EXPECT_NE(net.session.output.find("  Catch.  Relief    =   5.000000  Stream  Relief   =" + c.relief + "\n"),
              std::string::npos)
        << net.session.output;
  }
}

TEST(BuildLinks, ConfluencesEndsAndDiagonalLengths) {
  {
    Network net(5, 5);
    TwoSourcesMeeting(net);
    const std::vector<LinkRecord> links = Links(net);
    ASSERT_EQ(links.size(), 3u);   // (3,1) to the junction, the junction to the outlet, (1,3)
    // The source (3,1) to the junction is 2 steps, and its drop is 6 - 4 = 2.
    EXPECT_FLOAT_EQ(links[0].length, 2.0f);
    EXPECT_FLOAT_EQ(links[0].drop, 2.0f);
    EXPECT_FLOAT_EQ(links[1].length, 2.0f);
    // The junction (3,3) at 4 to the outlet (5,3) at 2 has a slope of drop 2 over length 2.
    EXPECT_FLOAT_EQ(links[1].slope, 1.0f);
    EXPECT_FLOAT_EQ(links[2].length, 2.0f);
    for (int n = 1; n <= net.d.NodeCount; ++n) EXPECT_GE(net.session.s.Magnitude(n), 0);
    // (4,3) lies below the junction, so both sources count toward it.
    EXPECT_EQ(net.session.s.Magnitude(net.d.Node(4, 3)), 2);
  }
  {
    // Three single-node channels into (3,3), one diagonal.
    Network net(5, 5);
    // (2,2) flows diagonally, (3,2) south by code 4 and (2,3) east by code 3, all into (3,3). That
    // gives three source links, the link to the outlet, and one zero link.
    net.at(2, 2, 14, 3).at(3, 2, 4, 3).at(2, 3, 3, 3).at(3, 3, 3, 2).at(4, 3, 3, 1).at(5, 3, 5, 0);
    net.done();
    const std::vector<LinkRecord> links = Links(net);
    ASSERT_EQ(links.size(), 5u);
    EXPECT_EQ(ZeroLinks(links), 1);
    EXPECT_EQ(links[1].length, 0.0f);   // right after the first link into the confluence
    // The diagonal source link measures sqrt(2), not 1.
    EXPECT_FLOAT_EQ(links[0].length, std::sqrt(2.0f));
  }
  {
    // Three single-node channels straight into an outlet: one set of zero links only.
    Network net(3, 3);
    // Code 2 steps to j-1, so all three nodes drain straight into the outlet (2,2). Four links
    // result, only one of them zero.
    net.at(1, 2, 3, 1).at(2, 1, 4, 1).at(2, 3, 2, 1).at(2, 2, 5, 0);
    net.done();
    const std::vector<LinkRecord> links = Links(net);
    EXPECT_EQ(links.size(), 4u);
    EXPECT_EQ(ZeroLinks(links), 1);
  }
  {
    // A source without a downstream node: one zero-length link.
    Network net(3, 3);
    // An outlet with nothing below. Its slope stays 0 rather than drop over a zero length, and it
    // is its own source, with magnitude 1.
    net.at(2, 2, 5, 1);
    net.done();
    const std::vector<LinkRecord> links = Links(net);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].length, 0.0f);
    EXPECT_EQ(links[0].slope, 0.0f);
    EXPECT_EQ(net.session.s.Magnitude(net.d.Node(2, 2)), 1);
  }
}

TEST(LinkClass, Schemes) {
  // One-based node arrays of three entries each. j(1) = -4 is the only nonzero entry in j.
  NodeArray<std::int32_t> v, j;
  v.assign(3, 0);
  j.assign(3, 0);
  v(1) = 1, v(2) = 2, v(3) = 3;
  j(1) = -4;
  struct Case {
    int scheme, a, b;
    std::int32_t expected;
  } const cases[] = {
      {0, 3, 1, 0},  {1, 3, 1, 3}, {7, 2, 1, 2}, {2, 2, 1, 3}, {2, 1, 3, 2}, {2, 1, 2, 1},
      {3, 1, 2, 1},  {3, 2, 2, 2}, {4, 1, 2, 4}, {-1, 3, 1, 0},
  };
  // Each row is scheme, a, b and the expected class. The scheme 0 and scheme -1 rows both expect
  // 0.
  for (const Case& c : cases) EXPECT_EQ(LinkClass(c.scheme, c.a, c.b, v, j), c.expected) << c.scheme << " " << c.a;
}

TEST(FindMainUpstream, LargestPositiveValueFirstOnTies) {
  Network net(3, 3);
  // Into the centre: (2,1) south neighbour first in the order, then (3,1), (3,2) ...
  net.at(2, 1, 4, 1).at(3, 1, 11, 1).at(1, 2, 3, 1).at(1, 1, 14, 1).at(2, 3, -2, 1).at(2, 2, 5, 0);
  net.done();
  NodeArray<std::int32_t> values;
  values.assign(9, 0);
  values(net.d.Node(2, 1)) = 2;
  values(net.d.Node(3, 1)) = 2;
  values(net.d.Node(1, 2)) = -5;
  values(net.d.Node(1, 1)) = 1;
  int count = 0;
  // (2,1) and (3,1) tie at 2. The first one in neighbour order wins, and (1,2)'s -5 cannot win.
  EXPECT_EQ(FindMainUpstream(net.d.Node(2, 2), 0, net.d, values, count), net.d.Node(2, 1));
  EXPECT_EQ(count, 4);   // the non-channel (2,3) is no tributary
  // Passing (2,1) as the second argument leaves it out of both the choice and the count, so count
  // drops from 4 to 3.
  EXPECT_EQ(FindMainUpstream(net.d.Node(2, 2), net.d.Node(2, 1), net.d, values, count), net.d.Node(3, 1));
  EXPECT_EQ(count, 3);
  values(net.d.Node(2, 1)) = values(net.d.Node(3, 1)) = values(net.d.Node(1, 1)) = 0;
  // Once no tributary has a positive value, 0 is returned instead of a node.
  EXPECT_EQ(FindMainUpstream(net.d.Node(2, 2), 0, net.d, values, count), 0);
}

// Magnitudes by one walk per source, as defined.
std::vector<std::int32_t> WalkedMagnitudes(const Dataset& d) {
  // Node numbers start at 1, so entry 0 is unused.
  std::vector<std::int32_t> m(static_cast<std::size_t>(d.NodeCount) + 1, 0);
  for (const int s : d.Sources) {
    m[static_cast<std::size_t>(s)] = 1;
    bool stop = false;
    // Each source adds one to every node down its path until DownstreamNode sets stop. A node
    // below k sources therefore ends at k.
    for (int n = DownstreamNode(s, d.Direct(s), d.kx, d.ky, stop); !stop;) {
      ++m[static_cast<std::size_t>(n)];
      n = DownstreamNode(n, d.Direct(n), d.kx, d.ky, stop);
    }
  }
  return m;
}

TEST(ShreveMagnitudes, EqualOneWalkPerSourceOnRandomNetworks) {
  // A fixed seed, so every run builds the same 20 networks.
  std::mt19937 random(7);
  for (int trial = 0; trial < 20; ++trial) {
    Network net(23, 17);
    std::uniform_real_distribution<float> z(0.0f, 100.0f);
    for (int n = 1; n <= net.d.NodeCount; ++n) net.d.Elevation(n) = z(random);
    // Steepest descent codes (no cycles), channel signs at random.
    for (int j = 1; j <= net.d.ky; ++j)
      for (int i = 1; i <= net.d.kx; ++i) {
        const int n = net.d.Node(i, j);
        // 5 (outlet) stays unless a neighbour is strictly lower. Each step therefore goes downhill
        // and no path can come back to itself.
        int code = 5;
        float low = net.d.Elevation(n);
        for (const int c : {1, 2, 3, 4, 11, 12, 13, 14}) {
          const int ti = i + CodeOffsetI[static_cast<std::size_t>(c)], tj = j + CodeOffsetJ[static_cast<std::size_t>(c)];
          if (ti < 1 || ti > net.d.kx || tj < 1 || tj > net.d.ky) continue;
          if (net.d.Elevation(net.d.Node(ti, tj)) < low) {
            low = net.d.Elevation(net.d.Node(ti, tj));
            code = c;
          }
        }
        // About one node in four gets its code negated, marking it as not a channel.
        net.d.Direct(n) = random() % 4 == 0 ? -code : code;
      }
    net.done();
    ScalesAnalysis(net.session.s, net.d, false);
    const std::vector<std::int32_t> expected = WalkedMagnitudes(net.d);
    // ASSERT stops at the first differing node, so one bad trial does not flood the output.
    for (int n = 1; n <= net.d.NodeCount; ++n) ASSERT_EQ(net.session.s.Magnitude(n), expected[static_cast<std::size_t>(n)]) << n;
  }
}

TEST(ShreveMagnitudes, CyclesAreReportedAndEnd) {
  Network net(4, 3);
  // (1,2) -> (2,2) -> (3,2) -> (3,3) -> (2,3) -> (2,2): a loop below a source.
  net.at(1, 2, 3, 3).at(2, 2, 3, 2).at(3, 2, 4, 1).at(3, 3, 1, 1).at(2, 3, 2, 1);
  net.done();
  StrahlerStreamAnalysis(net.session.s, net.d, false);   // no magnitudes yet: must not fail
  ScalesAnalysis(net.session.s, net.d, true);
  StrahlerStreamAnalysis(net.session.s, net.d, true);
  // At least once: both printed passes may report the same cycle.
  EXPECT_GE(testkit::Occurrences(net.session.output, "Flow directions form a cycle"), 1);
}

TEST(StrahlerStreamAnalysis, TwoSourcesMeetingReportIsByteExact) {
  Network net(5, 5);
  TwoSourcesMeeting(net);
  // With AreasDone false the report has no Areas blocks, and the area ratio prints 0.
  net.d.AreasDone = false;   // no area blocks
  ScalesAnalysis(net.session.s, net.d, false);
  // Drops anything the scales pass wrote, so only the Strahler report is compared.
  net.session.output.clear();
  StrahlerStreamAnalysis(net.session.s, net.d, true);
  const KimboState& s = net.session.s;
  EXPECT_EQ(s.MaxStrahlerOrder, 2);
  EXPECT_EQ(s.StrahlerOrder(net.d.Node(2, 3)), 1);
  EXPECT_EQ(s.StrahlerOrder(net.d.Node(3, 2)), 1);
  EXPECT_EQ(s.StrahlerOrder(net.d.Node(3, 3)), 2);
  EXPECT_EQ(s.StrahlerOrder(net.d.Node(5, 3)), 2);
  EXPECT_EQ(s.StrahlerOrder(net.d.Node(1, 1)), 0);
  ASSERT_EQ(s.network.StrahlerSegments.size(), 3u);

  const std::string in(11, ' ');
  // The same block is printed for slopes, drops and lengths. Only the link count and the mean
  // change between orders.
  auto block = [&](const std::string& title, int count, const std::string& mean) {
    return "\n" + in + "         Strahler Stream " + title + "\n" + in + "          Arith. Statistics\n" + in +
           std::string(40, '-') + "\n  Magnitude     =            2    No of links  = " + rio::I(count, 12) +
           "\n  Mean          = " + mean + "  Stand. Dev.  =        0.00000\n" +
           "  Skewness      =        0.00000  Kurtosis     =        0.00000\n";
  };
  // Two order-1 segments over one order-2 segment give a bifurcation ratio of 2. Equal lengths and
  // slopes give ratios of 1.
  const std::string ratios =
      "\n  Bifurcation ratio =    2.00000  Length ratio      =    1.00000\n"
      "  Slope Ratio       =    1.00000  Area Ratio        =    0.00000\n";
  const std::string one = "       1.00000", two = "       2.00000";
  EXPECT_EQ(s.out.ScreenOn, true);
  EXPECT_EQ(net.session.output,
            "  -- Strahler stream analysis\n\n" + in + "   STATISTICS FOR STRAHLER ORDER =   1\n" +
                block("Slopes", 2, one) + block("Drops", 2, two) + block("Lengths", 2, two) + "\n" + in +
                "   STATISTICS FOR STRAHLER ORDER =   2\n" + block("Slopes", 1, one) + block("Drops", 1, two) +
                block("Lengths", 1, two) + ratios +
                "\n Catchment Average Strahler Statistics\n -------------------------------------\n\n" + ratios);
}

TEST(StrahlerStreamAnalysis, StraightChannelOutletsAreasAndTheLogForm) {
  {
    Network net(5, 3);
    for (int i = 1; i <= 4; ++i) net.at(i, 2, 3, static_cast<float>(5 - i));
    net.at(5, 2, 5, 0);
    net.done();
    ScalesAnalysis(net.session.s, net.d, false);
    StrahlerStreamAnalysis(net.session.s, net.d, true);
    EXPECT_EQ(net.session.s.network.StrahlerSegments.size(), 1u);
    EXPECT_EQ(testkit::Occurrences(net.session.output, "STATISTICS FOR STRAHLER ORDER =   1"), 1);
    EXPECT_EQ(testkit::Occurrences(net.session.output, "STATISTICS FOR STRAHLER ORDER =   2"), 0);
    EXPECT_EQ(testkit::Occurrences(net.session.output, "Strahler Stream Areas"), 1);
    // No order above 1: the catchment averages print 0.
    EXPECT_NE(net.session.output.find("  Bifurcation ratio =    0.00000  Length ratio      =    0.00000"), std::string::npos);
  }
  {
    // Two order-1 channels meeting exactly at the outlet: it keeps order 1.
    Network net(3, 3);
    // (1,2) and (3,1) both reach the outlet (3,2) directly. A meeting at an outlet does not raise
    // its order.
    net.at(1, 2, 3, 2).at(2, 2, 3, 1).at(3, 1, 4, 1).at(3, 2, 5, 0);
    net.done();
    ScalesAnalysis(net.session.s, net.d, false);
    StrahlerStreamAnalysis(net.session.s, net.d, false);
    EXPECT_EQ(net.session.s.StrahlerOrder(net.d.Node(3, 2)), 1);
    EXPECT_EQ(net.session.s.MaxStrahlerOrder, 1);
  }
  {
    // Three order-1 channels at a confluence give order 2 there; the log takes the four
    // catchment lines, the console the two-line form.
    testkit::ScratchDir dir;
    Network net(5, 5);
    net.at(2, 2, 14, 3).at(3, 2, 4, 3).at(2, 3, 3, 3).at(3, 3, 3, 2).at(4, 3, 3, 1).at(5, 3, 5, 0);
    net.done();
    KimboState& s = net.session.s;
    ASSERT_TRUE(s.out.create_log(dir.file("run.log")));
    // Writing to the log needs both the open file and LogOn set.
    s.out.LogOn = true;
    ScalesAnalysis(s, net.d, false);
    StrahlerStreamAnalysis(s, net.d, true);
    s.out.close_log();
    EXPECT_EQ(s.StrahlerOrder(net.d.Node(3, 3)), 2);
    const std::string log = testkit::ReadFile(dir.file("run.log"));
    // Three order-1 segments over one order-2 segment give 3.
    EXPECT_NE(log.find("  Catchment Bifurcation ratio =    3.00000\n  Catchment Length ratio      = "), std::string::npos)
        << log;
    EXPECT_NE(log.find("\n  Catchment Area Ratio        = "), std::string::npos);
    EXPECT_EQ(net.session.output.find("Catchment Bifurcation"), std::string::npos);
    EXPECT_EQ(log.find("Strahler stream analysis"), std::string::npos);   // banners stay on the console
  }
}

TEST(PrintClassStats, ModesClassesAndDegenerateCounts) {
  std::string text;
  Console console("", &text);
  ReportOutput out(console);
  std::vector<float> values = {1, 2, 3, 4, 0, 9};
  const std::vector<std::int32_t> classes = {1, 1, 1, 1, 2, 3};

  // Class 1 selects 1, 2, 3 and 4. The standard deviation divides by n: sqrt(1.25) = 1.11803.
  // Kurtosis is the fourth moment over the variance squared, 2.5625 / 1.5625 = 1.64. The 7 is
  // printed as the Magnitude label.
  ClassStats c = PrintClassStats(out, values, classes, 7, false, 1);
  EXPECT_EQ(c.count, 4);
  EXPECT_FLOAT_EQ(c.mean, 2.5f);
  EXPECT_NE(text.find("  Magnitude     =            7    No of links  =            4\n"
                      "  Mean          =        2.50000  Stand. Dev.  =        1.11803\n"
                      "  Skewness      =        0.00000  Kurtosis     =        1.64000\n"),
            std::string::npos)
      << text;

  text.clear();
  // values itself is changed: class 2's entry is overwritten in the caller's vector, as the next
  // line checks.
  c = PrintClassStats(out, values, classes, -1, true, 2);   // the 0 is replaced, log10 = -5
  EXPECT_EQ(values[4], 0.00001f);
  EXPECT_FLOAT_EQ(c.mean, -5.0f);
  EXPECT_EQ(text.find("Magnitude"), std::string::npos);   // no label line
  EXPECT_NE(text.find("           Log. Statistics\n"), std::string::npos);

  text.clear();
  c = PrintClassStats(out, values, classes, 0, false, 5);   // nothing selected
  EXPECT_EQ(c.count, 0);
  EXPECT_NE(text.find("  Mean          =        0.00000  Stand. Dev.  =        0.00000"), std::string::npos);

  std::vector<float> same(5, 0.1f);   // equal values: no negative variance, no skewness
  const std::vector<std::int32_t> none(5, 0);
  text.clear();
  // Class 0 against all-zero classes selects all five values.
  c = PrintClassStats(out, same, none, 0, false, 0);
  EXPECT_EQ(c.count, 5);
  EXPECT_NE(text.find("Stand. Dev.  =        0.00000\n  Skewness      =        0.00000  Kurtosis     =        0.00000"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace kimbo::testing
