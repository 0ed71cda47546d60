// banksieve then bankraster: every thinned bank file that banksieve writes is read whole.
#include <gtest/gtest.h>

#include <algorithm>

#include "program_run.h"

namespace {

using namespace bankraster_test;

// Hairpins standing on y = 0, each of five points with its apex at y = 100, one behind the
// other along x with gaps that widen and elevations that rise: at its turn every bank but
// the first has its predecessor as the nearest neighbour below it, drops it and is kept.
std::string Hairpins(int banks) {
  std::string text = "75 -1 1000000 -1\n";   // top, bottom, right, left: the apexes lie above the top
  double x = 0.0;
  for (int k = 1; k <= banks; ++k) {
    const double z = 20.0 + 0.01 * k;
    text += "HAIRPIN        5\n";
    for (const auto& [dx, y] : {std::pair{0.0, 0.0}, {0.0, 50.0}, {2.0, 100.0}, {4.0, 50.0}, {4.0, 0.0}})
      text += rio::FreeRecord().d(x + dx).d(y).d(z).str() + "\n";
    x += 10.0 + 0.01 * k;
  }
  return text;
}

TEST(BanksieveChain, BankrasterReadsEveryGroupOfAWindowThatCutsBanksInTwo) {
  testkit::ScratchDir dir;
  dir.write("in.ctr", Hairpins(1501));
  const ProgramRun sieved = testkit::RunProgram(BANKSIEVE_PROGRAM, dir, "1\nin.ctr\nbanks.thn\nbanks.dxf\n");
  ASSERT_EQ(sieved.status, 0) << sieved.console;
  // 1500 kept banks, each cut by the top into two runs of two points.
  const auto thinned = testkit::ReadLines(dir.file("banks.thn"));
  EXPECT_EQ(std::count(thinned.begin(), thinned.end(), "HAIRPIN        2"), 3000);
  EXPECT_EQ(thinned.size(), 3u * 3000);

  dir.write("in.rst2", ExampleRestart(2.0));
  const ProgramRun burnt = RunProgram(dir, kExampleAnswers);
  EXPECT_EQ(burnt.status, 0) << burnt.console;
  EXPECT_NE(burnt.console.find("\n ncont =  3000\n"), std::string::npos) << burnt.console;
  EXPECT_TRUE(burnt.console.ends_with("\nStop - Program terminated.\n"));
}

}  // namespace
