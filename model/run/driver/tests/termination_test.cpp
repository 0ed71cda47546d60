// Control file and termination test.
#include <gtest/gtest.h>

#include "grid_stats.h"
#include "model_test.h"
#include "termination.h"

namespace landrix {
namespace {

// Clears the termination settings and program parameters before and after each test, so a
// criterion read in one test cannot leak into the next.
class ControlFileTest : public testkit::ModelTest {
 protected:
  void SetUp() override {
    ResetTermination();
    Program() = ProgramParameters{};
  }
  void TearDown() override {
    ResetTermination();
    Program() = ProgramParameters{};
  }
  // RunTime selects the line the file must hold: -3 takes the HYP_INT_< line and -4 the HYP_INT_>
  // line, as the cases below show.
  void UseControl(int runTime, const std::string& text) {
    ModelParameters().i(pn::RunTime) = runTime;
    const std::string path = dir.write("ctl.txt", text);
    ModelParameters().name(pn::Control) = rio::fixed(path, 80);
  }
};

TEST_F(ControlFileTest, CriterionLineOfTheRunTimeIsTaken) {
  // The header is matched in any case, and lines starting with # or ! and blank lines are skipped;
  // with RunTime -3 only the HYP_INT_< line counts, and a comma may separate its two numbers.
  UseControl(-3, "landrix model\n# comment\n\n  ! also\nHYP_INT_> 0.9 7\nHYP_INT_< 0.35, 50000\n");
  ReadControlFile(true);
  EXPECT_EQ(Termination().criterion, 0.35);
  EXPECT_EQ(Termination().maxIterations, 50000);
  // Keywords are matched in any case, NULL lines are accepted and ignored, and the HYP_INT_>
  // values become 0.6, 9 and then 0.7, 11.
  UseControl(-4, "LANDRIX\nHYP_INT_< 0.35 50000\nhyp_int_> 0.6 9\nNULL 1 2\nHYP_INT_> 0.7, 11\n");
  ReadControlFile(true);
  EXPECT_EQ(Termination().criterion, 0.7);   // a later line replaces an earlier one
  EXPECT_EQ(Termination().maxIterations, 11);
}

TEST_F(ControlFileTest, FatalFiles) {
  struct Case {
    int runTime;
    std::string text;
    std::string message;
  };
  // Each expected message writes the control file's name as ctl; the loop below puts the full path
  // in its place.
  const Case cases[] = {
      {-3, "# LANDRIX\n", "  --- ERROR ---  Invalid Header in Control File = ctl, line 1: \"# LANDRIX\" (its first "
                          "word must begin with LANDRIX)"},
      {-3, "LANDRIX\n\nHYP_INT_< 0.35\n", "  --- ERROR ---  Invalid Termination Criteria in Control File = ctl, line 3: "
                                       "\"HYP_INT_< 0.35\" (the line reads HYP_INT_< criterion maximum-iterations)"},
      // Most years of 0 or below would end the run after its first year whatever the criterion.
      {-4, "LANDRIX\nHYP_INT_> 0.9 0\n",
       "  --- ERROR --- Line 2 of ctl, \"HYP_INT_> 0.9 0\", cannot be carried out: its most years to run, 0, would end "
       "the run after its first year whatever the criterion: give 1 or more (HYP_INT_> criterion maximum-iterations)"},
      {-3, "LANDRIX\nHYP_INT_< 0.9 -5\n",
       "  --- ERROR --- Line 2 of ctl, \"HYP_INT_< 0.9 -5\", cannot be carried out: its most years to run, -5, would end "
       "the run after its first year whatever the criterion: give 1 or more (HYP_INT_< criterion maximum-iterations)"},
      // A word that is no keyword, and a file without the criterion of its RunTime, would
      // run to the first iteration only.
      {-3, "LANDRIX\nHYP_INT< 0.9 3\n",
       "  --- ERROR --- Line 2 of ctl, \"HYP_INT< 0.9 3\", cannot be carried out: HYP_INT< is no control file keyword "
       "(NULL, HYP_INT_<, HYP_INT_>)"},
      {-3, "LANDRIX\n# only the other criterion\nHYP_INT_> 0.9 3\n",
       "  --- ERROR --- Control file ctl holds no HYP_INT_< line, the criterion of RunTime = -3 (HYP_INT_< criterion "
       "maximum-iterations)"},
      {-4, "LANDRIX\nHYP_INT_< 0.9 3\n",
       "  --- ERROR --- Control file ctl holds no HYP_INT_> line, the criterion of RunTime = -4 (HYP_INT_> criterion "
       "maximum-iterations)"},
      {-3, "LANDRIX\n", "  --- ERROR --- Control file ctl holds no HYP_INT_< line, the criterion of RunTime = -3 "
                        "(HYP_INT_< criterion maximum-iterations)"},
      {-3, "LANDRIX\nHYP_INT_< 0.9 3 4\n",
       "  --- ERROR --- Line 2 of ctl, \"HYP_INT_< 0.9 3 4\", cannot be carried out: it holds more than a criterion "
       "line reads (HYP_INT_< criterion maximum-iterations)"},
      {-3, "LANDRIX\nHYP_INT_< nan 3\n",
       "  --- ERROR --- Non-finite value (NaN or Infinity) in ctl: line 2, \"HYP_INT_< NAN 3\""},
      {-4, "LANDRIX\nHYP_INT_> -inf 3\n",
       "  --- ERROR --- Non-finite value (NaN or Infinity) in ctl: line 2, \"HYP_INT_> -INF 3\""},
  };
  for (const Case& c : cases) {
    console.clear();
    UseControl(c.runTime, c.text);
    // Passing false does not soften these errors: a malformed file still exits with status 1, and
    // the flag matters only for a missing file.
    EXPECT_EQ(ExitStatus([] { ReadControlFile(false); }), 1);
    std::string message = c.message;
    const std::string name = " " + Path("ctl.txt");
    // Each " ctl" (four characters) becomes a space plus the path; moving past the inserted text
    // keeps a path that itself contains " ctl" from being replaced again.
    for (std::size_t at = 0; (at = message.find(" ctl", at)) != std::string::npos; at += name.size())
      message.replace(at, 4, name);
    EXPECT_TRUE(ConsoleHas(message)) << console;
  }
}

// Lines end at LF, CR or CRLF and are read whole, however long.
TEST_F(ControlFileTest, LinesOfAnyEndAndLengthAreReadWhole) {
  // CR-only line ends, and 65 spaces that push the line past 80 characters, must still give 0.99
  // and 40.
  UseControl(-4, "LANDRIX\r# criterion\rHYP_INT_> 0.99" + std::string(65, ' ') + "40\r");
  ReadControlFile(true);
  EXPECT_EQ(Termination().criterion, 0.99);
  EXPECT_EQ(Termination().maxIterations, 40);
  // CRLF ends and a tab plus 100 spaces between the two numbers.
  UseControl(-3, "LANDRIX\r\nHYP_INT_< 0.5\t" + std::string(100, ' ') + "7\r\n");
  ReadControlFile(true);
  EXPECT_EQ(Termination().criterion, 0.5);
  EXPECT_EQ(Termination().maxIterations, 7);
}

TEST_F(ControlFileTest, MissingFileOnlyFatalWhenRequired) {
  ModelParameters().i(pn::RunTime) = -3;
  ModelParameters().name(pn::Control) = rio::fixed(Path("none.ctl"), 80);
  // With the file not required, the result is -1, the same as for RunTime -1 below, where the file
  // is never read: the run is not ended.
  EXPECT_EQ(ExitStatus([] { ReadControlFile(false); }), -1);
  EXPECT_EQ(ExitStatus([] { ReadControlFile(true); }), 1);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Required Control File Does Not Exist = " + Path("none.ctl") +
                         "; RunTime = -3 (model file -9, Control) asks for this file: the run cannot be carried out "
                         "without it"));
  // Other RunTimes never look at the file.
  ModelParameters().i(pn::RunTime) = -1;
  EXPECT_EQ(ExitStatus([] { ReadControlFile(true); }), -1);
}

