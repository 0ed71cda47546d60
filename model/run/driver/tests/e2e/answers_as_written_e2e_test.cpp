// Answers and setup lines carried out as written or not at all, in both builds: a fixed step
// that makes no sub-step and an answer line holding more than it reads (or more characters than
// its field) end the run before any output, as does a setup line that cannot be carried out;
// output times a run never meets are said; tabs in the setup file are blanks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bounded_run.h"
#include "scratch_dir.h"
#include "typed_run.h"

namespace {

using landrix_e2e::Edits;
using landrix_e2e::RunBounded;
using landrix_e2e::RunResult;
using landrix_e2e::ScratchAnswers;

// Every file the run wrote besides its error log: none, for a refused run.
std::vector<std::string> Written(const testkit::ScratchDir& dir, const std::vector<std::string>& before) {
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name == "LandrixErrors.txt" || name == "answers.txt" || name == "console.txt") continue;
    if (std::find(before.begin(), before.end(), name) == before.end()) written.push_back(name);
  }
  return written;
}

// An 8 by 6 run from scratch with outputs at 0 and 3 (RunTime 3), and more edits.
std::string Scratch(const Edits& more, const std::vector<int>& times = {0, 3}) {
  Edits edits = {{1, "3"}, {3, "8"}, {4, "6"}, {43, "0.5"}};
  edits.insert(edits.end(), more.begin(), more.end());
  return ScratchAnswers(times, "m", edits);
}

