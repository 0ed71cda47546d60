/*
 * Exercises SET_PARAMETERS, the editor that asks for a parameter number and then its new value
 * until an end answer, and then lists every parameter. It also covers ModeSummary and
 * SimulationModeSummary, which turn the final block into run flags and adjust some values. Answers
 * either come as typed at the console (Typed), where a refused answer is warned about and asked
 * again, or as read lines (Answer). In that case a refused answer ends the program with an error
 * naming the line. Numbers 1 to 20 are whole-number parameters, 21 to 70 reals, −1 to −10 model
 * file names; 0 or a blank line ends the editing, and 73 stops at once.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "logs.h"
#include "messages.h"
#include "mode_summary.h"
#include "parameter_editor.h"
#include "run_fixture.h"

namespace landrix::testing {
namespace {

class ParameterEditorTest : public RunTest {
 protected:
  // Edit queues the answers as read lines, runs the editor and returns the shared block it
  // changed. EditAndSummarise then applies the mode summary, which may still adjust values.
  ParameterBlock& Edit(const std::string& answers) {
    Answer(answers);
    SET_PARAMETERS();
    return ModelParameters();
  }
  ParameterBlock& EditAndSummarise(const std::string& answers) {
    Edit(answers);
    ModeSummary(ModelParameters(), flags);
    return ModelParameters();
  }
  RunFlags flags;
};

TEST_F(ParameterEditorTest, ListingLinesKeepTheirColumns) {
  ModelParameters().name(pn::Layers) = rio::fixed("layers.dat", 80);
  // The answers set RunTime to 30, StatsTime to 10 and TimeStep to 0.3, and 0 ends. The listing
  // that follows shows two items a line, whole numbers first, then reals with seven decimals, with
  // spare numbers given blank names.
  Edit("1\n30\n2\n10\n43\n0.3\n0\n");
  EXPECT_TRUE(ConsoleHasRun({
      " ",
      " ",
      "  INTEGER Parameters",
      "  ------------------",
      "     1: RunTime   =              30    2: StatsTime =              10",
      "     3: Domain_X  =              40    4: Domain_Y  =              40",
  }));
  EXPECT_TRUE(ConsoleHas("    19:           =               0   20:           =               0"));
  EXPECT_TRUE(ConsoleHas("    21: dZ        =       0.0000000   22: dZn       =       1.0000000"));
  EXPECT_TRUE(ConsoleHas("    43: TimeStep  =       0.3000000   44: b5        =       2.5000000"));
  EXPECT_TRUE(ConsoleHas("    69:           =       0.0000000   70:           =       0.0000000"));
  EXPECT_TRUE(ConsoleHasAfter("  Model Filenames", "   -1: Erosion   :"));
  EXPECT_TRUE(ConsoleHas("   -7: Layers    : layers.dat"));
  EXPECT_TRUE(ConsoleHas("  -10: Others    :"));
  EXPECT_EQ(ConsoleLines().back(), "  ----------------------");
}

TEST_F(ParameterEditorTest, PromptsShowTheOldValueInTheUsersUnits) {
  // scale[b1−21] holds b1's factor to the user's units. The old value is shown multiplied by 2,
  // and the 1.0 typed is divided by it, so 0.5 is stored.
  Program().scale[pn::b1 - 21] = 2.0;
  Edit("1\n30\n39\n1.0\n-7\nlayers.dat\n0\n");
  EXPECT_TRUE(ConsoleHas(" RunTime    Old =1000  New =?")) << console;
  EXPECT_TRUE(ConsoleHas(" b1         Old =1.99999995529652E-02  New =?")) << console;
  EXPECT_EQ(ModelParameters().r(pn::b1), 0.5);
  EXPECT_TRUE(ConsoleHas("  Modify Model FileName #7 Layers"));
  // There are four number prompts: before RunTime, before b1, before the file name, and the one
  // answered with 0.
  EXPECT_EQ(testkit::Occurrences(console, " New PARAMETER # \n"), 4);
}

TEST_F(ParameterEditorTest, EditsAndEndChecks) {
  struct Case {
    std::string answers;
    int number;
    double listed;     // after the editor
    double summarised; // after the mode summary
  };
  // The listed value is read straight after the editor, the summarised one after ModeSummary. A
  // fixed TimeStep becomes one over a whole number of sub-steps: 0.3 gives 1/3 and 0.025 gives
  // 1/40. A negative step is kept, 2.5 is kept rather than made infinite, and 1e-300 stops at one
  // over the largest 32-bit integer.
  const Case cases[] = {
      {"43\n-0.1\n0\n", pn::TimeStep, -0.1, -0.1},
      {"43\n0.3\n0\n", pn::TimeStep, 0.3, 1.0 / 3.0},
      {"43\n0.025\n0\n", pn::TimeStep, 0.025, 1.0 / 40.0},
      {"43\n2.5\n0\n", pn::TimeStep, 2.5, 2.5},                   // above 2: kept, not infinite
      {"43\n1e-300\n0\n", pn::TimeStep, 1e-300, 1.0 / std::numeric_limits<std::int32_t>::max()},
      {"2\n0\n0\n", pn::StatsTime, 1000, 1000},
      {"1\n100\n2\n-250\n0\n", pn::StatsTime, -250, -100},
      {"1\n-1\n2\n-250\n0\n", pn::StatsTime, -250, -250},
      {"25\n0.5\n0\n", pn::FactMax, 1.0, 1.0},
      {"15\n1\n0\n", pn::ModeMCarlo, 0, 0},
      {"12\n2\n11\n23\n0\n", pn::ModeRunoff, 22, 22},
      {"11\n-1\n12\n25\n0\n", pn::ModeErode, 19, 19},
  };
  for (const Case& c : cases) {
    ResetRunState();
    const ParameterBlock& p = Edit(c.answers);
    // Parameter numbers up to 20 are whole numbers read through i(), the rest reals read through
    // r(), so both compare as doubles.
    const auto value = [&] { return c.number <= 20 ? double(p.i(c.number)) : p.r(c.number); };
    // StatsTime shows the other adjustments: 0 already reads 1000 after the editor, and −250 with
    // RunTime 100 is cut to −100 but kept when RunTime is −1. ModeRunoff 2 followed by ModeErode
    // 23 ends with ModeRunoff 22, and ModeErode −1 followed by ModeRunoff 25 ends with ModeErode
    // 19.
    EXPECT_EQ(value(), c.listed) << c.answers;
    ModeSummary(ModelParameters(), flags);
    EXPECT_EQ(value(), c.summarised) << c.answers;
  }
  // FactMax below 1 is raised to 1 and ModeMCarlo 1 is set back to 0, each with a warning naming
  // the value.
  EXPECT_TRUE(ConsoleHas("  --- WARNING --- FactMx 0.500000000000000 is < 1.0 ... resetting FactMx=1.0")) << console;
  EXPECT_TRUE(ConsoleHas("  --- WARNING --- ModeMC=1 no longer supported... resetting to ModeMC=0"));
  // What the modes select is a note, not a warning.
  EXPECT_TRUE(ConsoleHas(" Setting Physical Coordinates: modeErode=23, modeRunoff=22"));
  EXPECT_TRUE(ConsoleHas(" Setting Physical Coordinates: modeErode=19, modeRunoff=25"));
}

// An answer that cannot be taken is asked again where it is typed; from a file the next line
// was written for the next question, so the editing ends the program at the refused line.
TEST_F(ParameterEditorTest, RefusedAnswersAreAskedAgainWhenTypedAndEndTheProgramFromAFile) {
  struct Case {
    std::string answers;   // the refused line, then one that is taken
    int number;
    double taken;
    int line;              // of the refused answer
    std::string question, refused, why;
  };
  const std::string noNumber = ": give 1 to 70, -1 to -10, 0 or a blank line to end, 73 to stop";
  const Case cases[] = {
      {"39\nnan\n0.02\n0\n", pn::b1, 0.02, 2, "b1 New =?", "nan", "b1 must be a finite number"},
      {"43\ninf\n0.5\n0\n", pn::TimeStep, 0.5, 2, "TimeStep New =?", "inf", "TimeStep must be a finite number"},
      {"46\n\n-Infinity\n5\n0\n", pn::SInit, 5, 3, "SInit New =?", "-Infinity", "SInit must be a finite number"},
      // A value that would fill its restart header field.
      {"6\n2000000000\n999999999\n0\n", pn::TimeUplift, 999999999, 2, "TimeUplift New =?", "2000000000",
       "TimeUplift must be from -99999999 to 999999999"},
      {"2\n-2147483648\n-300\n0\n", pn::StatsTime, -300, 2, "StatsTime New =?", "-2147483648",
       "StatsTime must be from -99999999 to 999999999"},
      // Spare items are named by their number.
      {"18\n1000000000\n7\n0\n", 18, 7, 2, "Parameter 18 New =?", "1000000000",
       "Parameter 18 must be from -99999999 to 999999999"},
      {"66\nnan\n1.5\n0\n", 66, 1.5, 2, "Parameter 66 New =?", "nan", "Parameter 66 must be a finite number"},
      {"11\n21\n54\n0\n2.5\n0\n", pn::GridXY, 2.5, 4, "GridXY New =?", "0",
       "GridXY must be above 0 in physical coordinates"},
      // A real, or no number, where a whole number is asked.
      {"1\n20.0\n20\n0\n", pn::RunTime, 20, 2, "RunTime New =?", "20.0", "Not a whole number"},
      {"5\n2.5\n2\n0\n", pn::ModeIC, 2, 2, "ModeIC New =?", "2.5", "Not a whole number"},
      {"1\nabc\n30\n0\n", pn::RunTime, 30, 2, "RunTime New =?", "abc", "Not a whole number"},
      {"39\nx\n0.5\n0\n", pn::b1, 0.5, 2, "b1 New =?", "x", "Not a number"},
      // An item that gives no value would leave 0.
      {"1\n,\n30\n0\n", pn::RunTime, 30, 2, "RunTime New =?", ",", "No value given"},
      {"39\n\n1*\n0.5\n0\n", pn::b1, 0.5, 3, "b1 New =?", "1*", "No value given"},
      // Parameter numbers.
      {",\n1\n30\n0\n", pn::RunTime, 30, 1, "New PARAMETER #", ",", "No value given"},
      {"1.5\n1\n30\n0\n", pn::RunTime, 30, 1, "New PARAMETER #", "1.5", "Not a whole number"},
      {"NaN\n1\n30\n0\n", pn::RunTime, 30, 1, "New PARAMETER #", "NaN", "Not a whole number"},
      {"1\n30\n99\n2\n10\n0\n", pn::StatsTime, 10, 3, "New PARAMETER #", "99", "No parameter number 99" + noNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    ResetRunState();
    console.clear();
    Typed(c.answers);
    SET_PARAMETERS();
    const ParameterBlock& p = ModelParameters();
    EXPECT_EQ(c.number <= 20 ? double(p.i(c.number)) : p.r(c.number), c.taken);
    // The typed form warns with two blanks after the dashes and ends in " .. Try again". The read
    // form names the line number, the refused text and the question it answered.
    EXPECT_TRUE(ConsoleHas("  --- WARNING ---  " + c.why + " .. Try again")) << console;

    ResetRunState();
    console.clear();
    Answer(c.answers);
    EXPECT_EQ(ExitStatus([] { SET_PARAMETERS(); }), 1);
    EXPECT_TRUE(ConsoleHas("  --- ERROR --- Line " + std::to_string(c.line) + " of <console>, \"" + c.refused +
                           "\", cannot be carried out as the answer to \"" + c.question + "\": " + c.why))
        << console;
    EXPECT_FALSE(ConsoleHas("  INTEGER Parameters"));
  }
  // Outside physical coordinates GridXY divides nothing: 0 is taken.
  ResetRunState();
  EXPECT_EQ(Edit("54\n0\n0\n").r(pn::GridXY), 0.0);
}

TEST_F(ParameterEditorTest, EndsOnAGridSpacingThePhysicalModesCannotUse) {
  // GridXY 0 entered before the physical mode: refused when the editing ends.
  EXPECT_EQ(ExitStatus([&] { Edit("54\n0\n11\n21\n0\n"); }), 1);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- GridXY must be above 0 in physical coordinates (ModeErode or ModeRunoff 20 or "
                         "more): GridXY = 0.00000000000000")) << console;
}

TEST_F(ParameterEditorTest, EveryEndAnswerEndsTheEditingLikeZero) {
  // The third end answer is a line of ten blanks followed by a 5, and it ends the editing just as
  // 0 does.
  for (const std::string end : {"0\n", "\n", "          5\n"}) {
    ResetRunState();
    console.clear();
    // What follows is the start answer and a closing answer, not an edit of RunTime to 0.
    Edit("1\n30\n" + end + "1\n0\n");
    EXPECT_EQ(ModelParameters().i(pn::RunTime), 30) << "[" << end << "]";
    EXPECT_TRUE(ConsoleHas("  INTEGER Parameters"));
  }
  // The end of the answers at the number prompt ends the editing too.
  ResetRunState();
  Edit("1\n30\n");
  EXPECT_EQ(ModelParameters().i(pn::RunTime), 30);
}

TEST_F(ParameterEditorTest, TypedNumbersThatNameNoParameterAreRefusedAndAskedAgain) {
  // A mistyped number neither ends the editing nor starts the run without the edits after it.
  for (const std::string wrong : {"71", "72", "99", "700", "-11", "-2147483648"}) {
    ResetRunState();
    console.clear();
    Typed("1\n30\n" + wrong + "\n1\n50\n0\n");
    SET_PARAMETERS();
    EXPECT_EQ(ModelParameters().i(pn::RunTime), 50) << wrong;
    EXPECT_TRUE(ConsoleHas("  --- WARNING ---  No parameter number " + wrong +
                           ": give 1 to 70, -1 to -10, 0 or a blank line to end, 73 to stop .. Try again"))
        << console;
    // The four number prompts are: the first, the one answered wrongly, the one asked again where
    // 1 is given, and the one answered with 0.
    EXPECT_EQ(testkit::Occurrences(console, " New PARAMETER # \n"), 4) << wrong;
  }
  // The end of the answers after a refused number still ends the editing.
  ResetRunState();
  Typed("1\n30\n99\n");
  SET_PARAMETERS();
  EXPECT_EQ(ModelParameters().i(pn::RunTime), 30);
  EXPECT_TRUE(ConsoleHas("  INTEGER Parameters"));
}

TEST_F(ParameterEditorTest, TypedUnreadableAnswersAreAskedAgain) {
  // x is refused at the number prompt, and abc and 2.5 at RunTime's value prompt, so each prompt
  // appears three times before 30 and 0 are taken.
  Typed("x\n1\nabc\n2.5\n30\n0\n");
  SET_PARAMETERS();
  EXPECT_EQ(ModelParameters().i(pn::RunTime), 30);
  EXPECT_EQ(testkit::Occurrences(console, " RunTime    Old =1000  New =?\n"), 3);
  EXPECT_EQ(testkit::Occurrences(console, " New PARAMETER # \n"), 3);
}

TEST_F(ParameterEditorTest, ModelFileNamesSetAndCleared) {
  // Names may hold blanks and are stored padded to 80 characters. A blank answer at the name
  // prompt clears the name to 80 blanks, and the prompt shows the old name below its heading.
  Edit("-7\nmy layers.txt\n-9\nctl\n0\n");
  EXPECT_EQ(ModelParameters().name(pn::Layers), rio::fixed("my layers.txt", 80));
  EXPECT_EQ(ModelParameters().name(pn::Control), rio::fixed("ctl", 80));
  console.clear();
  Edit("-7\n\n0\n");
  EXPECT_EQ(ModelParameters().name(pn::Layers), std::string(80, ' '));
  EXPECT_TRUE(ConsoleHasAfter("  Modify Model FileName #7 Layers", " my layers.txt")) << console;
}

TEST_F(ParameterEditorTest, ModelFileNamesHoldingControlCharactersAreAskedAgainWhenTyped) {
  const std::string answers = "-7\nmy\x1b[2Jlayers\nlayers.txt\n0\n";
  Typed(answers);
  SET_PARAMETERS();
  EXPECT_EQ(ModelParameters().name(pn::Layers), rio::fixed("layers.txt", 80));
  // The escape byte is echoed as \x1B in both the warning and the error, so the console never
  // receives the raw byte, as the last check confirms.
  EXPECT_TRUE(ConsoleHas("  --- WARNING ---  File name holding a control character: my\\x1B[2Jlayers .. Try again"))
      << console;
  ResetRunState();
  console.clear();
  Answer(answers);
  EXPECT_EQ(ExitStatus([] { SET_PARAMETERS(); }), 1);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Line 2 of <console>, \"my\\x1B[2Jlayers\", cannot be carried out as the answer "
                         "to \"Modify Model FileName #7 Layers\": File name holding a control character: my\\x1B[2Jlayers"))
      << console;
  EXPECT_EQ(console.find('\x1b'), std::string::npos);
}

TEST_F(ParameterEditorTest, EndOfAnswersInsideAPairIsPremature) {
  // Each of these ends after a parameter number with no value line left. Blank lines at the value
  // prompt are passed over, so "43" followed by blank lines ends the same way.
  for (const std::string answers : {"43\n", "43\n\n\n", "-7\n"}) {
    ResetRunState();
    console.clear();
    Answer(answers);
    EXPECT_EQ(ExitStatus([] { SET_PARAMETERS(); }), 1) << answers;
    EXPECT_TRUE(ConsoleHas("  --- ERROR --- Premature END TO the Command Input Stream in SET_PARAMETERS")) << console;
  }
}

// A number or value line holding a second value ends the program at that answer: `1 300`
// would take parameter 1 and leave its value unread.
TEST_F(ParameterEditorTest, AnAnswerHoldingMoreThanItReadsEndsTheProgram) {
  const struct {
    std::string answers, line;
  } cases[] = {
      {"1 300\n43 0.25\n0\n", "Answer to \"New PARAMETER #\" holds more than the one value it reads: \"1 300\""},
      {"1\n43 0.25\n0\n", "Answer to \"RunTime New =?\" holds more than the one value it reads: \"43 0.25\""},
      {"43\n\n0.25 x\n0\n", "Answer to \"TimeStep New =?\" holds more than the one value it reads: \"0.25 x\""},
  };
  for (const auto& c : cases) {
    ResetRunState();
    console.clear();
    Answer(c.answers);
    EXPECT_EQ(ExitStatus([] { SET_PARAMETERS(); }), 1) << c.answers;
    EXPECT_TRUE(ConsoleHas("  --- ERROR --- " + c.line + " (one answer a line)")) << console;
    EXPECT_FALSE(ConsoleHas("  INTEGER Parameters"));
  }
  // One value a line, trailing blanks and commas included, is read as before.
  ResetRunState();
  EXPECT_EQ(Edit("1  \n300,\n0\n").i(pn::RunTime), 300);
}

// A fixed step above 2 makes no sub-step: refused once the parameters are final.
TEST_F(ParameterEditorTest, AFixedStepAboveTwoIsRefused) {
  // A step of 2 or less, including 0 and negatives, gives a different status from a refused one;
  // only steps above 2 end the program with status 1.
  for (const char* step : {"2", "1.5", "1", "0.3", "-10", "0"}) {
    ResetRunState();
    EditAndSummarise(std::string("43\n") + step + "\n0\n");
    EXPECT_EQ(ExitStatus([] { RequireWholeSubSteps(ModelParameters()); }), -1) << step;
  }
  const struct {
    const char* step;
    const char* shown;
  } refused[] = {{"2.0001", "2.0001"}, {"2.5", "2.5"}, {"10", "10.0"}, {"1000", "1000.0"}};
  for (const auto& [step, shown] : refused) {
    ResetRunState();
    console.clear();
    EditAndSummarise(std::string("43\n") + step + "\n0\n");
    EXPECT_EQ(ExitStatus([] { RequireWholeSubSteps(ModelParameters()); }), 1) << step;
    // The refused step is shown with at least one decimal, so 10 appears as "10.0" and 2.0001 as
    // typed.
    EXPECT_TRUE(ConsoleHas(std::string("  --- ERROR --- TimeStep = ") + shown +
                           " makes no sub-step: a fixed TimeStep takes whole sub-steps of a year, so it is at most 1 "
                           "(one sub-step a year; a value up to 2 rounds to 1). Give a TimeStep of 1 or less, or 0 or "
                           "below for the adaptive step"))
        << console;
  }
}

TEST_F(ParameterEditorTest, SeventyThreeEndsAtOnceClosingTheLogs) {
  const std::string echo = Path("echo.txt");
  support::EchoFileControl(0, echo);
  Answer("1\n30\n73\n");
  // 73 ends the program with status 0 straight away: no listing is printed and the calculations
  // never start.
  EXPECT_EQ(ExitStatus([] { SET_PARAMETERS(); }), 0);
  EXPECT_FALSE(ConsoleHas("  INTEGER Parameters"));
  EXPECT_EQ(console.find("CALCULATIONS DONE"), std::string::npos);
  // The echo file was closed and holds everything said before the end.
  EXPECT_NE(testkit::ReadFile(echo).find(" RunTime    Old =1000  New =?"), std::string::npos);
}

TEST_F(ParameterEditorTest, ModeSummarySetsTheRunFlags) {
  ParameterBlock p = DefaultParameters();
  // With the default block, every flag takes its off or deterministic setting, and TimeStep stays
  // at the single-precision −0.025, a negative, adaptive step.
  ModeSummary(p, flags);
  EXPECT_FALSE(flags.SlopeThresholdMode);
  EXPECT_TRUE(flags.DeterministicChannels);
  EXPECT_FALSE(flags.TwoFluvialProcesses);
  EXPECT_FALSE(flags.SedimentTracking);
  EXPECT_EQ(p.r(pn::TimeStep), double(-0.025f));
  const std::vector<std::string> defaults = {"  -- Slope Threshold mode OFF", "  -- Deterministic channels ON",
                                             "  -- Single Fluvial Process ON",
                                             "  -- Sediment Tracking and Layers OFF"};
  EXPECT_EQ(ConsoleLines(), defaults);

  console.clear();
  // Each value switches one flag: a positive s0max turns on the slope threshold, b3SDl the
  // stochastic channels, b1_2 the second fluvial process, and ModeErode 24 the sediment tracking.
  p.r(pn::s0max) = 0.05;
  p.r(pn::b3SDl) = 0.2;
  p.r(pn::b1_2) = 0.01;
  p.i(pn::ModeErode) = 24;
  ModeSummary(p, flags);
  EXPECT_TRUE(flags.SlopeThresholdMode);
  EXPECT_FALSE(flags.DeterministicChannels);
  EXPECT_TRUE(flags.TwoFluvialProcesses);
  EXPECT_TRUE(flags.SedimentTracking);
  const std::vector<std::string> changed = {"  -- Slope Threshold mode ON", "  -- Stochastic channels ON",
                                            "  -- Two Fluvial Processes ON", "  -- Sediment Tracking and Layers ON"};
  EXPECT_EQ(ConsoleLines(), changed);

  p.i(pn::ModeErode) = -4;   // the remainder keeps the sign
  ModeSummary(p, flags);
  EXPECT_FALSE(flags.SedimentTracking);

  // Zero and a negative s0max give the linear diffusion.
  for (double s0max : {0.0, -0.5}) {
    console.clear();
    p.r(pn::s0max) = s0max;
    ModeSummary(p, flags);
    EXPECT_FALSE(flags.SlopeThresholdMode);
    EXPECT_EQ(ConsoleLines().front(), "  -- Slope Threshold mode OFF");
  }
}

// A simulation's block gives its own flags and adjustments; its modes are said only where
// they differ from those said before the series.
TEST_F(ParameterEditorTest, SimulationModeSummaryFollowsTheDrawnBlock) {
  ParameterBlock answers = DefaultParameters();
  ModeSummary(answers, flags);
  flags.UseDomain = true;
  console.clear();
  // sim starts as a copy of the answered block. With nothing changed, the summary prints nothing
  // and its returned flags have no second fluvial process.
  ParameterBlock sim = answers;
  RunFlags own = SimulationModeSummary(sim, flags);
  EXPECT_TRUE(ConsoleLines().empty());
  EXPECT_FALSE(own.TwoFluvialProcesses);

  sim.r(pn::b1_2) = 0.01;
  sim.r(pn::s0max) = 0.3;
  sim.i(pn::RunTime) = 10;
  sim.i(pn::StatsTime) = 100;
  sim.r(pn::TimeStep) = 0.3;
  // StatsTime 100, which is above RunTime 10, is cut to 10, and TimeStep 0.3 becomes 1/3.
  // UseDomain comes from the flags passed in. With two modes changed, all four mode lines are
  // printed.
  own = SimulationModeSummary(sim, flags);
  EXPECT_TRUE(own.TwoFluvialProcesses);
  EXPECT_TRUE(own.SlopeThresholdMode);
  EXPECT_TRUE(own.DeterministicChannels);
  EXPECT_TRUE(own.UseDomain);
  EXPECT_EQ(sim.i(pn::StatsTime), 10);
  EXPECT_EQ(sim.r(pn::TimeStep), 1.0 / 3.0);
  const std::vector<std::string> said = {"  -- Slope Threshold mode ON", "  -- Deterministic channels ON",
                                         "  -- Two Fluvial Processes ON", "  -- Sediment Tracking and Layers OFF"};
  EXPECT_EQ(ConsoleLines(), said);
}

}  // namespace
}  // namespace landrix::testing