// A 4 x 4 grid whose 2 x 2 window (2..3, 2..3) is all active (-1); the constructor's values fill
// (2,2), (3,2), (2,3), (3,3) in that order.
struct Surface {
  grid::Grid<double> Z{4, 4};
  grid::Grid<std::int32_t> Domain{4, 4};
  grid::Window w{2, 3, 2, 3};
  Surface(double a, double b, double c, double d) {
    Z(2, 2) = a; Z(3, 2) = b; Z(2, 3) = c; Z(3, 3) = d;
    for (int j = 2; j <= 3; ++j)
      for (int i = 2; i <= 3; ++i) Domain(i, j) = -1;
  }
};

TEST(MaskedGridStats, IntegralAndUndefinedCases) {
  Surface s(1, 2, 3, 3);
  s.Domain(3, 3) = 0;
  // With (3,3) masked out, 1, 2 and 3 remain: (mean 2 - min 1) / (max 3 - min 1) = 0.5.
  EXPECT_DOUBLE_EQ(MaskedGridStats(s.Z, s.w, true, s.Domain), 0.5);
  // Values above 1e5 keep 1e5 as their smallest.
  Surface big(2e5, 3e5, 3e5, 3e5);
  // Mask off, so all four count: the smallest stays 1e5 and the largest is 3e5, giving (11e5 - 4 x
  // 1e5) / 2e5 / 4 = 0.875.
  EXPECT_DOUBLE_EQ(MaskedGridStats(big.Z, big.w, false, big.Domain), ((11e5 - 4e5) / 2e5) / 4);
  Surface flat(1, 1, 1, 1);
  // A flat surface (max equal to min) and a surface with no active node both give 0, not a NaN.
  EXPECT_EQ(MaskedGridStats(flat.Z, flat.w, true, flat.Domain), 0.0);
  flat.Domain.fill(0);
  EXPECT_EQ(MaskedGridStats(flat.Z, flat.w, true, flat.Domain), 0.0);
}

