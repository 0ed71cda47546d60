/*
 * Tests LANDRIX_MyUplift mode by mode. Each test sets ModeUplift and its parameters on the
 * fixture's parameter block p, then reads the increment that one call writes at node (3, 3). The
 * module keeps its state between calls, so the model file is read only on the first call; tests
 * call ResetUpliftFirstCallFlags before each fresh reading. Errors that end the run are checked by
 * the message text the call ends with. The counter passed as UpliftState selects the TimeUplift,
 * UPLIFT-window and pulse cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "process_fixture.h"

namespace landrix::testing {
namespace {

class UpliftModelTest : public ProcessTest {
 protected:
  // TimeUplift 0 keeps the initial term off by default: the term acts only while the counter is
  // below TimeUplift, and no test counter is negative.
  UpliftModelTest() { p.i(pn::TimeUplift) = 0; }
  // One call; the value at node (3, 3).
  double At(double time, std::int32_t state, double dt = 1.0, bool inIteration = true) {
    // The sentinel -9 shows which nodes the call wrote: a node the call leaves alone, such as
    // up(1, 1) in the first test, still reads -9.
    up.fill(-9.0);
    LANDRIX_MyUplift(time, dt, state, inIteration, g, up, total, w, p);
    return up(3, 3);
  }
  Grid<double> up{6, 5};
  // At never resets total, so it sums 0.5 * v over every periodic call of a test.
  double total = 0.0;
};

TEST_F(UpliftModelTest, InitialUpliftWhileTheCounterIsBelowTimeUplift) {
  p.r(pn::SInit) = 0.01;
  p.r(pn::Notch) = 1.0;
  p.i(pn::TimeUplift) = 100;
  // Mode 0 writes dt * SInit / Notch while the counter is below TimeUplift: 0.5 * 0.01 / 1 = 0.005
  // for counters 0 to 99, and 0 from 100 on.
  EXPECT_EQ(At(0.0, 0, 0.5), 0.01 * 0.5 / 1.0);
  EXPECT_EQ(At(0.0, 99, 0.5), 0.005);
  EXPECT_EQ(up(1, 1), -9.0);
  EXPECT_EQ(At(0.0, 100, 0.5), 0.0);

  p.r(pn::Notch) = 0.0;
  EXPECT_EQ(At(0.0, 100, 0.5), 0.0);   // no division, no complaint
  // Counter 5 is below TimeUplift, so the term is computed and Notch 0 ends the run.
  EXPECT_TRUE(EndsWith([&] { At(0.0, 5); }, "  --- ERROR --- Notch = 0 is not allowed with ModeUplift = 0"));
}

TEST_F(UpliftModelTest, Sinusoid) {
  p.i(pn::ModeUplift) = 4;
  p.r(pn::UpAmp) = 1.0;
  p.r(pn::UpPeriod) = 100.0;
  // A stage takes the rise of UpAmp sin(2 pi (UpPhase + t / UpPeriod)) over [time, time + dt]
  // (pi in single precision), whose rate at time 0 is 2 pi / 100.
  const double twoPi = double(6.28318530717959f);
  // With UpPhase 0 the stage [0, 1] rises by sin(2 pi 0.01). The stage [24.5, 25.5] straddles the
  // crest at a quarter period, so its rise nearly cancels.
  const double l0 = At(0.0, 0), l25 = At(24.5, 0);
  EXPECT_NEAR(l0, std::sin(twoPi * 0.01), 1e-16);
  EXPECT_NEAR(l25, std::sin(twoPi * 0.255) - std::sin(twoPi * 0.245), 1e-16);
  EXPECT_NEAR(l25, 0.0, 1e-8);
  // Each periodic call adds half its value to total: 0.5 l0 + 0.5 l25 after these two calls.
  EXPECT_EQ(total, 0.5 * l0 + 0.5 * l25);
  // A short stage rises by about its rate times dt: 2 pi / 100 * 0.25.
  EXPECT_NEAR(At(0.0, 0, 0.25), twoPi / 100.0 * 0.25, 1e-5);
  p.r(pn::UpPhase) = 0.25;   // a quarter period on: the rate starts at 0 and falls
  EXPECT_NEAR(At(0.0, 0, 1.0), std::sin(twoPi * 0.26) - std::sin(twoPi * 0.25), 1e-16);
}

TEST_F(UpliftModelTest, SquareWave) {
  p.i(pn::ModeUplift) = 5;
  p.r(pn::UpAmp) = 2.0;
  p.r(pn::UpPeriod) = 10.0;
  // A stage covers [time, time + dt]: the one that starts at the half period falls.
  const double times[] = {0.0, 4.0, 4.5, 5.0, 5.5, 9.5, 10.0};
  const double sign[] = {1, 1, 1, -1, -1, -1, 1};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(At(times[k], 0, 0.5), sign[k] * 2.0 * 0.5) << times[k];
  // Four rising and three falling stages, each added at half: 0.5 * (4 - 3).
  EXPECT_EQ(total, 0.5 * (4 * 1.0 - 3 * 1.0));
  // A stage across a switch takes each part with its own sign.
  EXPECT_EQ(At(4.75, 0, 0.5), 0.0);
  // [9.875, 10.375] spans two cells: 0.125 falling before 10 and 0.375 rising after, so the result
  // is 2 * (0.375 - 0.125) = 0.5.
  EXPECT_NEAR(At(9.875, 0, 0.5), 2.0 * (0.375 - 0.125), 1e-15);
  // [-1, 21] takes +1 for [-1, 0] and +1 for [20, 21], and zero for each of the two whole cells
  // between: 2 * 2 = 4.
  EXPECT_NEAR(At(-1.0, 0, 22.0), 2.0 * (1.0 + 5.0 - 5.0 + 5.0 - 5.0 + 1.0), 1e-12) << "whole periods net zero";

  p.r(pn::SInit) = 0.02;
  p.r(pn::Notch) = 2.0;
  p.i(pn::TimeUplift) = 1;
  // With TimeUplift 1, counter 0 adds the initial term to the wave: 1.0 + 0.5 * 0.02 / 2 = 1.005.
  EXPECT_EQ(At(0.0, 0, 0.5), 1.0 + 0.5 * 0.02 / 2.0);
}

// A period of the square wave or of the sinusoid nets zero whatever the sub-steps that
// cover it, and each iteration rises as much with any count of sub-steps: fixed steps of
// 0.5 and 0.1 and a count that changes from one iteration to the next, times counted as the
// driver counts them.
TEST_F(UpliftModelTest, PeriodicUpliftOfAnIterationWhateverItsSubSteps) {
  p.r(pn::UpAmp) = 0.3;
  p.r(pn::UpPeriod) = 10.0;
  const struct {
    const char* name;
    // A list shorter than the 30 iterations cycles: the adaptive case repeats its eleven counts.
    std::vector<int> counts;   // sub-steps of each iteration, repeated
  } cases[] = {{"one", {1}}, {"0.5", {2}}, {"0.1", {10}}, {"adaptive", {3, 7, 1, 12, 5, 9, 2, 19, 4, 6, 11}}};
  for (const int mode : {4, 5}) {
    p.i(pn::ModeUplift) = mode;
    // Filled by the first case, one sub-step per iteration; every later case of the same mode is
    // compared with it.
    std::vector<double> first;   // each iteration's uplift with one sub-step
    for (const auto& c : cases) {
      const std::string name = "mode " + std::to_string(mode) + " steps " + c.name;
      double net = 0.0, period = 0.0;
      for (int iteration = 1; iteration <= 30; ++iteration) {
        const int count = c.counts[static_cast<std::size_t>(iteration - 1) % c.counts.size()];
        // Each iteration spans one time unit, so dt = 1 / count, and stages start at iteration - 1
        // plus the running sum t.
        const double dt = 1.0 / count;
        double t = 0.0, rise = 0.0;
        for (int k = 0; k < count; ++k) {
          rise += At((iteration - 1) + t, 0, dt);
          // Summing dt rather than using k * dt leaves rounding in the stage boundaries, which the
          // stage integrals must absorb to within 1e-13.
          t += dt;
        }
        if (first.size() < 30) first.push_back(rise);
        EXPECT_NEAR(rise, first[static_cast<std::size_t>(iteration - 1)], 1e-13) << name << " iteration " << iteration;
        period += rise;
        if (iteration == 5 && mode == 5) {
          // For the square wave the first five iterations are the rising half of period 10: 0.3 *
          // 5 = 1.5.
          EXPECT_NEAR(period, 0.3 * 5.0, 1e-12) << name << " the rising half";
        }
        // Ten iterations make one UpPeriod of 10, after which the running sum must return to zero.
        if (iteration % 10 == 0) {
          // The sinusoid's period is the model's: UpPeriod scaled by its single-precision pi.
          EXPECT_NEAR(period, 0.0, mode == 4 ? 1e-7 : 1e-12) << name << " period ending " << iteration;
          net += period;
          period = 0.0;
        }
      }
      // Three periods over the 30 iterations; mode 4's bound is three times its per-period bound.
      EXPECT_NEAR(net, 0.0, mode == 4 ? 3e-7 : 1e-12) << name;
    }
  }
}

TEST_F(UpliftModelTest, Pulses) {
  p.i(pn::ModeUplift) = 6;
  p.r(pn::UpAmp) = 3.0;
  p.r(pn::UpPeriod) = 10.0;
  const struct {
    double phase;
    std::vector<int> pulses;
  } cases[] = {{0.0, {0, 10, 20}}, {-3.0, {3, 13, 23}}, {0.5, {}}};
  for (const auto& c : cases) {
    p.r(pn::UpPhase) = c.phase;
    for (int state = 0; state < 25; ++state) {
      const bool pulse = std::find(c.pulses.begin(), c.pulses.end(), state) != c.pulses.end();
      // With dt 1 a pulse counter takes the whole UpAmp of 3, and any other counter takes 0.
      EXPECT_EQ(At(0.0, state), pulse ? 3.0 : 0.0) << c.phase << " " << state;
    }
  }
  // A pulse spreads over the stages of its iteration; the initial stage, in no iteration,
  // has none.
  p.r(pn::UpPhase) = 0.0;
  // Counter 10 pulses, and a stage of 0.25 takes 3 * 0.25 = 0.75.
  EXPECT_EQ(At(0.0, 10, 0.25), 3.0 * 0.25);
  EXPECT_EQ(At(0.0, 10, 0.25, false), 0.0);
  p.r(pn::UpPeriod) = 0.0;
  // UpPeriod 0 is refused before any pulse test, whatever the counter.
  EXPECT_TRUE(EndsWith([&] { At(0.0, 0); }, "  --- ERROR --- UpPeriod = 0 is not allowed with ModeUplift = 6"));
}

TEST_F(UpliftModelTest, UnimplementedModes) {
  // Modes 1 and 7 match no case of the mode switch, and the run ends with a message naming the
  // mode.
  for (int mode : {1, 7}) {
    p.i(pn::ModeUplift) = mode;
    EXPECT_TRUE(EndsWith([&] { At(0.0, 0); },
                         "  --- ERROR --- Nonimplemented uplift mode in MYUSER =" + std::to_string(mode)));
  }
}

TEST_F(UpliftModelTest, RegionUpliftWindowOfTheCounter) {
  p.i(pn::ModeUplift) = 3;
  p.r(pn::SInit) = 5.0;
  p.r(pn::Notch) = 1.0;
  // Mode 3 skips the AGGRADATION line, which belongs to another section. UPLIFT D_T sets 0.002 at
  // each window node for counters 50 to 80.
  Name(pn::Uplift, ModelFile("up.txt", {"# comment", "AGGRADATION 1.0 x.rgn", "UPLIFT D_T 50 80 0.002"}));
  // Both ends of the window are inclusive: 49 and 81 give 0, while 50 and 80 give 0.002 * 0.5.
  EXPECT_EQ(At(0.0, 49, 0.5), 0.0);
  EXPECT_EQ(At(0.0, 50, 0.5), 0.002 * 0.5);
  EXPECT_EQ(At(0.0, 80, 0.5), 0.001);
  EXPECT_EQ(At(0.0, 81, 0.5), 0.0);
  EXPECT_TRUE(ConsoleHas("  -- Region input for Uplift"));
  EXPECT_TRUE(ConsoleHas("        Uplift= 2.000000E-03"));
}

TEST_F(UpliftModelTest, RegionUpliftDefaultReplacesTheInitialValue) {
  p.i(pn::ModeUplift) = 3;
  p.i(pn::TimeUplift) = 10;
  p.r(pn::SInit) = 5.0;
  p.r(pn::Notch) = 1.0;
  // DEFAULT takes its rate over the region NodeRegion writes, which holds (3, 3) but not (2, 2) as
  // the checks below show. It acts while the counter is below TimeUplift 10.
  Name(pn::Uplift, ModelFile("up.txt", {"UPL DEF 0.002 " + NodeRegion("a.rgn", 3, 3)}));
  // The region's node gets 0.002 * 0.5. The SInit / Notch fill of 5 becomes 0 at (2, 2), because
  // every window node outside the mask is rewritten.
  EXPECT_EQ(At(0.0, 0, 0.5), 0.001);
  EXPECT_EQ(up(2, 2), 0.0);
  // Counter 10 is not below TimeUplift, so DEFAULT is off.
  EXPECT_EQ(At(0.0, 10, 0.5), 0.0);
  EXPECT_TRUE(ConsoleHas("      Input Uplift Region " + Path("a.rgn")));

  // The next run reads the file again: its single UPLIFT line is allowed again.
  ResetUpliftFirstCallFlags();
  EXPECT_EQ(At(0.0, 0, 0.5), 0.001);

  // Two UPLIFT lines in one reading end the run at the second.
  Name(pn::Uplift, ModelFile("two.txt", {"UPLIFT D_T 0 1 1.0", "UPLIFT D_T 0 1 2.0"}));
  ResetUpliftFirstCallFlags();
  EXPECT_TRUE(EndsWith([&] { At(0.0, 0); },
                       "  --- ERROR --- Called UPLIFT commands > once (not allowed) in " + Path("two.txt")));
}

TEST_F(UpliftModelTest, RegionUpliftWithPerNodeFactors) {
  p.i(pn::ModeUplift) = 3;
  // An RSU table of 5 by 4 nodes whose value at node (i, j) is 10 i + j, written with i running
  // fastest after its header lines.
  std::string rsu = "LANDRIX\n RSU output from LANDRIX\n\n\n 5 4 1\n 'F'\n";
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 5; ++i) rsu += " " + std::to_string(10 * i + j) + ".0\n";
  const std::string factors = dir.write("f.rsu", rsu);
  Name(pn::Uplift, ModelFile("up.txt", {"UPLIFT D_REGION_T 0 10 2.0 " + NodeRegion("a.rgn", 3, 3) + " " + factors}));
  // Counter 10 is the window's last: 0.5 * 2.0 * factor 33 at (3, 3).
  EXPECT_EQ(At(0.0, 10, 0.5), 0.5 * (2.0 * 33.0));
  // A node outside the region gets 0, whatever its factor.
  EXPECT_EQ(up(2, 3), 0.0);
  EXPECT_EQ(At(0.0, 11, 0.5), 0.0);
}

TEST_F(UpliftModelTest, RegionUpliftFileFailures) {
  p.i(pn::ModeUplift) = 3;
  Name(pn::Uplift, Path("none.txt"));
  EXPECT_TRUE(EndsWith([&] { At(0.0, 0); }, "  --- ERROR --- Error opening Uplift Model file " + Path("none.txt") +
                                                "; ModeUplift = 3 (model file -3, Uplift) asks for this file: the run "
                                                "cannot be carried out without it"));
  Name(pn::Uplift, ModelFile("h.txt", {}, "LANDRIX-2 uplift"));
  ResetUpliftFirstCallFlags();
  EXPECT_TRUE(EndsWith([&] { At(0.0, 0); },
                       "  --- ERROR --- Invalid header in Tectonics Model File: " + Path("h.txt") +
                           ", line 1: \"LANDRIX-2 uplift\" (line 1 begins with the word LANDRIX)"));
}

// Uplift and aggradation lines the run cannot carry out end it at reading, naming the line.
TEST_F(UpliftModelTest, LinesTheReadersCannotCarryOutEndTheRun) {
  const std::string a = NodeRegion("a.rgn", 3, 3);
  const std::string f = dir.write("f.rsu", "LANDRIX\n RSU\n\n\n 5 4 1\n 'F'\n" + std::string(" 1.0\n 1.0\n 1.0\n 1.0\n 1.0\n") +
                                               " 1.0\n 1.0\n 1.0\n 1.0\n 1.0\n 1.0\n 1.0\n NaN\n 1.0\n 1.0\n"
                                               " 1.0\n 1.0\n 1.0\n 1.0\n 1.0\n");
  const std::string kCommands = " is no UPLIFT command (DEFAULT, D_T, D_XY_T, D_REGION_T)";
  const std::string line5 = "Line 5 of " + Path("u.txt") + ", \"";
  const std::string nonFinite = "Non-finite value (NaN or Infinity) in " + Path("u.txt") + ": line 5, \"";
  const struct {
    int mode;
    std::string line, error;
  } cases[] = {
      {3, "UPLIFT DEFALT 0.5 " + a, line5 + "UPLIFT DEFALT 0.5 " + a + "\", cannot be carried out: DEFALT" + kCommands},
      {3, "UPLIFT D 0 1 0.5", line5 + "UPLIFT D 0 1 0.5\", cannot be carried out: D fits more than one UPLIFT command "
                              "(DEFAULT, D_T, D_XY_T, D_REGION_T)"},
      {3, "UPLIFT", line5 + "UPLIFT\", cannot be carried out: a UPLIFT command is missing (DEFAULT, D_T, D_XY_T, "
                    "D_REGION_T)"},
      {3, "UPLIFT D_T 0 1", line5 + "UPLIFT D_T 0 1\", cannot be carried out: its values are missing or unreadable; "
                            "the line reads UPLIFT D_T t1 t2 rate"},
      {3, "UPLIFT DEFAULT 0.5", line5 + "UPLIFT DEFAULT 0.5\", cannot be carried out: its values are missing or "
                                "unreadable; the line reads UPLIFT DEFAULT rate region-file"},
      {3, "UPLIFT D_T 0 1 nan", nonFinite + "UPLIFT D_T 0 1 nan\""},
      {3, "UPLIFT D_T 0 1 0.5 " + a, line5 + "UPLIFT D_T 0 1 0.5 " + a + "\", cannot be carried out: it holds more "
                                     "than the line reads; the line reads UPLIFT D_T t1 t2 rate"},
      {3, "UPLIFT D_REGION_T 0 1 0.5 " + a + " " + a + " x",
       line5 + "UPLIFT D_REGION_T 0 1 0.5 " + a + " " + a + " x\", cannot be carried out: it holds more than the line "
               "reads; the line reads UPLIFT D_REGION_T t1 t2 rate region-file [factor-rsu-file]"},
      {3, "UPLIFT D_REGION_T 0 1 0.5", line5 + "UPLIFT D_REGION_T 0 1 0.5\", cannot be carried out: its values are "
                                       "missing or unreadable; the line reads UPLIFT D_REGION_T t1 t2 rate region-file "
                                       "[factor-rsu-file]"},
      {3, "UPLIFT D_XY_T 0 inf 0.5 " + a, nonFinite + "UPLIFT D_XY_T 0 inf 0.5 " + a + "\""},
      {3, "UPLIFT D_REGION_T 0 10 2.0 " + a + " " + f,
       line5 + "UPLIFT D_REGION_T 0 10 2.0 " + a + " " + f + "\", cannot be carried out: its RSU factor table " + f +
           " cannot be read: Non-finite value (NaN or Infinity) in " + f + ": column 1 of node (3,3), line 19"},
      {2, "AGGRADATION -Inf " + a, nonFinite + "AGGRADATION -Inf " + a + "\""},
      {2, "AGGRADATION 0.01", line5 + "AGGRADATION 0.01\", cannot be carried out: its values are missing or "
                              "unreadable; the line reads AGGRADATION rate region-file"},
      {3, "UPLIFT D_XY_T 3 1 0.05 " + a,
       line5 + "UPLIFT D_XY_T 3 1 0.05 " + a + "\", cannot be carried out: its window ends (t2 = 1.0) before it starts "
               "(t1 = 3.0), so no year would have its uplift; the line reads UPLIFT D_XY_T t1 t2 rate region-file"},
      // A file of neither section the mode reads.
      {2, "UPLIFT D_T 1 3 0.5", "Model file " + Path("u.txt") + " holds no AGGRADATION line, the section ModeUplift = 2 "
                                "(model file -3, Uplift) reads: its body (line 5 on) holds only lines of other sections "
                                "(UPLIFT on line 5); the run cannot be carried out as asked"},
      {3, "AGGRADATION 0.01 " + a, "Model file " + Path("u.txt") + " holds no UPLIFT line, the section ModeUplift = 3 "
                                   "(model file -3, Uplift) reads: its body (line 5 on) holds only lines of other "
                                   "sections (AGGRADATION on line 5); the run cannot be carried out as asked"},
  };
  for (const auto& c : cases) {
    p.i(pn::ModeUplift) = c.mode;
    Name(pn::Uplift, ModelFile("u.txt", {c.line}));
    // Each case needs a fresh reading, since later calls skip the file.
    ResetUpliftFirstCallFlags();
    EXPECT_TRUE(EndsWith([&] { At(0.0, 0); }, "  --- ERROR --- " + c.error)) << c.line;
  }
}

TEST_F(UpliftModelTest, AggradationListGrowsInStepsOfOneHundred) {
  // The increment grid is reallocated below to the same 101 by 4 nodes, because LANDRIX_MyUplift
  // takes nx and ny from it.
  Size(100, 3);   // nx = 101
  p.i(pn::ModeUplift) = 2;
  std::string row1(100, '.'), row2(100, '.');
  // Nodes 2 to 76 of the second and third rows are in the region: 75 each, 150 in all.
  for (int i = 2; i <= 76; ++i) row1[static_cast<std::size_t>(i - 1)] = row2[static_cast<std::size_t>(i - 1)] = 'a';
  Name(pn::Uplift, ModelFile("ag.txt", {"AGGRADATION 0.25 " + RegionFile("r.rgn", {".." + std::string(98, '.'), row1, row2}),
                                        "UPLIFT D_T 0 1 3.0"}));
  up.allocate(1, 101, 1, 4);
  up.fill(-9.0);
  LANDRIX_MyUplift(0.0, 1.0, 0, true, g, up, total, w, p);
  const AggradationList& list = Aggradation();
  // The list starts with room for nx = 101 entries and grows by 100, to 201, when the 102nd is
  // appended.
  ASSERT_EQ(list.AggradeCount, 150);
  EXPECT_EQ(list.AggradeCapacity, 201);
  EXPECT_EQ(list.Aggrade[149], 0.25);
  // Entries run j outer, i inner: the first is (2, 2) and the last (76, 3).
  EXPECT_EQ(list.AggradeX[0], 2);
  EXPECT_EQ(list.AggradeY[0], 2);
  EXPECT_EQ(list.AggradeX[149], 76);
  EXPECT_EQ(list.AggradeY[149], 3);
  EXPECT_EQ(up(3, 3), -9.0);   // this mode leaves the uplift grid alone
  EXPECT_TRUE(ConsoleHas(" Input Known Aggradation Region " + Path("r.rgn")));
  EXPECT_TRUE(ConsoleHas("      Aggradation Rate  = 0.2500000"));

  // Later calls add nothing; a new run starts a new list and the region count goes on.
  LANDRIX_MyUplift(0.0, 1.0, 0, true, g, up, total, w, p);
  // After the first call the file is not read again, so the count stays at 150.
  EXPECT_EQ(Aggradation().AggradeCount, 150);
  ResetUpliftFirstCallFlags();
  // Resetting clears the list and its allocated flag, so the next first call allocates it again.
  EXPECT_EQ(Aggradation().AggradeCount, 0);
  console.clear();
  LANDRIX_MyUplift(0.0, 1.0, 0, true, g, up, total, w, p);
  EXPECT_EQ(Aggradation().AggradeCount, 150);
  // The region counter is kept across readings, so this reading's only region is numbered 2.
  EXPECT_TRUE(ConsoleHas("  Region 2"));
}

// The aggradation the run is asked for cannot be had without its file: the run ends.
TEST_F(UpliftModelTest, MissingAggradationFileEndsTheRun) {
  p.i(pn::ModeUplift) = 2;
  Name(pn::Uplift, Path("none.txt"));
  // Mode 2 ends the run when its file cannot be opened.
  EXPECT_TRUE(EndsWith([&] { At(0.0, 0); }, "  --- ERROR --- Error opening Aggradation Model file " + Path("none.txt") +
                                                "; ModeUplift = 2 (model file -3, Uplift) asks for this file: the run "
                                                "cannot be carried out without it"));
}

}  // namespace
}  // namespace landrix::testing
