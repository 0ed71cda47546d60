// SATURATION: slopes with the diagonal flank rule, the wetness index and its curves, and
// the option words and files.
#include <gtest/gtest.h>

#include <cmath>

#include "flow_paths.h"
#include "network_fixture.h"
#include "network_statistics.h"
#include "saturation_curves.h"

namespace kimbo::testing {
namespace {

TEST(WetnessSlopes, OrthogonalDiagonalSaddleAndOffGridFlanks) {
  struct Case {
    const char* name;
    int i, j, code;
    float z, flank, target;
    float expected;
  } const cases[] = {
      {"east", 2, 2, 3, 10, 0, 7, 3},
      {"negative code", 2, 2, -3, 10, 0, 7, 3},
      {"diagonal", 2, 2, 14, 10, 9.5f, 8, 0.7071f * 2},
      {"saddle: flanks lower than the target", 2, 2, 14, 10, 5, 9, 5},
      {"saddle the other way", 2, 2, 12, 10, 5, 9, 5},
      {"outlet", 2, 2, 5, 10, 0, 0, 0},
      // Code 11 at i = 1 wraps to the row's last node; the flank (0, 2) is off the grid.
      {"flank off the grid", 1, 2, 11, 10, -50, 6, 0.7071f * 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Network net(3, 3);
    for (int n = 1; n <= 9; ++n) net.d.Elevation(n) = c.flank;
    net.at(c.i, c.j, c.code, c.z);
    bool stop = false;
    const int target = DownstreamNode(net.d.Node(c.i, c.j), AbsCode(c.code), 3, 3, stop);
    if (!stop) net.d.Elevation(target) = c.target;
    std::vector<float> slope;
    WetnessSlopes(net.d, slope);
    EXPECT_EQ(slope[static_cast<std::size_t>(net.d.Node(c.i, c.j) - 1)], c.expected);
  }
}

// A 5 x 1 row flowing east with unit drops and areas 1, 2, 4, 8; the outlet has no slope.
struct Row {
  Network net{5, 1};
  std::vector<float> values, sorted;
  Row() {
    for (int i = 1; i <= 4; ++i) net.at(i, 1, 3, static_cast<float>(10 - i), 1 << (i - 1));
    net.at(5, 1, 5, 5, 15);
    net.done();
    WetnessSlopes(net.d, values);
  }
};

TEST(SaturationCurves, ThresholdBracketsAndScaledRows) {
  Row row;
  const WetnessIndex w(row.net.d, row.values, row.sorted);
  EXPECT_EQ(w.max, 8.0f);
  EXPECT_EQ(w.mean, 3.0f);   // (1 + 2 + 4 + 8 + 0) / 5
  EXPECT_EQ(w.Above(1.0f), 0.6f);
  EXPECT_EQ(w.Above(0.5f), 0.8f);

  auto threshold = [&](int i) {
    const float q = static_cast<float>(i) / 300.0f;
    return 0.3f * w.max * ((q * q) * (q * q));
  };
  // p falls from 0.8 to 0.6 where t passes 1: interpolated between the two thresholds.
  const float T = ScaledThreshold(w, 0.7f);
  int hi = 1;
  while (threshold(hi) <= 1.0f) ++hi;
  EXPECT_GT(T, threshold(hi - 1));
  EXPECT_LT(T, threshold(hi));
  EXPECT_EQ(ScaledThreshold(w, 0.9f), threshold(1));     // no lower point
  EXPECT_EQ(ScaledThreshold(w, 0.1f), 0.3f * w.max);     // no upper point

  SaturationRows rows;
  ScaledCurve(w, 10.0f, 0.4f, rows);
  ASSERT_EQ(rows.size(), 300u);
  EXPECT_EQ(rows.front()[0], (1.0f / 300.0f) * (1.0f / 300.0f));
  EXPECT_EQ(rows.back()[0], 1.0f);
  EXPECT_EQ(rows.back()[1], (0.0f - 0.4f) / 0.6f);   // no index above 10
  for (const auto& r : rows) {
    if (r[0] * 10.0f >= 2.0f && r[0] * 10.0f < 4.0f) {
      ASSERT_EQ(r[1], 0.0f);   // p = 0.4 = f
    }
  }
  ScaledCurve(w, 10.0f, 1.0f, rows);
  for (const auto& r : rows) ASSERT_EQ(r[1], 0.0f);   // a density of 1 or more
}

// One SATURATION command line on the row dataset, in dir; the console text.
std::string Saturation(Row& row, const std::string& words, float density = 0.5f) {
  KimboState& s = row.net.session.s;
  s.DrainageDensity = density;
  row.net.session.output.clear();
  const std::string line = "SATURATION " + words;
  int pos = 12;
  SaturationAnalysis(s, row.net.d, line, pos);
  return row.net.session.output;
}

TEST(SaturationAnalysis, OptionWordsNamesAndFiles) {
  testkit::ScratchDir dir;
  dir.enter();
  Row row;
  KimboState& s = row.net.session.s;
  s.GenericName = rio::fixed(dir.file("base") + " x", kLineWidth);
  const std::string base = dir.file("base") + " x";   // the generic name whole

  EXPECT_EQ(Saturation(row, ""), "  -- Saturation analysis\n");
  EXPECT_EQ(Saturation(row, "XYZ"), "  -- Saturation analysis\n");
  std::string help = "  -- Saturation analysis\n\n  HELP -- allowable commands\n\n";
  for (const char* word : {"HELP", "UNSCALED", "SCALED", "AREA-SLOPES"}) help += "  " + rio::A(word, 20) + "\n";
  EXPECT_EQ(Saturation(row, "H"), help + "\n");

  EXPECT_EQ(Saturation(row, "A"), "  -- Saturation analysis\n  -- Default FILE NAME used - " + base + ".a-s\n");
  EXPECT_EQ(testkit::ReadFile(base + ".a-s"),
            "  AREAS AND SLOPES from KIMBO version 1.140000\n  Areas Slopes\n"
            " 1 1.000000\n 2 1.000000\n 4 1.000000\n 8 1.000000\n 15 0.000000\n");

  EXPECT_EQ(Saturation(row, "UN " + dir.file("u.sat")), "  -- Saturation analysis\n");
  const std::vector<std::string> u = testkit::ReadLines(dir.file("u.sat"));
  ASSERT_EQ(u.size(), 1003u);
  EXPECT_EQ(u[0], "  Output from KIMBO version  1.140000");
  EXPECT_EQ(u[1], "  Saturation Excess -- Max =  8.000000  Mean =  3.000000");
  EXPECT_EQ(u[2], "  Threshold(Area/Slope) ProportionArea>Area");
  EXPECT_NEAR(std::stod(u[3]), 2.4e-12, 1e-17);   // 0.3 Wmax 10^-12
  EXPECT_EQ(u[3].substr(u[3].rfind(' ')), " 0.8000000");
  EXPECT_EQ(u[1002], " 2.400000 0.4000000");   // 0.3 Wmax; W = 4 and 8 above it
  double last = 1.0;
  for (std::size_t k = 3; k < u.size(); ++k) {
    const double p = std::stod(u[k].substr(u[k].rfind(' ')));
    ASSERT_LE(p, last) << k;
    last = p;
  }

  EXPECT_EQ(Saturation(row, "S"), "  -- Saturation analysis\n  -- Default FILE NAME used - " + base + ".sat\n");
  const std::vector<std::string> scaled = testkit::ReadLines(base + ".sat");
  ASSERT_EQ(scaled.size(), 303u);
  EXPECT_EQ(scaled[3].substr(0, 14), " 1.111111E-05 ");
  EXPECT_EQ(scaled[302].substr(0, 10), " 1.000000 ");

  // Existing files are kept without SET CLOBBER.
  EXPECT_EQ(Saturation(row, "S"), "  -- Saturation analysis\n  -- Default FILE NAME used - " + base +
                                      ".sat\n  -- Error opening file #" + base + ".sat#\n");
  s.Clobber = true;
  EXPECT_EQ(Saturation(row, "S", 0.8f), "  -- Saturation analysis\n  -- Default FILE NAME used - " + base + ".sat\n");
  EXPECT_NE(testkit::ReadLines(base + ".sat")[1], scaled[1]);
}

}  // namespace
}  // namespace kimbo::testing