TEST_F(ControlFileTest, TerminationByMaximumThenCriterion) {
  // Mean 0.75, min 0, max 1, so (0.75 - 0) / 1 = 0.75.
  Surface s(0, 1, 1, 1);   // integral 0.75
  ParameterBlock p = DefaultParameters();
  p.i(pn::RunTime) = -3;
  Termination() = {0.8, 10};
  // Reaching the maximum of 10 iterations ends the run whatever the integral.
  EXPECT_TRUE(TerminationTest(p, 10, s.Z, s.w, s.Domain, true));
  EXPECT_TRUE(ConsoleHas("  Maximum Iterations in Termination Criteria 10 > 10")) << console;
  // At iteration 9, HYP_INT_< (RunTime -3) ends the run because 0.75 is below 0.8.
  EXPECT_TRUE(TerminationTest(p, 9, s.Z, s.w, s.Domain, true));
  Termination() = {0.7, 10};
  // 0.75 is not below 0.7, so the run goes on.
  EXPECT_FALSE(TerminationTest(p, 9, s.Z, s.w, s.Domain, true));
  p.i(pn::RunTime) = -4;
  // RunTime -4 compares the other way: 0.75 is above 0.7, so the run ends.
  EXPECT_TRUE(TerminationTest(p, 9, s.Z, s.w, s.Domain, true));
  p.i(pn::RunTime) = -5;
  // A RunTime other than -3 or -4 has no criterion and exits with status 1.
  EXPECT_EQ(ExitStatus([&] { TerminationTest(p, 9, s.Z, s.w, s.Domain, true); }), 1);
}

}  // namespace
}  // namespace landrix
