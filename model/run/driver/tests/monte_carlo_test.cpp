// The Monte-Carlo input file, the restart file picks and the parameter draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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
  // A line is read whole: the number starts in column 80 and goes on past it.
  const std::string longLine = "no_sim" + std::string(73, ' ') + "42";
  // A word longer than a name that begins with it alone is that name: B11 draws B1, M12 M1.
  Read(longLine + "\nINITIAL_SEED -17\n"
       "PARAMETER TIMESTEP UNIFORM 0.01 0.02\nPARAMETER timeup uniform 10 20\n"
       "PARAMETER B1 UNIFORM 1 2\nPARAMETER b1(2) UNI 3,4\nPARAMETER B11 UNIFORM 5 6\n"
       "PARAMETER SINIT UNIFORM 2 1\nPARAMETERS M12 UNIFORMLY 7 8\nEND\nNO_SIMULATIONS 99\nPARAMETER WHAT\n");
  EXPECT_EQ(simulations, 42);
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
  EXPECT_EQ(setup.restarts.names[0], "First.rst2");
  EXPECT_EQ(setup.restarts.names[99], "r100.rst2");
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
  // A series restart given in another folder asks for its series file: the message says how
  // to continue the one simulation instead.
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Monte-Carlo Input File does not exist absent.mc (ModeMCarlo is 2, as a "
                         "restart file of a series carries it; to continue one simulation from its restart file, "
                         "add the edit 15 0, ModeMCarlo 0)"));
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Monte-Carlo Input File is a folder, not a file " + dir.file("sub")));
}

// A tab or a comma between words is a blank, a carriage return ends a line (CR-only files
// have lines too), and a line is read whole, however long.
TEST_F(MonteCarloTest, SeparatorsLineEndsAndLongLines) {
  const std::string list = dir.write("list.txt", "a.rst2\t\rb.rst2 \t \r\t\rc.rst2");   // tabs after names
  Read("# saved with CR line ends\rNO_SIMULATIONS\t3\rINITIAL_SEED,-5\rPARAMETER,B1,UNIFORM,0.005,0.02\r"
       "\tPARAMETER\tDZ\tUNIFORM\t1 ,\t2\rRST_FILE_LIST\tSEQUENTIAL\t" + list + "\r\nPARAMETER SINIT UNIFORM 1" +
       std::string(80, ' ') + "2\r\n");
  EXPECT_EQ(simulations, 3);
  EXPECT_EQ(seed, -5);
  EXPECT_EQ(setup.range(pn::b1).maximum, 0.02f);
  EXPECT_EQ(setup.range(pn::dZ).minimum, 1.0f);
  EXPECT_EQ(setup.range(pn::dZ).maximum, 2.0f);
  EXPECT_EQ(setup.range(pn::SInit).maximum, 2.0f);   // past column 80
  EXPECT_EQ(setup.restarts.names, (std::vector<std::string>{"a.rst2", "b.rst2", "c.rst2"}));
  EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{" -- Reading Monte-Carlo Input File",
                                                      " Finished Reading Monte-Carlo Input File"}));
  // Line numbers count CR-ended lines.
  EXPECT_TRUE(Ends("# one\r# two\rSIMULATIONS 3\r", "  --- ERROR --- Ignoring Unknown Monte-Carlo Command at Line=3 "
                                                     "SIMULATIONS (the commands are NO_SIMULATIONS, INITIAL_SEED, "
                                                     "PARAMETER, RST_FILE_LIST and END)"));
}

