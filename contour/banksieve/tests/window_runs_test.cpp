// A kept bank cut to the window: runs of two or more points, the stop at a single point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch_dir.h"
#include "window_runs.h"

namespace {

using banksieve::BankPoint;
using banksieve::PointRun;

// Points along y = 5; 'i' inside x in [0, 10], 'o' outside.
std::vector<BankPoint> Along(const std::string& pattern) {
  std::vector<BankPoint> p;
  // An 'i' lies at x = 5, inside, and any other character lies at x = 20, outside. The third value
  // is the index k, so the written records show which points survived.
  for (std::size_t k = 0; k < pattern.size(); ++k) p.push_back({pattern[k] == 'i' ? 5.0 : 20.0, 5.0, double(k)});
  return p;
}

std::string Runs(const std::vector<BankPoint>& points) {
  const banksieve::BankWindow w{10.0, 0.0, 10.0, 0.0};
  std::string s;
  // Each run shows as first+count followed by a space, so a bank with no runs gives an empty
  // string.
  for (const PointRun& r : banksieve::WindowRuns(w, points)) s += std::to_string(r.first) + "+" + std::to_string(r.count) + " ";
  return s;
}

TEST(WindowRuns, RunsOfTwoOrMore) {
  struct Case {
    const char* pattern;
    const char* runs;
  };
  // "ioii" yields nothing because the lone point at 0 stops the search; "iioioii" keeps only 0+2.
  const Case cases[] = {
      {"iii", "0+3 "},        {"ooo", ""},          {"oiioii", "1+2 4+2 "}, {"ioii", ""},
      {"iioioii", "0+2 "},    {"oiio", "1+2 "},     {"i", ""},              {"", ""},
      {"iiiooiiiio", "0+3 5+4 "},
  };
  for (const Case& c : cases) EXPECT_EQ(Runs(Along(c.pattern)), c.runs) << c.pattern;
}

TEST(WindowRuns, LimitsAreInside) {
  // The first two points lie on the limits and count as inside. The points at 10.000001 and -1e-9
  // fall just outside, so the only run is 0+2.
  const std::vector<BankPoint> corners{{0.0, 0.0, 1.0}, {10.0, 10.0, 2.0}, {10.0, 10.000001, 3.0}, {-1e-9, 5.0, 4.0}};
  EXPECT_EQ(Runs(corners), "0+2 ");
}

class WriteBankInWindow : public testkit::ScratchTest {};

TEST_F(WriteBankInWindow, EachRunAsABankUnderTheGivenLabel) {
  // "oiioiii" gives the runs 1+2 and 4+3, each written under the passed label and not the bank's
  // own.
  banksieve::ContourBank bank{"OWN    ", Along("oiioiii")};
  rio::TextWriter out;
  ASSERT_TRUE(out.open(Path("t.thn")));
  banksieve::WriteBankInWindow({10.0, 0.0, 10.0, 0.0}, bank, "LAST   ", out);
  ASSERT_TRUE(out.close());
  EXPECT_EQ(testkit::ReadFile(Path("t.thn")),
            "LAST           2\n"
            "       5.000       5.000     1.000\n"
            "       5.000       5.000     2.000\n"
            "LAST           3\n"
            "       5.000       5.000     4.000\n"
            "       5.000       5.000     5.000\n"
            "       5.000       5.000     6.000\n");
}

}  // namespace
