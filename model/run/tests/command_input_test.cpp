/*
 * Tests ReadCommandFile by feeding it answer lines and checking both the CommandInput it fills and
 * the console transcript. Answer feeds lines the way a file does, so a refused line ends the
 * program and is named as a line of <console>. Typed feeds them as if typed, so the same line is
 * refused and asked again. ExitStatus and ExitOf catch a program end, and ResetRunState clears run
 * state between runs that share one test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "command_input.h"
#include "parameter_editor.h"
#include "run_fixture.h"

namespace landrix::testing {
namespace {

class CommandInputTest : public RunTest {
 protected:
  // Feeds `answers` as file lines and returns what the read produced; any refusal would end the
  // test run.
  CommandInput Read(const std::string& answers) {
    Answer(answers);
    CommandInput in;
    ReadCommandFile(in);
    return in;
  }
  // Reading must end the program with `status` after printing `line`.
  void ExpectEnd(const std::string& answers, int status, const std::string& line) {
    // Clearing first means ConsoleHas can only match lines printed by this read.
    console.clear();
    Answer(answers);
    CommandInput in;
    EXPECT_EQ(ExitStatus([&] { ReadCommandFile(in); }), status) << answers;
    EXPECT_TRUE(ConsoleHas(line)) << "wanted [" << line << "]\n" << console;
  }
};

TEST_F(CommandInputTest, RunFromScratchWithDefaultsPromptsInOrder) {
  // Blank answers for the RST and BND files, 0 output times, then blank random number and outlet
  // count: each default is taken, giving random number 1 and one outlet at (2,2).
  const CommandInput in = Read("\n\n0\n\n\n");
  EXPECT_FALSE(in.restartGiven);
  EXPECT_FALSE(in.boundaryGiven);
  EXPECT_FALSE(in.commandFileInUse);
  EXPECT_EQ(in.outputCount, 0);
  EXPECT_EQ(in.startTime, 0);
  EXPECT_EQ(in.randomNumber, 1);
  ASSERT_EQ(in.outlets.NFixed, 1);
  EXPECT_EQ(in.outlets.FixedI[0], 2);
  EXPECT_EQ(in.outlets.FixedJ[0], 2);
  // The outlet prompt is the last line, so taking the default outlet prints nothing after it.
  const std::vector<std::string> expected = {
      "",
      " Initial RST file ? [DEFAULT => no RST2 file]  : ",
      "  -- No input RST file",
      "",
      " Initial BOUNDARIES file ?  [DEFAULT => no BND file]  : ",
      "  -- No input boundary file",
      "",
      " No of times for RESTART output [DEFAULT => no output files]: ",
      " 0 rst2 outputs requested",
      " First 50 times",
      "  -- No output RST2 files requested",
      "",
      " INPUT the random number [DEFAULT => 1]   : ",
      "  -- Input random number = 1",
      " INPUT no of outlet nodes [DEFAULT => outlet at (2,2)]: ",
  };
  EXPECT_EQ(ConsoleLines(), expected);
}

TEST_F(CommandInputTest, OutputTimesListedEndedEarlyOrRegular) {
  struct Case {
    std::string answers;
    std::vector<std::int64_t> first;   // leading times expected
    int count;
    std::int64_t last;
  };
  // A blank line ends a listed count early (3 asked, 2 given). A negative count lists times until
  // a blank line. A negative first time gives regular times across the whole 10000-entry table
  // whatever the count: every 50 gives 50 up to 50 × 10000 = 500000, and every 2147483648 ends at
  // 21474836480000.
  const Case cases[] = {
      {"\n\n3\n100\n200\n\nrun\n0\n", {100, 200}, 2, 200},
      {"\n\n-1\n10\n20\n\nrun\n0\n", {10, 20}, 2, 20},
      {"\n\n5\n-50\n\nrun\n0\n", {50, 100, 150}, 10000, 500000},
      // Regular multiples that overflow 32 bits stay exact.
      {"\n\n1\n-2147483648\nrun\n0\n", {2147483648LL, 4294967296LL}, 10000, 21474836480000LL},
  };
  for (const Case& c : cases) {
    console.clear();
    // The two trailing blank lines answer the random number and the outlet count.
    const CommandInput in = Read(c.answers + "\n\n");
    ASSERT_EQ(in.outputCount, c.count) << c.answers;
    ASSERT_EQ(in.outputTimes.size(), static_cast<std::size_t>(c.count));
    for (std::size_t k = 0; k < c.first.size(); ++k) EXPECT_EQ(in.outputTimes[k], c.first[k]) << c.answers;
    EXPECT_EQ(in.outputTimes.back(), c.last) << c.answers;
  }
  EXPECT_TRUE(ConsoleHas("  Regular output times option from t=2147483648 to 21474836480000 every 2147483648 timesteps"))
      << console;
}

TEST_F(CommandInputTest, OutputReportListsTimesNameAndStart) {
  // The start time is read despite its leading blanks. The output name is padded to 80 characters,
  // and its length of 3 is kept separately.
  const CommandInput in = Read("\n\n3\n100\n200\n\nrun\n  1000\n\n\n");
  EXPECT_EQ(in.outputName, rio::fixed("run", 80));
  EXPECT_EQ(in.outputNameLength, 3);
  EXPECT_EQ(in.outputExtension, ".rst2");
  EXPECT_EQ(in.startTime, 1000);
  EXPECT_TRUE(ConsoleHasRun({
      "  END of  2  times input",
      "",
      "",
      " Enter Generic FileName (no extension) for RST2 output files",
      " or a FileName with \".raw\" extension for Kartolex output : ",
      "",
      " Absolute Start Time ",
      " 2 rst2 outputs requested",
      " First 50 times",
      "  -- 100",
      "  -- 200",
      "  -- Output RST2 Generic FileName = run",
      "  -- Absolute start time = 1000",
  }));
}

TEST_F(CommandInputTest, OutputNameDecidesTheExtension) {
  struct Case {
    const char* name;
    const char* extension;
  };
  // Only a lowercase ".raw" after a nonempty stem selects the raw extension, stored as ".raw "
  // with a trailing blank.
  const Case cases[] = {{"run.raw", ".raw "}, {"run.RAW", ".rst2"}, {"abc", ".rst2"}, {".raw", ".rst2"},
                        {"a.raw", ".raw "}};
  for (const Case& c : cases) {
    const CommandInput in = Read(std::string("\n\n1\n10\n") + c.name + "\n0\n\n\n");
    EXPECT_EQ(in.outputExtension, c.extension) << c.name;
    EXPECT_EQ(rio::trim_right(in.outputName), c.name);
  }
  EXPECT_TRUE(ConsoleHas("  -- Output file name = run.raw")) << console;
}

TEST_F(CommandInputTest, OutputNameAskedAgainWhenBlankOrRawFileNotReplaced) {
  const std::string raw = dir.write("old.raw", "kept\n");
  // Typed order: blank name, then warning; existing raw file and "n", asked again; the same file
  // and "Y", taken. That makes three name prompts and two replace questions.
  Typed("\n\n1\n10\n\n" + raw + "\nn\n" + raw + "\nY\n0\n\n\n");
  CommandInput in;
  ReadCommandFile(in);
  EXPECT_EQ(rio::trim_right(in.outputName), raw);
  EXPECT_EQ(in.outputExtension, ".raw ");
  EXPECT_TRUE(ConsoleHas("  --- WARNING ---  Invalid File Name .. Try again")) << console;
  EXPECT_EQ(testkit::Occurrences(console, "File exists. Replace (y/n) ? \n"), 2);
  EXPECT_EQ(testkit::Occurrences(console, " Enter Generic FileName"), 3);

  // From a file, "n" asks for another name as written; a reply that is neither is refused.
  ResetRunState();
  // From a file, "no" is accepted as n and the next line is taken as the new name.
  EXPECT_EQ(rio::trim_right(Read("\n\n1\n10\n" + raw + "\nno\nrun\n0\n\n\n").outputName), "run");
  ResetRunState();
  ExpectEnd("\n\n1\n10\n" + raw + "\n0\nrun\n\n\n", 1,
            "  --- ERROR --- Line 6 of <console>, \"0\", cannot be carried out as the answer to \"File exists. Replace "
            "(y/n) ?\": Give y to replace the file or n for another name");
}

TEST_F(CommandInputTest, TypedNamesHoldingControlCharactersAreAskedAgainShownEscaped) {
  // The names hold an OSC title sequence, CSI sequences, a tab and the two-byte UTF-8 form of C1
  // CSI. Each is refused and asked again until "run" is accepted.
  Typed("in\x1b]0;title\x07.rst2\n\nin\x1b[1m.bnd\n\n1\n10\nrun\x1b[2J\nrun\ttab\nrun\xC2\x9B" "2J\nrun\n0\n\n\n");
  CommandInput in;
  ReadCommandFile(in);
  EXPECT_FALSE(in.restartGiven);
  EXPECT_FALSE(in.boundaryGiven);
  EXPECT_EQ(rio::trim_right(in.outputName), "run");
  for (const char* shown : {"in\\x1B]0;title\\x07.rst2", "in\\x1B[1m.bnd", "run\\x1B[2J", "run\\ttab", "run\\xC2\\x9B2J"})
    EXPECT_TRUE(ConsoleHas("  --- WARNING ---  File name holding a control character: " + std::string(shown) +
                           " .. Try again"))
        << console;
  EXPECT_EQ(testkit::Occurrences(console, " Initial RST file ?"), 2);
  EXPECT_EQ(testkit::Occurrences(console, " Initial BOUNDARIES file ?"), 2);
  // The names are echoed only in escaped form, so no raw ESC or C1 byte reaches the console.
  EXPECT_EQ(console.find('\x1b'), std::string::npos);
  EXPECT_EQ(console.find("\xC2\x9B"), std::string::npos);
}

// Every answer of the command input that cannot be taken: asked again where it is typed, the
// end of the program at that line from a file.
TEST_F(CommandInputTest, RefusedAnswersAreAskedAgainWhenTypedAndEndTheProgramFromAFile) {
  struct Case {
    std::string answers;   // the refused line, then one that is taken
    int line;
    std::string question, refused, why;
  };
  const std::string controls = "File name holding a control character: ";
  // Each case runs twice: typed, the refused line is warned about and the next line is taken; from
  // a file, the program ends at that line. In the long-name case, 65 characters plus
  // "-0000000.layers" (15 characters) make exactly 80, so 66 is refused.
  const Case cases[] = {
      {"in\x1b[1m.rst2\n\n\n0\n\n\n", 1, "Initial RST file ?", "in\\x1B[1m.rst2", controls + "in\\x1B[1m.rst2"},
      {"\nb\tc.bnd\n\n0\n\n\n", 2, "Initial BOUNDARIES file ?", "b\\tc.bnd", controls + "b\\tc.bnd"},
      {"\n\nabc\n0\n\n\n", 3, "No of times for RESTART output", "abc", "Not a whole number"},
      {"\n\n2.0\n0\n\n\n", 3, "No of times for RESTART output", "2.0", "Not a whole number"},
      {"\n\n,\n0\n\n\n", 3, "No of times for RESTART output", ",", "No value given"},
      {"\n\n1\n10\nrun\n,\n0\n\n\n", 6, "Absolute Start Time", ",", "No value given"},
      {"\n\n2\n10\nx\n20\nrun\n0\n\n\n", 5, "Input of each time from run start", "x", "Not a whole number"},
      {"\n\n1\n10\n \nrun\n0\n\n\n", 5, "Enter Generic FileName (no extension) for RST2 output files", "",
       "Invalid File Name"},
      {"\n\n1\n10\nr\tun\nrun\n0\n\n\n", 5, "Enter Generic FileName (no extension) for RST2 output files",
       "r\\tun", controls + "r\\tun"},
      {"\n\n1\n10\n" + std::string(66, 'r') + "\nrun\n0\n\n\n", 5,
       "Enter Generic FileName (no extension) for RST2 output files", std::string(66, 'r'),
       "Output name too long: 66 characters, at most 65 so that its output names (name-0000000.layers) fit 80"},
      {"\n\n1\n10\nrun\n1.5\n0\n\n\n", 6, "Absolute Start Time", "1.5", "Not a whole number"},
      {"\n\n0\nseven\n7\n\n", 4, "INPUT the random number", "seven", "Not a whole number"},
      {"\n\n0\n\n1e3\n1\n3 4\n", 5, "INPUT no of outlet nodes", "1e3", "Not a whole number"},
      {"\n\n0\n\n15001\n1\n3 4\n", 5, "INPUT no of outlet nodes", "15001",
       "Too many outlet nodes. Maximum Allowed = 15000"},
      {"\n\n0\n\n1\n3 4.5\n3 4\n", 6, "INPUT the position of the outlet node", "3 4.5",
       "The outlet's i and j are whole numbers"},
      {"\n\n0\n\n1\n,4\n3 4\n", 6, "INPUT the position of the outlet node", ",4", "No value given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    ResetRunState();
    console.clear();
    Typed(c.answers);
    CommandInput in;
    EXPECT_EQ(ExitOf([&] { ReadCommandFile(in); }), std::nullopt) << console;
    EXPECT_TRUE(ConsoleHas("  --- WARNING ---  " + c.why + " .. Try again")) << console;

    ResetRunState();
    ExpectEnd(c.answers, 1,
              "  --- ERROR --- Line " + std::to_string(c.line) + " of <console>, \"" + c.refused +
                  "\", cannot be carried out as the answer to \"" + c.question + "\": " + c.why);
  }
}

TEST_F(CommandInputTest, WhatIsAskedDependsOnTheFilesNamed) {
  // Written files make the existence checks pass, so the restart and boundary branches are taken.
  const std::string rst = dir.write("start.rst2", "x\n");
  const std::string bnd = dir.write("c.bnd", "x\n");
  // With a restart file neither the random number nor the outlets are asked: the
  // answers after the output count stay for the editor.
  CommandInput in = Read(rst + "\n\n0\n43\n");
  EXPECT_TRUE(in.restartGiven);
  EXPECT_EQ(in.restartLength, static_cast<int>(rst.size()));
  EXPECT_EQ(in.outlets.NFixed, 0);
  EXPECT_FALSE(ConsoleHas(" INPUT the random number [DEFAULT => 1]   : "));
  EXPECT_TRUE(ConsoleHas("  -- Input RST file = " + rst));

  console.clear();
  in = Read("\n" + bnd + "\n0\n17\n");
  EXPECT_TRUE(in.boundaryGiven);
  EXPECT_EQ(in.randomNumber, 17);
  EXPECT_EQ(in.outlets.NFixed, 0);
  EXPECT_FALSE(ConsoleHas(" INPUT no of outlet nodes [DEFAULT => outlet at (2,2)]: "));
}

TEST_F(CommandInputTest, OutletsReadInFreeForm) {
  // The second outlet comes after a blank line, with its i and j on separate lines, and both are
  // still read.
  const CommandInput in = Read("\n\n0\n\n2\n3 4\n\n5\n6\n");
  ASSERT_EQ(in.outlets.NFixed, 2);
  EXPECT_EQ(in.outlets.FixedI[0], 3);
  EXPECT_EQ(in.outlets.FixedJ[0], 4);
  EXPECT_EQ(in.outlets.FixedI[1], 5);
  EXPECT_EQ(in.outlets.FixedJ[1], 6);

  // A count below 1 is the default outlet.
  const CommandInput one = Read("\n\n0\n\n-3\n");
  EXPECT_EQ(one.outlets.NFixed, 1);
  EXPECT_EQ(one.outlets.FixedI[0], 2);
}

TEST_F(CommandInputTest, CommandFileWithWindowsLineEndsFeedsEveryLaterAnswer) {
  // The console answer "@cmds" switches input to this CRLF file, which supplies every later
  // answer: times 100 and 200, name "run", start 1000, random 7, one outlet at (3,4). The lines
  // after that are left for the parameter editor.
  const std::string cmds = dir.write("cmds", "\r\n\r\n2\r\n100\r\n200\r\nrun\r\n1000\r\n7\r\n1\r\n3 4\r\n43\r\n0.5\r\n0\r\n");
  Answer("@" + cmds + "\r\n");
  CommandInput in;
  ReadCommandFile(in);
  EXPECT_TRUE(in.commandFileInUse);
  EXPECT_EQ(in.outputTimes, (std::vector<std::int64_t>{100, 200}));
  EXPECT_EQ(in.outputName, rio::fixed("run", 80));
  EXPECT_EQ(in.startTime, 1000);
  EXPECT_EQ(in.randomNumber, 7);
  EXPECT_EQ(in.outlets.FixedI[0], 3);
  EXPECT_EQ(in.outlets.FixedJ[0], 4);
  EXPECT_TRUE(ConsoleHas("  -- Command file input = @" + cmds)) << console;
  // The restart prompt is not repeated for the command file's first line.
  EXPECT_EQ(testkit::Occurrences(console, " Initial RST file ?"), 1);

  // The editor goes on reading the command file.
  SET_PARAMETERS();
  // The editor keeps reading from the same command file and takes 0.5 as the time step.
  EXPECT_EQ(ModelParameters().r(pn::TimeStep), 0.5);
  CloseCommandFile();
  EXPECT_FALSE(CommandFileInUse());
}

TEST_F(CommandInputTest, FailuresEndTheProgram) {
  // A command file that names itself, used to check that a loop in the input is caught.
  const std::string self = dir.write("self", "");
  testkit::WriteFile(self, "@" + self + "\n");
  struct Case {
    std::string answers;
    int status;
    std::string line;
  };
  const Case cases[] = {
      {"\n\n", 1, "  --- ERROR --- Premature END TO the Command File in LANDRIX_MAIN"},
      {"\n\n10001\n1\n", 1, "  --- ERROR ---  -- Too many times for .RST2 output 10001 > 10000"},
      {"\n\n1\n10\nrun\n", 1, "  --- ERROR --- Premature END TO the Command File in LANDRIX_MAIN"},
      {"\n\n0\n\n2\n3\n", 1, "  --- ERROR --- Premature END TO the Command File in LANDRIX_MAIN"},
      {Path("none.rst2") + "\n\n", 1, "  --- ERROR ---  One of the required input files does not exist"},
      {"\n" + Path("none.bnd") + "\n", 1, "  --- WARNING ---  Requested BND file does not exist"},
      {"@" + Path("nocmds") + "\n", 1, "  --- ERROR --- Requested Command File does not exist@" + Path("nocmds")},
      {"@" + self + "\n", 1, "  --- ERROR --- Command File input loops back to @" + self},
      // An answer holding more than it reads: what follows would be dropped unread.
      {"\n\n1 300\n", 1,
       "  --- ERROR --- Answer to \"No of times for RESTART output\" holds more than the one value it reads: "
       "\"1 300\" (one answer a line)"},
      {"\n\n1/300\n", 1,
       "  --- ERROR --- Answer to \"No of times for RESTART output\" holds more than the one value it reads: "
       "\"1/300\" (one answer a line)"},
      {"\n\n2\n10\n20,30\n", 1,
       "  --- ERROR --- Answer to \"Input of each time from run start\" holds more than the one value it reads: "
       "\"20,30\" (one answer a line)"},
      {"\n\n1\n10\nrun\n0 5\n", 1,
       "  --- ERROR --- Answer to \"Absolute Start Time\" holds more than the one value it reads: \"0 5\" (one "
       "answer a line)"},
      {"\n\n0\n7\t8\n", 1,
       "  --- ERROR --- Answer to \"INPUT the random number\" holds more than the one value it reads: \"7\\t8\" "
       "(one answer a line)"},
      {"\n\n0\n\n1 2\n", 1,
       "  --- ERROR --- Answer to \"INPUT no of outlet nodes\" holds more than the one value it reads: \"1 2\" (one "
       "answer a line)"},
      {"\n\n0\n\n1\n3 4 5\n", 1,
       "  --- ERROR --- Answer to \"INPUT the position of the outlet node\" holds more than the 2 values it reads: "
       "\"3 4 5\" (one answer a line)"},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh run state, so one ended read does not affect the next.
    ResetRunState();
    ExpectEnd(c.answers, c.status, c.line);
  }
}

TEST_F(CommandInputTest, FourHashesListTheLimitsAndEndNormally) {
  // "####" as the first answer prints the implementation limits and the module versions, then ends
  // with status 0.
  ExpectEnd("####\n", 0, "  Implementation Limits for LANDRIX V8.33");
  EXPECT_TRUE(ConsoleHasRun({
      "  Implementation Limits for LANDRIX V8.33",
      "  ---------------------------------------------------",
      "    Maxiumum number of Fixed Elevation nodes =15000",
      "    Maxiumum number of output files/run =10000",
  }));
  EXPECT_TRUE(ConsoleHas(" Area Analysis          V8.19"));
  EXPECT_TRUE(ConsoleHas(" User: Other Models     V8.17"));
  EXPECT_EQ(ConsoleLines().back(), " CALCULATIONS DONE ... RETURN to exit");
}

}  // namespace
}  // namespace landrix::testing