// A restart file of the 8 by 6 run with its TimeStep (third value of record 10) set to `step`.
std::string RestartWithStep(const char* program, const std::string& step) {
  testkit::ScratchDir base;
  base.write("landrix.setup", "NO_THREADS 1\n");
  const RunResult r = RunBounded(base, Scratch({}, {3}), 120, program);
  EXPECT_EQ(r.status, 0) << r.console;
  std::vector<std::string> lines = testkit::ReadLines(base.file("m-0000003.rst2"));
  std::istringstream in(lines.at(9));
  std::string record;
  int k = 0;
  for (std::string v; in >> v; ++k) record += " " + (k == 2 ? step : v);
  lines.at(9) = record;
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// Where the outlet count's blank line (line 9) starts in Scratch({}), after the random
// number's blank line.
std::size_t OutletCountAt() { return Scratch({}).find("\n\n\n") + 2; }

// Scratch({}) with one outlet at `position` (a line) in place of the default.
std::string OutletAnswers(const std::string& position) {
  const std::string all = Scratch({});
  return all.substr(0, OutletCountAt()) + "1\n" + position + "\n" + all.substr(OutletCountAt() + 1);
}

TEST(AnswersAsWritten, RefusedBeforeAnyOutput) {
  const std::string refusedStep =
      " makes no sub-step: a fixed TimeStep takes whole sub-steps of a year, so it is at most 1 (one sub-step a "
      "year; a value up to 2 rounds to 1). Give a TimeStep of 1 or less, or 0 or below for the adaptive step";
  const std::string oneLine = " (one answer a line)";
  // Cut at its field, the name would name another file, the number another parameter.
  const std::string longName = std::string(80, 'r') + ".rst2";
  const std::string farValue = std::string(44, ' ') + "300";
  for (const char* program : landrix_e2e::BothPrograms()) {
    SCOPED_TRACE(program);
    const std::string restart = RestartWithStep(program, "0.10000000E+02");
    struct Case {
      std::string what, answers, message;
      bool restart = false;
    };
    const Case cases[] = {
        {"TimeStep 10", Scratch({{43, "10"}}), "TimeStep = 10.0" + refusedStep},
        {"TimeStep 2.5", Scratch({{43, "2.5"}}), "TimeStep = 2.5" + refusedStep},
        {"TimeStep 10 in a second pass of the editor", "\n\n1\n3\nm\n0\n\n\n1\n3\n0\n0\n43\n10\n0\n1\n",
         "TimeStep = 10.0" + refusedStep},
        {"TimeStep 10 of a restart file continued", "r.rst2\n\n1\n3\nm\n0\n0\n1\n", "TimeStep = 10.0" + refusedStep,
         true},
        {"a parameter number with its value", "\n\n1\n3\nm\n0\n\n\n1 300\n43 0.25\n0\n1\n",
         "Answer to \"New PARAMETER #\" holds more than the one value it reads: \"1 300\"" + oneLine},
        {"a value with the next number", "\n\n1\n3\nm\n0\n\n\n1\n43 0.25\n0\n1\n",
         "Answer to \"RunTime New =?\" holds more than the one value it reads: \"43 0.25\"" + oneLine},
        {"the start answer", Scratch({}).substr(0, Scratch({}).size() - 2) + "1 0\n",
         "Answer to \"? 0=New Parameters, 1=Start\" holds more than the one value it reads: \"1 0\"" + oneLine},
        {"an output time", "\n\n2\n0 3\n",
         "Answer to \"Input of each time from run start\" holds more than the one value it reads: \"0 3\"" + oneLine},
        {"a restart name past its 80 characters", longName + "\n\n1\n3\nm\n0\n1\n",
         "Answer longer than the 80 characters it reads: \"" + longName + "\""},
        {"a parameter number past its 40 characters", "\n\n1\n3\nm\n0\n\n\n1" + farValue + "\n0\n1\n",
         "Answer longer than the 40 characters it reads: \"1" + farValue + "\""},
        // Column 9 of the 8 by 6 grid is its ghost column, outside the window as column 1 is.
        {"an outlet past the last column", OutletAnswers("9 3"), "Outlet node outside the grid at (9,3)"},
        {"an outlet past the last row", OutletAnswers("-3 -7"), "Outlet node outside the grid at (-3,-7)"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      testkit::ScratchDir dir;
      std::vector<std::string> before = {"landrix.setup"};
      dir.write("landrix.setup", "NO_THREADS 1\n");
      if (c.restart) {
        dir.write("r.rst2", restart);
        before.push_back("r.rst2");
      }
      const RunResult r = RunBounded(dir, c.answers, 120, program);
      EXPECT_EQ(r.status, 1) << r.console;
      EXPECT_TRUE(r.Has("  --- ERROR --- " + c.message)) << r.console;
      EXPECT_NE(testkit::ReadFile(dir.file("LandrixErrors.txt")).find(c.message), std::string::npos);
      EXPECT_EQ(Written(dir, before), std::vector<std::string>{});
    }
  }
}

// An answer that cannot be taken, followed by one that can, for each kind of answer. From a
// file the line after it was written for the next question: the run ends at it, before any
// output, naming the line and the question. Typed at a terminal it is asked again, and the run
// goes on with the line that follows.
struct RefusedAnswer {
  const char* kind;
  std::string before, refused, valid, after;   // the answers around the refused line
  int line;                                    // of the refused line
  std::string question, why;
  std::string Answers() const { return before + refused + "\n" + valid + "\n" + after; }
};

// A line as the model's messages show it: a tab as \t.
std::string WithTabsShown(const std::string& line) {
  std::string shown;
  for (const char ch : line) shown += ch == '\t' ? std::string("\\t") : std::string(1, ch);
  return shown;
}

std::vector<RefusedAnswer> RefusedAnswers() {
  // Scratch({...}) without its closing "0\n1\n": the edits go on from here; RunTime is 3.
  const std::string edits = [] {
    const std::string all = Scratch({});
    return all.substr(0, all.size() - 4);
  }();
  const std::string start = "0\n1\n";
  const std::string name = "Enter Generic FileName (no extension) for RST2 output files";
  // One outlet: its position is line 10, then the edits.
  const std::string outletHead = edits.substr(0, OutletCountAt()) + "1\n";
  const std::string afterOutlet = edits.substr(OutletCountAt() + 1) + start;
  const std::string outlet = "INPUT the position of the outlet node";
  const auto firstRow = [](const std::string& node) {
    return "Outlet node in the first row or column at " + node +
           ", outside the window the model computes: it would hold no node";
  };
  return {
      {"number", edits + "39\n", "nan", "0.01", start, 19, "b1 New =?", "b1 must be a finite number"},
      {"real for a whole number", edits + "1\n", "3.0", "3", start, 19, "RunTime New =?", "Not a whole number"},
      {"parameter number", edits, "99", "1", "3\n" + start, 18, "New PARAMETER #",
       "No parameter number 99: give 1 to 70, -1 to -10, 0 or a blank line to end, 73 to stop"},
      {"file name", edits + "-7\n", "lay\ters", "", start, 19, "Modify Model FileName #7 Layers",
       "File name holding a control character: lay\\ters"},
      {"output name", "\n\n2\n0\n3\n", std::string(66, 'm'), "m", edits.substr(10) + start, 6, name,
       "Output name too long: 66 characters, at most 65 so that its output names (name-0000000.layers) fit 80"},
      {"start answer", edits + "0\n", "2", "1", "", 19, "? 0=New Parameters, 1=Start",
       "Give 0 for new parameters, 1 or a blank line to start"},
      {"outlet in the first column", outletHead, "1 5", "2 2", afterOutlet, 10, outlet, firstRow("(1,5)")},
      {"outlet in the first row", outletHead, "5 1", "2 2", afterOutlet, 10, outlet, firstRow("(5,1)")},
      {"outlet in the first row and column", outletHead, "-1 1", "2 2", afterOutlet, 10, outlet, firstRow("(-1,1)")},
  };
}

TEST(AnswersAsWritten, AnAnswerFromAFileThatCannotBeTakenEndsTheRunBeforeAnyOutput) {
  std::vector<RefusedAnswer> cases = RefusedAnswers();
  // A blank line between the edits ends them: the start answer is then the next number (with
  // more lines after it the blank line itself is refused).
  cases.push_back({"start answer after a blank line in the edits", "\n\n2\n0\n3\nm\n0\n\n\n1\n3\n\n", "43", "1", "",
                   13, "? 0=New Parameters, 1=Start", "Give 0 for new parameters, 1 or a blank line to start"});
  // A start answer that gives no value would be read as 0.
  RefusedAnswer noValue = cases[5];
  noValue.kind = "start answer without a value";
  noValue.refused = ",";
  cases.push_back(noValue);
  // The outlet's position forgotten: the edit "1" "3" (RunTime 3) would be read as outlet (1,3).
  RefusedAnswer forgotten = cases[6];
  forgotten.kind = "outlet position forgotten";
  forgotten.before += "1\n";
  forgotten.refused = "3";
  forgotten.valid = "3";
  forgotten.after = "8\n0\n1\n";
  forgotten.line = 11;
  forgotten.why = "Outlet node in the first row or column at (1,3), outside the window the model computes: it would "
                  "hold no node";
  cases.push_back(forgotten);
  for (const char* program : landrix_e2e::BothPrograms()) {
    for (const RefusedAnswer& c : cases) {
      // On standard input, and in an "@" command file.
      for (const bool commandFile : {false, true}) {
        SCOPED_TRACE(std::string(program) + ", " + c.kind + (commandFile ? ", command file" : ""));
        testkit::ScratchDir dir;
        dir.write("landrix.setup", "NO_THREADS 1\n");
        if (commandFile) dir.write("cmds", c.Answers());
        const RunResult r = RunBounded(dir, commandFile ? "@cmds\n" : c.Answers(), 120, program);
        EXPECT_EQ(r.status, 1) << r.console;
        const std::string message = "Line " + std::to_string(c.line) + " of " + (commandFile ? "cmds" : "standard input") +
                                    ", \"" + WithTabsShown(c.refused) + "\", cannot be carried out as the answer to \"" +
                                    c.question + "\": " + c.why;
        EXPECT_TRUE(r.Has("  --- ERROR --- " + message)) << r.console;
        EXPECT_NE(testkit::ReadFile(dir.file("LandrixErrors.txt")).find(message), std::string::npos);
        std::vector<std::string> before = {"landrix.setup"};
        if (commandFile) before.push_back("cmds");
        EXPECT_EQ(Written(dir, before), std::vector<std::string>{});
      }
    }
  }
}

TEST(AnswersAsWritten, AnAnswerTypedAtATerminalThatCannotBeTakenIsAskedAgain) {
  for (const char* program : landrix_e2e::BothPrograms()) {
    for (const RefusedAnswer& c : RefusedAnswers()) {
      SCOPED_TRACE(std::string(program) + ", " + c.kind);
      testkit::ScratchDir dir;
      dir.write("landrix.setup", "NO_THREADS 1\n");
      landrix_e2e::TypedRun run(program, dir);
      if (!run.started()) GTEST_SKIP() << "no pseudo-terminal here";
      ASSERT_TRUE(run.Type(c.before + c.refused + "\n"));
      ASSERT_TRUE(run.Await("  --- WARNING ---  " + c.why + " .. Try again")) << run.Shown();
      ASSERT_TRUE(run.Type(c.valid + "\n" + c.after));
      ASSERT_TRUE(run.Await("RETURN to exit")) << run.Shown();
      ASSERT_TRUE(run.Type("\n"));
      EXPECT_EQ(run.Status(), 0) << run.Shown();
      EXPECT_TRUE(std::filesystem::exists(dir.file("m-0000003.rst2"))) << run.Shown();
    }
  }
  // An "@" command file at a terminal is a file: its refused line ends the run.
  testkit::ScratchDir dir;
  dir.write("landrix.setup", "NO_THREADS 1\n");
  const RefusedAnswer c = RefusedAnswers()[1];
  dir.write("cmds", c.Answers());
  landrix_e2e::TypedRun run(LANDRIX_PROGRAM, dir);
  if (!run.started()) GTEST_SKIP() << "no pseudo-terminal here";
  ASSERT_TRUE(run.Type("@cmds\n"));
  ASSERT_TRUE(run.Await("RETURN to exit")) << run.Shown();
  ASSERT_TRUE(run.Type("\n"));
  EXPECT_EQ(run.Status(), 1) << run.Shown();
  EXPECT_NE(run.Shown().find("  --- ERROR --- Line 19 of cmds, \"3.0\", cannot be carried out as the answer to "
                             "\"RunTime New =?\": Not a whole number"),
            std::string::npos)
      << run.Shown();
  EXPECT_EQ(Written(dir, {"landrix.setup", "cmds"}), std::vector<std::string>{});
}

// Regular output times that the run never meets are said as listed ones are; met once, the
// later ones are the option's own reach.
TEST(AnswersAsWritten, RegularTimesNeverMetAreSaid) {
  for (const char* program : landrix_e2e::BothPrograms()) {
    SCOPED_TRACE(program);
    testkit::ScratchDir dir;
    dir.write("landrix.setup", "NO_THREADS 1\n");
    const RunResult never = RunBounded(dir, Scratch({}, {-100}), 120, program);
    EXPECT_EQ(never.status, 0) << never.console;
    EXPECT_TRUE(never.Has("  --- WARNING --- Output times 100 and every 100 after it not reached: RunTime = 3"))
        << never.console;
    const RunResult met = RunBounded(dir, Scratch({}, {-2}), 120, program);
    EXPECT_EQ(met.status, 0) << met.console;
    EXPECT_EQ(met.console.find("not reached"), std::string::npos) << met.console;
    EXPECT_TRUE(std::filesystem::exists(dir.file("m-0000002.rst2")));
  }
}

// Tabs separate the setup file's words as blanks do.
TEST(AnswersAsWritten, SetupWordsSeparatedByTabs) {
  for (const char* program : landrix_e2e::BothPrograms()) {
    SCOPED_TRACE(program);
    testkit::ScratchDir dir;
    dir.write("landrix.setup", "NO_THREADS\t1\nOUTPUT\tZCHANGE\nRST_OVERWRITE\tON\n");
    dir.write("m-0000003.rst2", "an earlier output\n");
    const RunResult r = RunBounded(dir, Scratch({}), 120, program);
    EXPECT_EQ(r.status, 0) << r.console;
    EXPECT_NE(r.console.find("                   CPU Timing Summary Output"), std::string::npos) << r.console;
    EXPECT_TRUE(std::filesystem::exists(dir.file("m-0000003.rsu")));
    EXPECT_NE(testkit::ReadFile(dir.file("m-0000003.rst2")), "an earlier output\n");   // replaced
  }
}

// A setup line the model cannot carry out as written ends the run before it writes anything,
// the echo file of an earlier line too, with one error naming the file, the line and the word.
TEST(AnswersAsWritten, SetupLinesRefusedBeforeAnyOutput) {
  const std::string input1 = "Incomprehensible input 1 in landrix.setup file: Line 2 of landrix.setup, ";
  const struct {
    const char* line;
    std::string message;
  } cases[] = {
      {"XYZ_FILE ! a grid.xyz at each output",
       input1 + "\"XYZ_FILE ! a grid.xyz at each output\", cannot be carried out: cannot take \"!\": XYZ_FILE reads "
                "no word after it"},
      {"NO_THREADS 1 ! one thread",
       input1 + "\"NO_THREADS 1 ! one thread\", cannot be carried out: cannot take \"!\": NO_THREADS reads one word "
                "after it"},
      {"OUTPUT", input1 + "\"OUTPUT\", cannot be carried out: no output quantity after OUTPUT"},
      {"GRID_XYZ", input1 + "\"GRID_XYZ\", cannot be carried out: cannot take \"GRID_XYZ\": no such keyword"},
      {"OUTPUT ZCHANGE ! the elevation change",
       "Incomprehensible input 2 in landrix.setup file: Line 2 of landrix.setup, \"OUTPUT ZCHANGE ! the elevation "
       "change\", cannot be carried out: cannot take \"!\": no such output option"},
  };
  for (const char* program : landrix_e2e::BothPrograms()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(program) + ": " + c.line);
      testkit::ScratchDir dir;
      dir.write("landrix.setup", std::string("ECHO run.echo\n") + c.line + "\n");
      const RunResult r = RunBounded(dir, Scratch({}), 120, program);
      EXPECT_EQ(r.status, 1) << r.console;
      EXPECT_TRUE(r.Has("  --- ERROR --- " + c.message)) << r.console;
      EXPECT_EQ(testkit::Occurrences(r.console, "--- ERROR ---"), 1) << r.console;
      EXPECT_EQ(Written(dir, {"landrix.setup"}), std::vector<std::string>{});
    }
  }
}

}  // namespace
