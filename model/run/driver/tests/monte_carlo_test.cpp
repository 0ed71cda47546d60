// The Monte-Carlo input file, the restart file picks and the parameter draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model_test.h"
#include "monte_carlo_draws.h"
#include "monte_carlo_input.h"
#include "random.h"

namespace landrix {
namespace {

class MonteCarloTest : public testkit::ModelTest {
 protected:
  void SetUp() override { Program() = ProgramParameters{}; }
  void TearDown() override { Program() = ProgramParameters{}; }

  // Writes the input file, names it in the parameter block and reads it.
  void Read(const std::string& text) {
    ModelParameters().name(pn::MonteCarlo) = rio::fixed(dir.write("series.mc", text), 80);
    MonteCarloInputReader(simulations, seed, setup);
  }
  // The same for an input that must end the program with the message.
  ::testing::AssertionResult Ends(const std::string& text, const std::string& line) {
    console.clear();
    const std::optional<int> status = ExitOf([&] { Read(text); });
    if (!status || *status == 0) return ::testing::AssertionFailure() << "did not fail:\n" << console;
    if (!ConsoleHas(line)) return ::testing::AssertionFailure() << "no [" << line << "] in:\n" << console;
    return ::testing::AssertionSuccess();
  }

  std::int32_t simulations = 0, seed = 0;
  MonteCarloSetup setup;
};

TEST_F(MonteCarloTest, CommentsOnlyGiveOneSimulationWithNothingDrawn) {
  Read("# nothing\n  ! here either\n\n");
  EXPECT_EQ(simulations, 1);
  EXPECT_EQ(seed, 1);
  for (const MonteCarloRange& r : setup.ranges) EXPECT_EQ(r.distribution, kNotDrawn);
  EXPECT_EQ(setup.restarts.mode, kNoList);
  EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{" -- Reading Monte-Carlo Input File",
                                                      " Finished Reading Monte-Carlo Input File"}));
}

TEST_F(MonteCarloTest, CommandsAndParameterLines) {
  const std::string longLine = "NO_SIMULATIONS" + std::string(65, ' ') + "42";   // "4" in column 80
  // A word longer than a name that begins with it alone is that name: B11 draws B1, M12 M1.
  Read("no_sim 9\n" + longLine + "\nINITIAL_SEED -17\n"
       "PARAMETER TIMESTEP UNIFORM 0.01 0.02\nPARAMETER timeup uniform 10 20\n"
       "PARAMETER B1 UNIFORM 1 2\nPARAMETER b1(2) UNI 3,4\nPARAMETER B11 UNIFORM 5 6\n"
       "PARAMETER SINIT UNIFORM 2 1\nPARAMETERS M12 UNIFORMLY 7 8\nEND\nNO_SIMULATIONS 99\nPARAMETER WHAT\n");
  EXPECT_EQ(simulations, 4);
  EXPECT_EQ(seed, -17);
  EXPECT_EQ(setup.range(pn::TimeStep).minimum, 0.01f);
  EXPECT_EQ(setup.range(pn::TimeStep).maximum, 0.02f);
  EXPECT_EQ(setup.range(pn::TimeUplift).distribution, kUniform);
  EXPECT_EQ(setup.range(pn::b1).minimum, 5.0f);        // the later line replaces the first
  EXPECT_EQ(setup.range(pn::b1_2).maximum, 4.0f);
  EXPECT_EQ(setup.range(pn::SInit).distribution, kUniform);   // min > max is kept
  EXPECT_EQ(setup.range(pn::m1).minimum, 7.0f);
  EXPECT_EQ(setup.range(pn::m1_2).distribution, kNotDrawn);
  int drawn = 0;
  for (const MonteCarloRange& r : setup.ranges) drawn += r.distribution == kUniform;
  EXPECT_EQ(drawn, 6);
  // The one line of a good file that is not carried out as written is a note, no error.
  EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{" -- Reading Monte-Carlo Input File",
                                                      " Invalid Monte-Carlo PARAMETER Range Min >= Max2.000000>1.000000",
                                                      " Finished Reading Monte-Carlo Input File"}));
}

TEST_F(MonteCarloTest, RestartListFile) {
  std::string names = "First.rst2\n\n   \n";
  for (int k = 2; k <= 100; ++k) names += "r" + std::to_string(k) + ".rst2\n";
  const std::string list = dir.write("Mixed.Case", names + "\n");
  Read("RST_FILE_LIST SEQ " + list + "\n");
  EXPECT_EQ(setup.restarts.mode, kSequential);
  ASSERT_EQ(setup.restarts.names.size(), 100u);   // blank lines passed over
  EXPECT_EQ(setup.restarts.names[0], rio::fixed("First.rst2", 80));
  EXPECT_EQ(setup.restarts.names[99], rio::fixed("r100.rst2", 80));
  EXPECT_EQ(setup.restarts.line, "RST_FILE_LIST SEQ " + rio::upper(list));
  Read("RST_FILE_LIST random '" + list + "'\n");
  EXPECT_EQ(setup.restarts.mode, kRandom);
  // One name more is a list the series cannot carry out.
  dir.write("Mixed.Case", names + "r101.rst2\n");
  EXPECT_TRUE(Ends("RST_FILE_LIST SEQ " + list + "\n",
                   "  --- ERROR --- Monte-Carlo FileList input file has too many files  > 100 =RST_FILE_LIST SEQ " +
                       rio::upper(list)));
}