TEST_F(MonteCarloTest, LinesTheSeriesCannotCarryOut) {
  const std::string list = dir.write("l.txt", "a.rst2\n");
  const std::string upperList = rio::upper(list);
  constexpr char kStep[] =
      " (a drawn TimeStep is a fixed step of whole sub-steps of a year, drawn above 0 and at most 2: a draw above 2 "
      "would run no sub-step, and the adaptive step, 0 or below, is not drawn)";
  struct Row {
    std::string text, message;
  };
  const Row rows[] = {
      // A drawn step above 2 would run no sub-step; 0 and below is the adaptive step.
      {"PARAMETER TIMESTEP UNIFORM 0.5 2.5\n", "Invalid Monte-Carlo TIMESTEP Range PARAMETER TIMESTEP UNIFORM 0.5 2.5"},
      {"PARAMETER TIMESTEP UNIFORM 3 1\n", "Invalid Monte-Carlo TIMESTEP Range PARAMETER TIMESTEP UNIFORM 3 1"},
      {"PARAMETER TIMESTEP UNIFORM 0 0.5\n", "Invalid Monte-Carlo TIMESTEP Range PARAMETER TIMESTEP UNIFORM 0 0.5"},
      {"PARAMETER TIMESTEPS UNI -1 -0.5\n", "Invalid Monte-Carlo TIMESTEP Range PARAMETER TIMESTEPS UNI -1 -0.5"},
      {"PARAMETER B3 UNIFORM -0.5 2\n", "Invalid Monte-Carlo B3 Range PARAMETER B3 UNIFORM -0.5 2 (b3 is the coefficient of every discharge, and a "
       "discharge cannot be negative: a drawn b3 is 0 or above)"},
      // A command that sets one thing, given twice.
      {"NO_SIMULATIONS 3\nINITIAL_SEED 4\nNO_SIM\t4\n",
       "Monte-Carlo Input File sets NO_SIMULATIONS twice: line 1 NO_SIMULATIONS 3 and line 3 NO_SIM 4"},
      {"INITIAL_SEED -7\n# again\nINITIAL_SEED -7\n",
       "Monte-Carlo Input File sets INITIAL_SEED twice: line 1 INITIAL_SEED -7 and line 3 INITIAL_SEED -7"},
      {"RST_FILE_LIST RANDOM " + list + "\nRST_FILE_LIST SEQUENTIAL " + list + "\n",
       "Monte-Carlo Input File sets RST_FILE_LIST twice: line 1 RST_FILE_LIST RANDOM " + upperList +
           " and line 2 RST_FILE_LIST SEQUENTIAL " + upperList},
      // Whole lines: what lies past column 80 is read, and held to the command.
      {"NO_SIMULATIONS 3" + std::string(70, ' ') + "4\n",
       "Monte-Carlo Input File line holds more than its command reads: NO_SIMULATIONS 3" + std::string(70, ' ') + "4"},
      {"NO_SIMULATIONS,3,,4\n", "Monte-Carlo Input File line holds more than its command reads: NO_SIMULATIONS 3  4"},
      // A seed beyond the 32-bit range cannot be read.
      {"INITIAL_SEED 3000000000\n",
       "Error reading Monte-Carlo Initial Seed, Line Number=1 INITIAL_SEED 3000000000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const bool step = row.message.starts_with("Invalid Monte-Carlo TIMESTEP");
    EXPECT_TRUE(Ends(row.text, "  --- ERROR --- " + row.message + (step ? kStep : "")));
  }
  // The widest drawn step range runs.
  Read("PARAMETER TIMESTEP UNIFORM 0.0001 2\n");
  EXPECT_EQ(setup.range(pn::TimeStep).maximum, 2.0f);
}

// RANDOM draws slot floor(n r) + 1: each of n slots takes an n-th of [0, 1).
TEST_F(MonteCarloTest, RandomSlotsAreEquallyLikely) {
  for (int n : {1, 2, 4, 7, 100}) {
    SCOPED_TRACE(n);
    std::vector<int> count(static_cast<std::size_t>(n) + 1, 0);
    constexpr int kPerSlot = 50;
    for (int k = 0; k < n * kPerSlot; ++k) ++count[static_cast<std::size_t>(RandomSlot(n, (k + 0.5) / (n * kPerSlot)))];
    EXPECT_EQ(count[0], 0);
    for (int slot = 1; slot <= n; ++slot) EXPECT_EQ(count[static_cast<std::size_t>(slot)], kPerSlot);
    EXPECT_EQ(RandomSlot(n, 0.0), 1);
    EXPECT_EQ(RandomSlot(n, double(0.99999994f)), n);
  }
  EXPECT_EQ(RandomSlot(2, 0.4999), 1);   // the old rounding took slot 1 below 0.25 only
  EXPECT_EQ(RandomSlot(2, 0.5), 2);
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

// Every simulation's seed comes from one run of the generator over all the simulations, and
// the generator's shuffle table goes on from it: the first simulation's draw changes with the
// number of simulations, and repeats only with the same seed and count.
TEST_F(MonteCarloTest, DrawsDependOnTheSeedAndTheCount) {
  setup.range(pn::b1) = {0.005f, 0.02f, kUniform};
  const ParameterBlock original = DefaultParameters();
  const auto firstB1 = [&](int count) {
    support::ResetRan2();
    std::vector<std::int32_t> seeds = MCSeeds(count, -7);
    ParameterBlock sim;
    MonteCarloDrawParameters(sim, setup, seeds[0], original);
    return sim.r(pn::b1);
  };
  const double one = firstB1(1), three = firstB1(3), four = firstB1(4);
  EXPECT_NE(one, three);
  EXPECT_NE(three, four);
  EXPECT_NE(one, four);
  EXPECT_EQ(firstB1(3), three);
  // As the page quotes them (the worked series' b1 range).
  const auto five = [](double v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.5f", v);
    return std::string(text);
  };
  const std::string page = testkit::ReadFile(PARAMETERS_PAGE);
  EXPECT_NE(page.find("Seed -7 draws `b1` " + five(one) + " for the first simulation of the\nworked series below with "
                      "`NO_SIMULATIONS` 1, " + five(three) + " with 3 and " + five(four) + " with 4."),
            std::string::npos)
      << five(one) << " " << five(three) << " " << five(four);
  // The seed itself is the same whatever the count.
  support::ResetRan2();
  const std::int32_t alone = MCSeeds(1, -7)[0];
  support::ResetRan2();
  EXPECT_EQ(MCSeeds(4, -7)[0], alone);
}

// A first seed above 150889 is taken modulo 714025. Before, it started the generator outside its
// range: most such seeds ended on the shuffle index, and the few that ran drew other values
// than now. The page quotes the worked series' draws of 151083, from a starting restart file
// (nothing drawn before the series), as they are now.
TEST_F(MonteCarloTest, FirstSeedAboveTheIncrementDrawsAsThePageSays) {
  setup.range(pn::b1) = {0.005f, 0.02f, kUniform};
  const ParameterBlock original = DefaultParameters();
  support::ResetRan2();
  std::vector<std::int32_t> seeds = MCSeeds(3, 151083);
  std::string drawn;
  for (int s = 0; s < 3; ++s) {
    ParameterBlock sim;
    MonteCarloDrawParameters(sim, setup, seeds[static_cast<std::size_t>(s)], original);
    char text[16];
    std::snprintf(text, sizeof text, "%.5f", sim.r(pn::b1));
    drawn += std::string(s == 0 ? "" : s == 1 ? ", " : " and ") + text;
  }
  // The page's text with its line breaks read as blanks.
  std::string page = testkit::ReadFile(PARAMETERS_PAGE);
  for (char& c : page)
    if (c == '\n') c = ' ';
  EXPECT_NE(page.find("151083 drew `b1` 0.00956, 0.01628 and 0.01528 then and draws " + drawn + " now."),
            std::string::npos)
      << drawn;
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
  // A drawn step is rounded as a typed one: 1/m for the nearest whole m.
  const double step = double(0.01f) + (double(0.02f) - double(0.01f)) * r43;
  EXPECT_EQ(sim.r(pn::TimeStep), 1.0 / std::floor(1.0 / step + 0.5));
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
