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

// US-feet state-plane coordinates: northings of ten million and more fill the thinned
// file's y field, which still reads back in banksieve's own drawing step and in bankraster.
TEST(BanksieveChain, StatePlaneNorthingsRoundTrip) {
  testkit::ScratchDir dir;
  const auto bank = [](const char* label, const char* y, const char* z) {
    std::string text = std::string(label) + "        5\n";
    for (int x = 3100010; x <= 3100130; x += 30) text += std::to_string(x) + " " + y + " " + z + "\n";
    return text;
  };
  dir.write("in.ctr", "10071000 10069000 3101000 3099000\n" + bank("BANK01 ", "10070045.5", "12.5") +
                          bank("BANK02 ", "10070055.5", "12.0"));
  const ProgramRun sieved = testkit::RunProgram(BANKSIEVE_PROGRAM, dir, "1\nin.ctr\nbanks.thn\nbanks.dxf\n");
  ASSERT_EQ(sieved.status, 0) << sieved.console;
  const auto thinned = testkit::ReadLines(dir.file("banks.thn"));
  ASSERT_EQ(thinned.size(), 6u);
  EXPECT_EQ(thinned[1], " 3100010.000 10070045.500    12.500");
  EXPECT_EQ(thinned[5], " 3100130.000 10070045.500    12.500");
  const std::string dxf = testkit::ReadFile(dir.file("banks.dxf"));
  EXPECT_NE(dxf.find(" 10\n3100010.00\n 20\n10070045.50\n 30\n     12.50\n"), std::string::npos) << dxf;

  namespace pn = landrix::pn;
  landrix::testing::Rst2Text t;
  t.header = " LANDRIX         7.04              ";
  t.params = landrix::testing::Rst2Text::Sized(landrix::DefaultParameters(), 16, 10);
  t.params.r(pn::GridXY) = 10.0;
  t.params.r(pn::East) = 3100000.0;
  t.params.r(pn::North) = 10070000.0;
  t.nodes.assign(160, " 0.001 0.5 0.001 10.0 1 5");
  dir.write("in.rst2", t.Text());
  const ProgramRun burnt = RunProgram(dir, kExampleAnswers);
  EXPECT_EQ(burnt.status, 0) << burnt.console;
  EXPECT_NE(burnt.console.find("\n ncont =  1\n"), std::string::npos) << burnt.console;
  // The bank along y = 10070045.5 crosses the cells of row 6 from x = 3100010 to 3100130;
  // the cells it begins and ends in are not its own.
  EXPECT_NE(burnt.console.find("\n  total no. of pixels on CB =  11\n"), std::string::npos) << burnt.console;
}

}  // namespace
