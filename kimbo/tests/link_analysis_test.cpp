// The link tables of the link analyses, their reports and the ".lnk" file.
#include <gtest/gtest.h>

#include <cmath>

#include "link_analysis.h"
#include "link_tables.h"
#include "network_fixture.h"
#include "network_walks.h"

namespace kimbo::testing {
namespace {

// A straight channel of five nodes along row 2 of a 5 x 3 grid, areas 1..5, draining east.
void StraightChannel(Network& net) {
  for (int i = 1; i <= 4; ++i) net.at(i, 2, 3, static_cast<float>(5 - i), i);
  net.at(5, 2, 5, 0, 5);
  Ordered(net);
}

// Four single-node channels into (3,3) on a 5 x 5 grid, one from each side and two
// diagonal, then east to the outlet (5,3).
void FourChannelConfluence(Network& net) {
  net.at(2, 2, 14, 5, 1).at(3, 2, 4, 5, 1).at(4, 2, 11, 5, 1).at(2, 3, 3, 5, 1);
  net.at(3, 3, 3, 3, 5).at(4, 3, 3, 2, 6).at(5, 3, 5, 0, 7);
  Ordered(net);
}

TEST(LinkRecords, StraightChannelGivesOneRecordAndItsFile) {
  Network net(5, 3);
  StraightChannel(net);
  KimboState& s = net.session.s;
  std::vector<LinkData> records;
  BuildLinkRecords(net.session.console, records, net.d, s.Magnitude);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].magnitude, 1);
  EXPECT_EQ(records[0].downstreamMagnitude, 1);
  EXPECT_EQ(records[0].linkArea, 5);   // the outlet's area
  EXPECT_EQ(records[0].midArea, 2);    // 5 - 2.5, truncated
  EXPECT_EQ(records[0].cumulative, 4.0f);

  testkit::ScratchDir dir;
  dir.enter();
  const std::string name = dir.file("one.lnk");
  const std::string line = "OUTPUT " + name;
  int pos = 8;
  LinkOutput(s, net.d, line, pos);
  EXPECT_EQ(net.session.output, "  -- Link Output\n");
  EXPECT_EQ(testkit::ReadFile(name),
            "  Link DATA from KIMBO version 1.140000\n"
            "  9\n"
            "  Magnitude\n  Downstream Magnitude\n  Psuedo Area\n  Area\n  Link Area\n"
            "  Link Length\n  Link Slope\n  Link Drop\n  Cumulative Length\n"
            "   1   1   1     2     5    4.0000    1.0000    4.0000    4.0000\n");
  for (int n = 1; n <= net.d.NodeCount; ++n) ASSERT_GE(s.Magnitude(n), 0);

  // An existing file is kept without SET CLOBBER, replaced with it.
  net.session.output.clear();
  pos = 8;
  testkit::WriteFile(name, "kept\n");
  LinkOutput(s, net.d, line, pos);
  EXPECT_EQ(net.session.output, "  -- Link Output\n  -- Error opening Links output file " + name + "\n");
  EXPECT_EQ(testkit::ReadFile(name), "kept\n");
  s.Clobber = true;
  pos = 8;
  LinkOutput(s, net.d, line, pos);
  EXPECT_EQ(testkit::ReadLines(name).size(), 12u);
}

TEST(LinkRecords, ConfluenceOfFourAddsTwoZeroLinksInEveryVariant) {
  Network net(5, 5);
  FourChannelConfluence(net);
  KimboState& s = net.session.s;
  Console& console = net.session.console;
  // Walks in source order: (2,2) to the confluence, two zero links, the rest of the walk to
  // the outlet, then the other three sources' links.
  std::vector<LinkData> records;
  BuildLinkRecords(console, records, net.d, s.Magnitude);
  ASSERT_EQ(records.size(), 7u);
  const float diagonal = std::sqrt(2.0f);
  EXPECT_EQ(records[0].length, diagonal);
  EXPECT_EQ(records[0].downstreamMagnitude, 4);
  for (const std::size_t k : {1u, 2u}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(records[k].length, 0.0f);
    EXPECT_EQ(records[k].drop, 0.0f);
    EXPECT_EQ(records[k].slope, 0.0f);
    EXPECT_EQ(records[k].linkArea, 0);
    EXPECT_EQ(records[k].magnitude, 1);
    EXPECT_EQ(records[k].downstreamMagnitude, 4);
    EXPECT_EQ(records[k].midArea, 1);   // the last node of the link before: (2,2)
    EXPECT_EQ(records[k].cumulative, diagonal);
  }
  // The final link: from the confluence to the outlet, measured from the confluence's area.
  EXPECT_EQ(records[3].magnitude, 4);
  EXPECT_EQ(records[3].linkArea, 7 - 5);
  EXPECT_EQ(records[3].midArea, 6);
  EXPECT_EQ(records[3].length, 2.0f);
  EXPECT_EQ(records[3].cumulative, diagonal + 2.0f);
  EXPECT_EQ(records[3].slope, 1.5f);

  std::vector<LinkRecord> links;
  std::vector<std::int32_t> areas;
  BuildLinksWithArea(console, links, areas, net.d, s.Magnitude, s.StrahlerOrder, kClassExteriorInterior);
  ASSERT_EQ(links.size(), 7u);
  EXPECT_EQ(areas, (std::vector<std::int32_t>{1, 0, 0, 2, 1, 1, 1}));
  EXPECT_EQ(links[1].length, 0.0f);
  EXPECT_EQ(links[1].linkClass, 2);   // the confluence has order 2: interior
  EXPECT_EQ(links[3].linkClass, 2);
  EXPECT_EQ(links[4].linkClass, 1);

  for (const int scheme : {kClassTopological, kClassExteriorInterior}) {
    BuildLinks(console, links, net.d, s.Magnitude, s.StrahlerOrder, scheme);
    int zero = 0;
    for (const LinkRecord& l : links) zero += l.length == 0.0f ? 1 : 0;
    EXPECT_EQ(zero, 2) << scheme;
  }
  for (int n = 1; n <= net.d.NodeCount; ++n) ASSERT_GE(s.Magnitude(n), 0);
}

