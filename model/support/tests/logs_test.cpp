/*
 * Tests the echo log, the error log, the unit numbers they take and the settings read by name.
 * EchoFileControl and ErrorFileControl take an action code and a file name; Message writes to the
 * console and to whichever log is enabled; StopRun prints the closing text and ends the run, with
 * status 1 after a log that could not be opened or written. Tests that rely on the default file
 * names move into the test folder, and TearDown moves back. Files are read after CloseLogs or a
 * closing action.
 */
#include <cstdlib>
#include <functional>

#include "failing_runs.h"
#include "logs.h"
#include "support_fixture.h"

namespace support_test {
namespace {

using support::EchoFileControl;
using support::ErrorFileControl;
using support::Message;

class LogsTest : public SupportTest {
 protected:
  // Runs in the test folder, for the default file names.
  void EnterDir() {
    // The old folder is kept for TearDown; an empty path there means EnterDir was not called.
    old = fs::current_path();
    fs::current_path(dir.path());
  }
  void TearDown() override {
    if (!old.empty()) fs::current_path(old);
    SupportTest::TearDown();
  }
  fs::path old;
};

TEST_F(LogsTest, HeaderLineCarriesMillisecondsAndTheDate) {
  EXPECT_EQ(support::LogHeaderLine(" Echo File : "), "  Echo File : Time = 09:05:04.012 Date = 07-03-2024");
  support::SetWallClock([] { return support::LocalTime{1999, 12, 31, 23, 59, 9, 7}; });
  // The label follows one blank and runs straight into "Time"; 9 seconds and 7 milliseconds print
  // as 09.007.
  EXPECT_EQ(support::LogHeaderLine("X"), " XTime = 23:59:09.007 Date = 31-12-1999");
}

TEST_F(LogsTest, DefaultEchoFileAndSecondOpenAddsAHeaderKeepingTheName) {
  EnterDir();
  // A blank name opens echo.txt in the current folder.
  EchoFileControl(0, " ");
  Message(0, "one");
  EchoFileControl(0, "other.txt");
  Message(0, "two");
  EchoFileControl(1, " ");
  EXPECT_FALSE(fs::exists(dir.path() / "other.txt"));
  EXPECT_EQ(ReadFile(Path("echo.txt")),
            std::string(kEchoHeader) + " one\n" + kEchoHeader + " two\n");
}

TEST_F(LogsTest, EchoSuspendResumeAndClose) {
  const std::string echo = Path("run.echo");
  EchoFileControl(0, echo);
  // Action 2 suspends and 3 resumes the file; level-0 messages reach the console in every state.
  EchoFileControl(2, "");
  Message(0, "suspended");
  EchoFileControl(3, "");
  Message(0, "resumed");
  EchoFileControl(9, "");
  EchoFileControl(1, "");
  Message(0, "closed");
  EchoFileControl(1, "");   // closing again does nothing
  EXPECT_EQ(ReadFile(echo), std::string(kEchoHeader) + " resumed\n");
  EXPECT_EQ(console, " suspended\n resumed\n closed\n");
}

TEST_F(LogsTest, NamingTheErrorLogRemovesAnOldOneAtOnce) {
  const std::string errors = Path("LandrixErrors.txt");
  { std::ofstream(errors) << "old run\n"; }
  // The file is created again only when the first message is written.
  ErrorFileControl(0, errors);
  EXPECT_FALSE(fs::exists(errors));
  Message(2, "new");
  EXPECT_TRUE(fs::exists(errors));
}

TEST_F(LogsTest, BlankNameKeepsTheEarlierNameDeletesNothingAndEnables) {
  EnterDir();
  { std::ofstream("errors.txt") << "keep me\n"; }
  const std::string named = Path("named.txt");
  ErrorFileControl(0, named);
  ErrorFileControl(1, "");
  { std::ofstream(named) << "keep me too\n"; }
  ErrorFileControl(0, "   ");
  EXPECT_EQ(ReadFile("errors.txt"), "keep me\n");
  EXPECT_EQ(ReadFile(named), "keep me too\n");
  Message(4, "w");
  support::CloseLogs();
  // The first write replaces the kept text, so only the header and the warning remain.
  EXPECT_EQ(ReadFile(named), std::string(kErrorHeader) + "  --- WARNING --- w\n");
}

TEST_F(LogsTest, ErrorLogNotEnabledStaysUncreated) {
  EnterDir();
  // Without ErrorFileControl the error log is never opened, even for an error.
  Message(2, "no log");
  EXPECT_FALSE(fs::exists(dir.path() / "errors.txt"));
}

TEST_F(LogsTest, ClosingTheErrorLogForgetsThatErrorsWereLogged) {
  const std::string errors = Path("e.txt");
  ErrorFileControl(0, errors);
  Message(2, "one");
  ErrorFileControl(1, "");
  Message(2, "after close");
  EXPECT_EQ(ExitStatus([] { support::StopRun(); }), 0);
  // The closing text is a blank line and the RETURN prompt.
  EXPECT_EQ(console, "  --- ERROR --- one\n  --- ERROR --- after close\n\n CALCULATIONS DONE ... RETURN to exit\n");
  EXPECT_EQ(ReadFile(errors), std::string(kErrorHeader) + "  --- ERROR --- one\n");
}

// A log the disk cannot hold is reported, and the run that wrote it ends with status 1.
TEST_F(LogsTest, AnEchoLogThatCannotBeWrittenWholeEndsTheRunNonZero) {
  const std::string echo = Path("echo.txt");
  int status = -1;
  {
    // The limit object lives only in this block, so StopRun runs while it holds.
    testkit::FileSizeLimit full(4096);
    EchoFileControl(0, echo);
    for (int k = 0; k < 500; ++k) Message(0, "a line of the echo log, one of many that fill the disk");
    status = ExitStatus([] { support::StopRun(); });
  }
  EXPECT_EQ(status, 1);
  EXPECT_NE(console.find(" -- Error writing the log file " + echo), std::string::npos) << console;
}

// A log that cannot be opened (a folder holds its name) is named on the console; the run
// goes on and ends with the usual texts, but with status 1. The folder stays as it was.
TEST_F(LogsTest, ALogThatCannotBeOpenedEndsTheRunNonZero) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> open;
    bool errorLog;
  };
  const Case cases[] = {
      {"LandrixErrors.txt", [](const std::string& path) { ErrorFileControl(0, path); }, true},
      {"echo.txt", [](const std::string& path) { EchoFileControl(0, path); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting all support state also restores the console, so the capture is attached again for
    // each case.
    support::ResetSupportState();
    support::CaptureConsole(&console);
    console.clear();
    const std::string path = Path(c.name);
    // A folder with the log's name makes the open fail; the file inside shows the folder is left
    // alone.
    fs::create_directory(path);
    testkit::WriteFile(path + "/inside.txt", "kept\n");
    c.open(path);
    Message(2, "an error");
    EXPECT_EQ(ExitStatus([] { support::StopRun(); }), 1);
    EXPECT_NE(console.find(" -- Unable TO OPEN the log file " + path + "\n"), std::string::npos) << console;
    // Only the error log adds a Check line naming its file.
    EXPECT_EQ(console.find("Check " + path) != std::string::npos, c.errorLog) << console;
    EXPECT_NE(console.find("CALCULATIONS DONE ... RETURN to exit"), std::string::npos) << console;
    EXPECT_EQ(ReadFile(path + "/inside.txt"), "kept\n");
  }
}

TEST_F(LogsTest, InitMessagesActsOnItsFirstCallOnly) {
  const std::string first = Path("first.txt");
  const std::string second = Path("second.txt");
  // first.txt becomes the error log; the second call's echo log and error log are never made.
  support::InitMessages(1, " ", 0, first);
  support::InitMessages(0, Path("echo.txt"), 0, second);
  Message(2, "x");
  support::CloseLogs();
  EXPECT_TRUE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
  EXPECT_FALSE(fs::exists(dir.path() / "echo.txt"));
}

TEST_F(LogsTest, FreeUnitCountsDownFromNinetyNine) {
  // Units are handed out from 99 downward; FreeUnit names the next one without claiming it, and
  // ClaimUnit records the writer.
  EXPECT_EQ(support::FreeUnit(), 99);
  rio::RecordAppender w;
  EXPECT_EQ(support::ClaimUnit(&w), 99);
  EXPECT_EQ(support::FreeUnit(), 98);
  EXPECT_EQ(support::UnitFile(99), &w);
  // A null writer still claims the unit.
  EXPECT_EQ(support::ClaimUnit(nullptr), 98);
  // Releasing 99 makes it the next free unit again and clears its writer.
  support::ReleaseUnit(99);
  EXPECT_EQ(support::FreeUnit(), 99);
  EXPECT_EQ(support::UnitFile(99), nullptr);
  for (int k = 0; k < 98; ++k) support::ClaimUnit(nullptr);
  // With units 1 to 99 all claimed FreeUnit gives 0, and ClaimUnit returns 0 as well.
  EXPECT_EQ(support::FreeUnit(), 0);
  EXPECT_EQ(support::ClaimUnit(&w), 0);
}

TEST_F(LogsTest, SupportSettingsByName) {
  const std::string echo = Path("echo.txt");
  EchoFileControl(0, echo);
  int v = 0;
  support::SUPPORT_GET("echofileunit", v);
  // The echo log took unit 99; the error log has unit 0 until its first message opens it, then 98.
  EXPECT_EQ(v, 99);
  support::SUPPORT_GET("ErrorFileUnit", v);
  EXPECT_EQ(v, 0);
  ErrorFileControl(0, Path("e.txt"));
  Message(4, "w");
  support::SUPPORT_GET("ERRORFILEUNIT", v);
  EXPECT_EQ(v, 98);

  // Status names are set and read back in any letter case.
  support::SUPPORT_SET("echofilestatus", 5);
  support::SUPPORT_SET("ErrorFileStatus", 6);
  support::SUPPORT_GET("ECHOFILESTATUS", v);
  EXPECT_EQ(v, 5);
  support::SUPPORT_GET("errorfilestatus", v);
  EXPECT_EQ(v, 6);
  // Names are cut to 20 characters before they are compared.
  support::SUPPORT_GET("echofilestatus      trailing", v);
  EXPECT_EQ(v, 5);
}

TEST_F(LogsTest, SupportSettingsRejectNamesOfTheOtherForm) {
  struct Case {
    std::function<void()> call;
    std::string text;
  };
  int v = 0;
  const Case cases[] = {
      {[&] { support::SUPPORT_GET("PROMPT", v); }, "Unknown Variable in call to SUPPORT_GET = PROMPT"},
      {[] { support::SUPPORT_SET("echofileunit", 3); }, "Unknown Variable in call to SUPPORT_SET = echofileunit"},
      {[] { support::SUPPORT_SET("ECHOFILESTATUS", true); }, "Unknown Variable in call to SUPPORT_SET = ECHOFILESTATUS"},
      {[] { support::SUPPORT_SET("nothing  ", 1); }, "Unknown Variable in call to SUPPORT_SET = nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    console.clear();
    EXPECT_EQ(ExitStatus(c.call), 1);
    // The error text shows the name with its trailing blanks cut.
    EXPECT_EQ(console.substr(0, console.find('\n')), "  --- ERROR --- " + c.text);
  }
}

}  // namespace
}  // namespace support_test
