// Tokunaga statistics on small networks whose counts are worked out by hand.
#include <gtest/gtest.h>

#include "network_fixture.h"
#include "network_statistics.h"

namespace kimbo::testing {
namespace {

std::string Tokunaga(Network& net) {
  Ordered(net);
  TokunagaAnalysis(net.session.s, net.d);
  return net.session.output;
}

// The rows of a matrix block: from the line after the title's heading to the next empty line.
std::string Rows(const std::string& out, const std::string& title) {
  const std::size_t at = out.find(title);
  if (at == std::string::npos) return "(no " + title + ")";
  const std::size_t from = out.find(" (ds)   (us)\n\n", at) + 14;
  return out.substr(from, out.find("\n\n", from) - from + 1);
}

TEST(Tokunaga, OrderTwoNetworksWithAndWithoutASideTributary) {
  struct Case {
    bool third;
    const char* row;
  } const cases[] = {
      {false, "  2    0.00\n"},   // the count 2 is not divided (N(2) = 0) and loses its two forming runs
      {true, "  2    1.00\n"},    // a third source joins the order-2 run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.third);
    // Sources (3,1) and (1,3) meet at (3,3); east to the outlet (6,3); optionally (5,1)
    // joins at (5,3).
    Network net(6, 5);
    net.at(3, 1, 4, 6).at(3, 2, 4, 5).at(1, 3, 3, 6).at(2, 3, 3, 5);
    net.at(3, 3, 3, 4).at(4, 3, 3, 3).at(5, 3, 3, 2).at(6, 3, 5, 1);
    if (c.third) net.at(5, 1, 4, 4).at(5, 2, 4, 3);
    const std::string out = Tokunaga(net);
    EXPECT_EQ(net.session.s.MaxStrahlerOrder, 2);
    EXPECT_EQ(Rows(out, "U/S order horizontally"), "        1   \n" + std::string(c.row));
    EXPECT_NE(out.find("      E" + std::string(30, ' ') + " K(high) =     0.0000\n       (ds-us)\n\n        1   \n     " +
                       std::string(c.row).substr(5)),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(" K(low)  =     0.0000\n       (ds-us)\n\n\n\n"), std::string::npos);
    for (int n = 1; n <= net.d.NodeCount; ++n) ASSERT_GE(net.session.s.StrahlerOrder(n), 0);
  }
}

TEST(Tokunaga, OrderThreeCountsMeansAndBothReportOrders) {
  // Order-2 run A from (2,1) and (1,3) meeting at (2,3), with the side tributary (3,1);
  // order-2 run B from (5,5) and (4,4) meeting at (5,4); A and B meet at (5,3); the side
  // tributary (7,1) joins the order-3 run, which ends at the outlet (9,3).
  Network net(9, 5);
  net.at(2, 1, 4, 9).at(2, 2, 4, 8).at(1, 3, 3, 9).at(3, 1, 4, 9).at(3, 2, 4, 8);
  net.at(2, 3, 3, 7).at(3, 3, 3, 6).at(4, 3, 3, 5);
  net.at(5, 5, 2, 9).at(4, 4, 3, 9).at(5, 4, 2, 7);
  net.at(5, 3, 3, 4).at(6, 3, 3, 3).at(7, 3, 3, 2).at(8, 3, 3, 1).at(9, 3, 5, 0);
  net.at(7, 1, 4, 5).at(7, 2, 4, 4);
  testkit::ScratchDir dir;
  KimboState& s = net.session.s;
  ASSERT_TRUE(s.out.create_log(dir.file("run.log")));
  s.out.LogOn = true;
  const std::string out = Tokunaga(net);
  s.out.close_log();
  ASSERT_EQ(s.MaxStrahlerOrder, 3);

  // T(2,1) = 5 joins / N(2) = 2 runs, less 2; T(3,1) = 1 (N(3) = 0); T(3,2) = 2 - 2.
  // E(1) = (0.5 + 0) / 2, E(2) = 1, E'(1) = 0.5; K(high) = E(2) / E(1); mean E = 1.5 / 3.
  const std::string means =
      "  -- Tokunaga analysis\n"
      "\n"
      " Tokunaga statistics - U/S order horizontally\n"
      "                     - D/S order vertically\n"
      " --------------------------------------------\n"
      "      E\n"
      " (ds)   (us)\n"
      "\n"
      "        1     2   \n"
      "  2    0.50\n"
      "  3    1.00  0.00\n"
      "\n"
      "  Statistics including the highest order\n"
      "  Catchment Mean K =  4.000000\n"
      "  Catchment Mean E =  0.5000000\n"
      "\n"
      "      E                               K(high) =     4.0000\n"
      "       (ds-us)\n"
      "\n"
      "        1     2   \n"
      "       0.25  1.00\n"
      "\n"
      "  Statistics ignoring highest order\n"
      "\n"
      "      E                               K(low)  =     0.0000\n"
      "       (ds-us)\n"
      "\n"
      "        1   \n"
      "       0.50\n";
  EXPECT_EQ(out.substr(0, means.size()), means);
  // Means over the joining runs: lengths (2 + 2 + 1 + 1 + 1) / 5 of order 1 into order 2,
  // (3 + 1) / 2 of order 2 into 3; drops (2 + 3 + 2 + 2 + 2) / 5; slopes (1 + 1.5 + 2 + 2 + 2) / 5.
  EXPECT_EQ(Rows(out, "Stream Length"), "        1     2   \n  2    1.40\n  3    2.00  2.00\n");
  EXPECT_EQ(Rows(out, "Stream Drop"), "        1     2   \n  2    2.20\n  3    3.00  3.00\n");
  EXPECT_EQ(Rows(out, "Stream Slope"), "        1     2   \n  2    1.70\n  3    1.50  2.00\n");
  EXPECT_EQ(Rows(out, "Stream Area"), "        1     2   \n  2    1.00\n  3    1.00  1.00\n");

  auto titles = [](const std::string& text) {
    std::string order;
    for (std::size_t at = text.find(" Tokunaga statistics for "); at != std::string::npos;
         at = text.find(" Tokunaga statistics for ", at + 1))
      order += text.substr(at + 25, 15) + "|";
    return order;
  };
  EXPECT_EQ(titles(out), "    Stream Area|  Stream Length|   Stream Slope|    Stream Drop|");
  const std::string log = testkit::ReadFile(dir.file("run.log"));
  EXPECT_EQ(titles(log), "   Stream Slope|  Stream Length|    Stream Area|    Stream Drop|");
  EXPECT_EQ(log.find(means.substr(23)), 0u);   // the means without the console banner
}

TEST(Tokunaga, MeanAreasTooWideForTheirFieldWiden) {
  // The network of two sources meeting at (3,3), their runs ending at areas 1500 and 2500.
  Network net(6, 5);
  net.at(3, 1, 4, 6).at(3, 2, 4, 5, 1500).at(1, 3, 3, 6).at(2, 3, 3, 5, 2500);
  net.at(3, 3, 3, 4, 4001).at(4, 3, 3, 3, 4002).at(5, 3, 3, 2, 4003).at(6, 3, 5, 1, 4004);
  const std::string out = Tokunaga(net);
  EXPECT_EQ(Rows(out, "Stream Area"), "        1   \n  2   2000.00\n");
  EXPECT_EQ(Rows(out, "Stream Length"), "        1   \n  2    2.00\n");   // the others as they were
}

TEST(Tokunaga, OrderOneAndOrdersAboveTwelve) {
  Network net(5, 3);
  for (int i = 1; i <= 4; ++i) net.at(i, 2, 3, static_cast<float>(5 - i));
  net.at(5, 2, 5, 0);
  const std::string out = Tokunaga(net);
  const std::string matrix = "\n --------------------------------------------\n      E\n (ds)   (us)\n\n\n";
  EXPECT_EQ(out,
            "  -- Tokunaga analysis\n\n Tokunaga statistics - U/S order horizontally\n"
            "                     - D/S order vertically" +
                matrix +
                "\n  Statistics including the highest order\n"
                "  Catchment Mean K =  0.000000\n  Catchment Mean E =  0.000000\n\n"
                "      E                               K(high) =     0.0000\n       (ds-us)\n\n\n\n"
                "\n  Statistics ignoring highest order\n\n"
                "      E                               K(low)  =     0.0000\n       (ds-us)\n\n\n\n"
                "\n Tokunaga statistics for     Stream Area" +
                matrix + "\n Tokunaga statistics for   Stream Length" + matrix +
                "\n Tokunaga statistics for    Stream Slope" + matrix + "\n Tokunaga statistics for     Stream Drop" +
                matrix);

  net.session.output.clear();
  net.session.s.MaxStrahlerOrder = 13;
  TokunagaAnalysis(net.session.s, net.d);
  EXPECT_EQ(net.session.output,
            "  -- Tokunaga analysis\n"
            "  Order of network =  13  is larger THEN can be handled\n"
            "  by the Tokunaga analysis routine =  12\n");
}

}  // namespace
}  // namespace kimbo::testing