// The class statistics block of one class as the link reports print it.
std::string Block(const std::string& indent, const std::string& title, int label, int count, const std::string& mean) {
  const std::string in(11, ' ');
  return indent + "    Topological Link " + title + "\n" + in + "          Arith. Statistics\n" + in +
         std::string(40, '-') + "\n  Magnitude     = " + rio::I(label, 12) + "    No of links  = " + rio::I(count, 12) +
         "\n  Mean          = " + mean + "  Stand. Dev.  =        0.00000\n" +
         "  Skewness      =        0.00000  Kurtosis     =        0.00000\n";
}

TEST(LinkReports, StrahlerTopologicalAndInteriorExteriorLayouts) {
  // Two sources meeting at (3,3): two order-1 links of length 2, one order-2 link of 2.
  Network net(5, 5);
  net.at(3, 1, 4, 6, 1).at(3, 2, 4, 5, 2).at(1, 3, 3, 6, 1).at(2, 3, 3, 5, 2);
  net.at(3, 3, 3, 4, 5).at(4, 3, 3, 3, 6).at(5, 3, 5, 2, 7);
  Ordered(net);
  KimboState& s = net.session.s;
  const std::string ten(10, ' '), fifteen(15, ' ');
  const std::string two = "       2.00000", one = "       1.00000";

  LinkStrahler(s, net.d);
  std::string expected = "  -- Strahler stream link analysis\n";
  for (const int order : {1, 2}) {
    const int count = order == 1 ? 2 : 1;
    expected += "\n" + ten + " Link statistics for Strahler order = " + rio::I(order, 5) + "\n" +
                Block(ten, "Lengths", 2, count, two) + Block(ten, "Slopes", 2, count, one) +
                Block(ten, "Drops", 2, count, two);
  }
  EXPECT_EQ(net.session.output, expected);

  net.session.output.clear();
  LinkTopological(s, net.d);
  const char* labels[] = {" S", "TS", " B", "TB", " T", "CL", "TL"};
  const int counts[] = {2, 0, 1, 0, 0, 0, 0};
  expected = "  -- Link analysis on topological classification\n";
  for (int c = 0; c < 7; ++c)
    expected += "\n" + ten + " Link statistics for Topological Classification = " + labels[c] + "\n" +
                Block(ten, "Lengths", 2, counts[c], counts[c] == 0 ? "       0.00000" : two);
  EXPECT_EQ(net.session.output, expected);

  net.session.output.clear();
  LinkInteriorExterior(s, net.d);
  // Exterior links drain areas 2 and 2; the interior link 7 - 5.
  expected = "  -- Link analysis on Interior/Exterior\n"
             "\n      Link statistics for Classification = Exterior\n" +
             Block(fifteen, "Lengths", 2, 2, two) + Block(fifteen, "Areas", 2, 2, two) +
             "\n      Link statistics for Classification = Interior\n" + Block(fifteen, "Lengths", 2, 1, two) +
             Block(fifteen, "Areas", 2, 1, two);
  EXPECT_EQ(net.session.output, expected);
}

TEST(LinksCommand, PrerequisiteRunsOnceAndKeepsTheDrainageDensity) {
  Network net(5, 3);
  for (int i = 1; i <= 4; ++i) net.at(i, 2, 3, static_cast<float>(5 - i), i);
  net.at(5, 2, 5, 0, 5);
  net.done();
  KimboState& s = net.session.s;
  s.DrainageDensity = 0.25f;
  for (const char* command : {"LINKS STRAHLER", "LINKS S"}) {
    net.session.output.clear();
    int pos = 6;
    LinksCommand(s, command, pos);
    EXPECT_EQ(s.DrainageDensity, 0.25f);
  }
  EXPECT_EQ(net.session.output.find("  -- Strahler stream link analysis\n"), 0u);   // no prerequisite again
  EXPECT_TRUE(net.d.StrahlerDone);
}

}  // namespace
}  // namespace kimbo::testing