TEST_F(MonteCarloTest, FatalInputs) {
  dir.write("empty.txt", "\n \n");
  const std::string empty = dir.file("empty.txt");
  EXPECT_TRUE(Ends("NO_SIMULATIONS 0\n", "  --- ERROR --- Monte-Carlo No of Simulations < 10"));
  EXPECT_TRUE(Ends("PARAMETER DZ NORMAL 1 2\n",
                   "  --- ERROR --- Invalid Monte-Carlo Distribution Specified PARAMETER DZ NORMAL 1 2"));
  // A longer word that begins with two names fits both.
  EXPECT_TRUE(Ends("PARAMETER DZTHOLD2 UNIFORM 1 2\n", "  --- ERROR --- Invalid Monte-Carlo PARAMETER Name PARAMETER "
                                                       "DZTHOLD2 UNIFORM 1 2 (DZTHOLD2 fits DZ, DZTHOLD)"));
  EXPECT_TRUE(Ends("PARAMETER DZ UNIFORM 1\n", "  --- ERROR --- Invalid Monte-Carlo PARAMETER Range PARAMETER DZ UNIFORM 1"));
  EXPECT_TRUE(Ends("RST_FILE_LIST RANDOM\n", "  --- ERROR --- Invalid Monte-Carlo FileList input file =RST_FILE_LIST RANDOM"));
  EXPECT_TRUE(Ends("RST_FILE_LIST RANDOM none.txt\n",
                   "  --- ERROR --- Monte-Carlo FileList input file does not exist  =RST_FILE_LIST RANDOM NONE.TXT"));
  EXPECT_TRUE(Ends("RST_FILE_LIST RANDOM " + empty + "\n",
                   "  --- ERROR --- Monte-Carlo FileList input file holds no file names =RST_FILE_LIST RANDOM " +
                       rio::upper(empty)));
  // A folder is never read as a file that holds nothing.
  std::filesystem::create_directory(dir.file("sub"));
  EXPECT_TRUE(Ends("RST_FILE_LIST SEQUENTIAL " + dir.file("sub") + "\n",
                   "  --- ERROR --- Monte-Carlo FileList input file is a folder, not a file  =RST_FILE_LIST SEQUENTIAL " +
                       rio::upper(dir.file("sub"))));
  for (const char* name : {"absent.mc", "sub"}) {
    ModelParameters().name(pn::MonteCarlo) = rio::fixed(std::string(name) == "sub" ? dir.file(name) : name, 80);
    EXPECT_EQ(ExitStatus([&] { MonteCarloInputReader(simulations, seed, setup); }), 1);
  }
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Monte-Carlo Input File does not exist absent.mc"));
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Monte-Carlo Input File is a folder, not a file " + dir.file("sub")));
}

TEST_F(MonteCarloTest, PickedRestartFiles) {
  setup.restarts.names = {"a", "b", "c"};
  setup.restarts.mode = kSequential;
  std::string picks;
  std::int32_t s = 5;
  for (int sim = 1; sim <= 7; ++sim) picks += MonteCarloPickFile(setup, sim, s);
  EXPECT_EQ(picks, "abcabca");
  EXPECT_EQ(s, 5);
  // RANDOM over one file gives it every time and still draws once.
  setup.restarts.names = {"only"};
  setup.restarts.mode = kRandom;
  std::int32_t drawn = -3, expected = -3;
  EXPECT_EQ(MonteCarloPickFile(setup, 4, drawn), "only");
  support::ResetRan2();
  support::Ran2(expected);
  EXPECT_EQ(drawn, expected);
}

TEST_F(MonteCarloTest, DrawnParameters) {
  ParameterBlock original = DefaultParameters();
  original.i(pn::ModeSolver) = 6;
  original.r(pn::b1) = 0.25;
  original.name(pn::Erosion) = rio::fixed("ero.txt", 80);
  // ModelParameters as a picked restart file left it: its size, run length and geometry.
  ParameterBlock& model = ModelParameters();
  model.i(pn::RunTime) = 40;
  model.i(pn::Domain_X) = 33;
  model.r(pn::GridXY) = 12.5;
  model.i(pn::ModeSolver) = 1;
  model.r(pn::b1) = 9.0;
  setup.range(pn::TimeStep) = {0.01f, 0.02f, kUniform};
  setup.range(pn::TimeUplift) = {10.0f, 20.0f, kUniform};
  setup.range(pn::SInit) = {2.0f, 1.0f, kUniform};
  setup.range(pn::Domain_Y) = {50.0f, 60.0f, kUniform};   // never drawn

  ParameterBlock sim;
  std::int32_t s = -11;
  MonteCarloDrawParameters(sim, setup, s, original);
  support::ResetRan2();
  std::int32_t e = -11;
  const double r6 = support::Ran2(e), r43 = support::Ran2(e), r46 = support::Ran2(e);
  EXPECT_EQ(s, e);
  EXPECT_EQ(sim.i(pn::TimeUplift), static_cast<int>(10.0 + 10.0 * r6));
  EXPECT_EQ(sim.r(pn::TimeStep), double(0.01f) + (double(0.02f) - double(0.01f)) * r43);
  EXPECT_EQ(sim.r(pn::SInit), 2.0 - r46);   // between the maximum and the minimum
  EXPECT_EQ(sim.i(pn::RunTime), 40);
  EXPECT_EQ(sim.i(pn::Domain_X), 33);
  EXPECT_EQ(sim.i(pn::Domain_Y), model.i(pn::Domain_Y));
  EXPECT_EQ(sim.r(pn::GridXY), 12.5);
  EXPECT_EQ(sim.i(pn::ModeSolver), 6);
  EXPECT_EQ(sim.r(pn::b1), 0.25);
  EXPECT_EQ(sim.names, original.names);
}

}  // namespace
}  // namespace landrix
