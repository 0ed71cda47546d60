/*
 * Tests how support::Message, MessageLines, StopRun, CloseLogs, EndNote, EndLead and RunProgram
 * route text to the captured console, the echo file and the error log. Logs are switched on
 * through ErrorFileControl and EchoFileControl before any message is sent. Files are read back
 * only after CloseLogs or the end of a run. ExitStatus runs a lambda that ends the run and returns
 * the status it ended with. The fixture pins the wall clock, so each file header equals
 * kErrorHeader or kEchoHeader.
 */
#include <array>
#include <string>
#include <vector>

#include "logs.h"
#include "messages.h"
#include "support_fixture.h"

namespace support_test {
namespace {

using support::Message;

// Both helpers pass code 0 with a path in the test folder and return that path, so a test can read
// the file back or check whether it exists.
class MessagesTest : public SupportTest {
 protected:
  // An enabled error log in the test folder (not yet created).
  std::string EnableErrorLog() {
    const std::string name = Path("LandrixErrors.txt");
    // The error log file is not created yet; the tests show it appears with the first level 2 or
    // level 4 message.
    support::ErrorFileControl(0, name);
    return name;
  }
  std::string OpenEcho() {
    const std::string name = Path("echo.txt");
    support::EchoFileControl(0, name);
    return name;
  }
};

// Traced levels: 0 gives the text after one blank with trailing blanks cut ("plain   " becomes "
// plain"), 2 adds the ERROR prefix, and 4 adds the WARNING prefix. Levels 5 and -1 print nothing
// anywhere.
TEST_F(MessagesTest, EachLevelGoesToItsDestinationsWithItsPrefix) {
  const std::string errors = EnableErrorLog();
  const std::string echo = OpenEcho();
  Message(0, "plain   ");
  Message(2, "bad thing");
  Message(4, "odd thing");
  Message(5, "never");
  Message(-1, "never");
  // Closing the logs is what adds the echo's notice naming the error log, so the files are
  // compared only after this call.
  support::CloseLogs();

  EXPECT_EQ(console, " plain\n  --- ERROR --- bad thing\n  --- WARNING --- odd thing\n");
  EXPECT_EQ(ReadFile(echo), std::string(kEchoHeader) + " plain\n  --- ERROR --- bad thing\n  --- WARNING --- odd thing\n" +
                                " -- ERRORS occurred during the LANDRIX run\n" + "    Check " + errors +
                                " for more information\n\n");
  // Level 0 never reaches the error log, even while it is open.
  EXPECT_EQ(ReadFile(errors), std::string(kErrorHeader) + "  --- ERROR --- bad thing\n  --- WARNING --- odd thing\n");
}

// Even when the text trims to nothing, the leading blank for level 0 and the prefix for level 2
// are still printed.
TEST_F(MessagesTest, BlankTextsKeepTheLeadingBlankAndPrefix) {
  Message(0, "");
  Message(2, "   ");
  EXPECT_EQ(console, " \n  --- ERROR --- \n");
}

TEST_F(MessagesTest, ErrorLogIsCreatedByTheFirstErrorOnlyThenAppended) {
  const std::string errors = EnableErrorLog();
  Message(0, "progress");
  EXPECT_FALSE(fs::exists(errors)) << "level 0 must not create the log";
  Message(2, "first");
  EXPECT_TRUE(fs::exists(errors));
  // The clock is changed after the log already exists, and the expected header still carries the
  // first time, so the header is written once, when the log is created.
  support::SetWallClock([] { return support::LocalTime{2030, 12, 31, 23, 59, 59, 999}; });
  Message(2, "second");
  support::CloseLogs();
  EXPECT_EQ(ReadFile(errors), std::string(kErrorHeader) + "  --- ERROR --- first\n  --- ERROR --- second\n");
}

// The end note follows only a message that ends the run, and lives as long as its holder.
TEST_F(MessagesTest, EndNoteFollowsTheMessageThatEndsTheRun) {
  const std::string errors = EnableErrorLog();
  {
    // The note is added as its own ERROR line, but only after the level 1 message that ends the
    // run, not after the level 2 one.
    const support::EndNote note("while reading slot 2");
    Message(2, "goes on");
    EXPECT_EQ(ExitStatus([] { Message(1, "cut short"); }), 1);
  }
  EXPECT_EQ(ReadFile(errors), std::string(kErrorHeader) +
                                  "  --- ERROR --- goes on\n  --- ERROR --- cut short\n  --- ERROR --- while reading slot 2\n");
  // The note's holder has gone out of scope, so ending through MessageLines adds no note.
  EXPECT_EQ(ExitStatus([] { support::MessageLines(1, std::vector<std::string>{"no note now"}); }), 1);
  EXPECT_EQ(console.find("no note now\n  --- ERROR --- while"), std::string::npos) << console;
}

// The end lead begins the one message that ends the run, and lives as long as its holder.
TEST_F(MessagesTest, EndLeadBeginsTheMessageThatEndsTheRun) {
  const std::string errors = EnableErrorLog();
  {
    // The lead is put in front of the ending message's text only; the level 4 warning sent while
    // it lives keeps its plain text.
    const support::EndLead lead("Line 5 of l.lay: ");
    Message(4, "goes on");
    EXPECT_EQ(ExitStatus([] { Message(1, "cut short"); }), 1);
  }
  EXPECT_EQ(ReadFile(errors), std::string(kErrorHeader) +
                                  "  --- WARNING --- goes on\n  --- ERROR --- Line 5 of l.lay: cut short\n");
  // With its holder gone, the ending message carries no lead.
  EXPECT_EQ(ExitStatus([] { Message(1, "no lead now"); }), 1);
  EXPECT_NE(console.find("\n  --- ERROR --- no lead now\n"), std::string::npos) << console;
}

TEST_F(MessagesTest, WarningsAloneCreateTheLogToo) {
  const std::string errors = EnableErrorLog();
  Message(0, "progress");
  EXPECT_FALSE(fs::exists(errors));
  Message(4, "careful");
  support::CloseLogs();
  EXPECT_EQ(ReadFile(errors), std::string(kErrorHeader) + "  --- WARNING --- careful\n");
}

// Code 2 with an empty name turns logging off after it was enabled. The log is never created, and
// neither the console nor the echo gets the "ERRORS occurred" notice. StopRun still ends with
// status 0.
TEST_F(MessagesTest, LoggingSwitchedOffKeepsConsoleAndEchoButNoLogNorNotice) {
  const std::string errors = EnableErrorLog();
  const std::string echo = OpenEcho();
  support::ErrorFileControl(2, "");
  Message(2, "hidden from log");
  EXPECT_EQ(ExitStatus([] { support::StopRun(); }), 0);
  EXPECT_FALSE(fs::exists(errors));
  EXPECT_EQ(console, "  --- ERROR --- hidden from log\n\n CALCULATIONS DONE ... RETURN to exit\n");
  EXPECT_EQ(ReadFile(echo), std::string(kEchoHeader) + "  --- ERROR --- hidden from log\n");
}

// With PROMPT off, messages no longer reach the console but still reach the echo and the log. The
// closing notice and "CALCULATIONS DONE" still appear on the console, indented " Check" there
// against "    Check" in the echo.
TEST_F(MessagesTest, ScreenSwitchOffSilencesMessagesButNotStopRun) {
  const std::string errors = EnableErrorLog();
  const std::string echo = OpenEcho();
  support::SUPPORT_SET("PROMPT", false);
  Message(0, "quiet");
  EXPECT_EQ(ExitStatus([] { Message(1, "fatal"); }), 1);
  EXPECT_EQ(console, "\n -- ERRORS occurred during the LANDRIX run\n Check " + errors +
                         " for more information\n\n CALCULATIONS DONE ... RETURN to exit\n");
  EXPECT_EQ(ReadFile(echo), std::string(kEchoHeader) + " quiet\n  --- ERROR --- fatal\n" +
                                " -- ERRORS occurred during the LANDRIX run\n    Check " + errors +
                                " for more information\n\n");
  EXPECT_EQ(ReadFile(errors), std::string(kErrorHeader) + "  --- ERROR --- fatal\n");
}

// Levels 1 and 3 both end the run with status 1. Level 1 prints with the ERROR prefix and level 3
// with the WARNING prefix.
TEST_F(MessagesTest, StopRunStatusesAndClosingTexts) {
  struct Case {
    int level;
    int status;
  };
  for (const Case c : {Case{1, 1}, Case{3, 1}}) {
    SCOPED_TRACE(c.level);
    // Each case resets all support state and then sets up capture, input and clock again, so the
    // second case starts without the first case's log or ended run.
    support::ResetSupportState();
    console.clear();
    support::CaptureConsole(&console);
    // This input line is what the end of the run waits for.
    support::SetConsoleInput("anything\n");
    support::SetWallClock([] { return support::LocalTime{2024, 3, 7, 9, 5, 4, 12}; });
    const std::string errors = EnableErrorLog();
    EXPECT_EQ(ExitStatus([&] { Message(c.level, "stop here"); }), c.status);
    const std::string prefix = c.level == 1 ? "  --- ERROR --- " : "  --- WARNING --- ";
    EXPECT_EQ(console, prefix + "stop here\n\n -- ERRORS occurred during the LANDRIX run\n Check " + errors +
                           " for more information\n\n CALCULATIONS DONE ... RETURN to exit\n");
  }
}

// With no error log named, a level 3 message still ends the run with status 1 but prints no notice
// pointing at a log.
TEST_F(MessagesTest, FatalMessageWithoutErrorLogEndsWithStatusOneAndNoNotice) {
  EXPECT_EQ(ExitStatus([] { Message(3, "no log named"); }), 1);
  EXPECT_EQ(console, "  --- WARNING --- no log named\n\n CALCULATIONS DONE ... RETURN to exit\n");
}

// Ending waits for exactly one line of input, so "second" is left for the next reader. Empty input
// is taken as that line, and StopRun(0) ends with status 0, the same as StopRun().
TEST_F(MessagesTest, NormalEndWaitsForOneLineAndEndOfInputCountsAsIt) {
  support::SetConsoleInput("first\nsecond\n");
  EXPECT_EQ(ExitStatus([] { support::StopRun(); }), 0);
  std::string rest;
  ASSERT_EQ(support::ConsoleInput().read_line(rest), rio::Status::Ok);
  EXPECT_EQ(rest, "second");

  support::SetConsoleInput("");
  console.clear();
  EXPECT_EQ(ExitStatus([] { support::StopRun(0); }), 0);
  EXPECT_EQ(console, "\n CALCULATIONS DONE ... RETURN to exit\n");
}

// CloseLogs overwrites the flag: it becomes false when nothing was logged, even though it started
// true, and true once a warning went to the enabled log.
TEST_F(MessagesTest, CloseLogsReportsWhetherErrorsWereLogged) {
  bool logged = true;
  support::CloseLogs(&logged);
  EXPECT_FALSE(logged);
  EnableErrorLog();
  Message(4, "w");
  support::CloseLogs(&logged);
  EXPECT_TRUE(logged);
}

// At level 4 each line gets its own prefix with trailing blanks cut. The second call, at level 7,
// adds nothing to any destination.
TEST_F(MessagesTest, MessageLinesGroupsByDestination) {
  const std::string errors = EnableErrorLog();
  const std::string echo = OpenEcho();
  const std::array<std::string, 2> lines = {"one  ", "two"};
  support::MessageLines(4, lines);
  support::MessageLines(7, lines);
  support::CloseLogs();
  EXPECT_EQ(console, "  --- WARNING --- one\n  --- WARNING --- two\n");
  EXPECT_EQ(ReadFile(errors), std::string(kErrorHeader) + "  --- WARNING --- one\n  --- WARNING --- two\n");
  EXPECT_NE(ReadFile(echo).find("  --- WARNING --- one\n  --- WARNING --- two\n"), std::string::npos);
}

// An empty list at level 2 still creates the log with only its header. An empty list at level 1
// still ends the run with status 1 and writes no line.
TEST_F(MessagesTest, MessageLinesWithNoLinesStillOpensTheLogAndEnds) {
  const std::string errors = EnableErrorLog();
  support::MessageLines(2, {});
  EXPECT_TRUE(fs::exists(errors));
  EXPECT_EQ(console, "");
  EXPECT_EQ(ExitStatus([] { support::MessageLines(1, {}); }), 1);
  support::CloseLogs();
  EXPECT_EQ(ReadFile(errors), kErrorHeader);
}

// RunProgram returns 0 when the body returns normally or calls StopRun, and 1 when a level 1
// message ends the run.
TEST_F(MessagesTest, RunProgramTurnsTheEndIntoAnExitStatus) {
  EXPECT_EQ(support::RunProgram([] {}), 0);
  EXPECT_EQ(support::RunProgram([] { Message(1, "x"); }), 1);
  EXPECT_EQ(support::RunProgram([] { support::StopRun(); }), 0);
}

}  // namespace
}  // namespace support_test
