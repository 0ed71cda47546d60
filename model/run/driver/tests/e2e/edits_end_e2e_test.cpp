// Where the parameter edits end, in both builds. From a file a blank line that ends the edits
// may be followed by the start answer and one closing answer only: more lines mean it stands
// where an edit was meant, and the run would start on values the answers go on to change, so
// it ends before it writes, naming the blank line and what the lines after it would be read
// as: a start answer 1 and a closing number read as the RunTime edit meant, a start answer 0
// as a second round of edits. Past a start answer that starts the run only one closing answer
// may follow. Every ending that is carried out as written runs: by 0, a blank line or the end
// of the answers, then the start answer and a closing answer. A pipe is looked into only as
// far as its writer has written: a writer that waits for the program is never waited on.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bounded_run.h"
#include "child_process.h"
#include "one_error_run.h"
#include "scratch_dir.h"
#include "wait_until.h"

namespace {

using landrix_e2e::RunBounded;
using landrix_e2e::RunResult;

// The answers of an 8 by 6 run from scratch up to its edits (outputs at 0 and 3, name m, the
// random number and the outlet count blank: lines 1 to 9), and its edits (lines 10 to 17).
const std::string kHead = "\n\n2\n0\n3\nm\n0\n\n\n";
const std::string kEdits = "1\n3\n3\n8\n4\n6\n43\n0.5\n";
// The same run on a boundary file of its size: no outlet question, so the head's last blank
// line is one answer too many.
const std::string kBoundaryHead = "\nc.bnd\n2\n0\n3\nm\n0\n\n\n";
const std::string kCatchment = "catchment\n8 6\n........\n.^**....\n.****...\n.*1111*.\n.*****..\n........\n";

// "line n, "text"", as the messages name a line.
std::string Line(long n, const std::string& text) { return "line " + std::to_string(n) + ", \"" + text + "\""; }

// Why the blank line at `blank` cannot end the edits: the lines after it would be read as
// the start answer and one closing answer, a line never read past them,
std::string NeverRead(long blank, const std::string& start, long unread, const std::string& unreadText) {
  return "more than the start answer and one closing answer follow it: " + Line(blank + 1, start) +
         ", would be taken as the start answer and " + Line(unread, unreadText) + ", would never be read";
}
// a start answer 1 and a closing number that read as the RunTime edit meant,
std::string RunTimeEdit(long blank, const std::string& value) {
  return Line(blank + 1, "1") + ", would be taken as the start answer and " + Line(blank + 2, value) +
         ", as the closing answer, where they read as an edit setting RunTime to \"" + value + "\"";
}
// or a start answer 0 and a second round of edits after it (`edit` what it reads first).
std::string SecondRound(long blank, const std::string& edit) {
  return Line(blank + 1, "0") + ", would be taken as the start answer, asking for new parameters, and " + edit;
}

struct Ending {
  const char* what;
  std::string answers;
  long line = 0;             // the line that cannot be carried out (0: the answers run)
  std::string why = "";
  bool startAnswer = false;  // the line is the start answer, not a blank line ending the edits
  std::string shown = "";    // the line as the message shows it
};

std::vector<Ending> Endings() {
  // The edits without their first, RunTime 3: a blank line before `1`, `3` ends them early.
  const std::string editsButRunTime = "3\n8\n4\n6\n43\n0.5\n";
  return {
      // Refused.
      {"a blank line before the first edit", kHead + "\n" + kEdits + "0\n1\n", 10, RunTimeEdit(10, "3")},
      {"a blank line before the last edit, RunTime's", kHead + editsButRunTime + "\n1\n3\n", 16, RunTimeEdit(16, "3")},
      {"the same with a blank line after it", kHead + editsButRunTime + "\n1\n3\n\n", 16, RunTimeEdit(16, "3")},
      {"a blank line before the front end's closing answers", kHead + kEdits + "\n0\n1\n0\n", 18,
       SecondRound(18, Line(20, "1") + ", and " + Line(21, "0") + ", as an edit setting RunTime to \"0\"")},
      {"a blank line before a second round of edits", kHead + kEdits + "\n0\n1\n20\n0\n1\n", 18,
       SecondRound(18, Line(20, "1") + ", and " + Line(21, "20") + ", as an edit setting RunTime to \"20\"")},
      {"a blank line before the ending 0, 1", kHead + kEdits + "\n0\n1\n", 18,
       SecondRound(18, Line(20, "1") + ", as the number of RunTime, whose value the answers end before")},
      {"a blank line before 0 and a number that names no parameter", kHead + kEdits + "\n0\n99\n", 18,
       SecondRound(18, Line(20, "99") + ", as the next parameter number")},
      {"the outlet count's blank line given a boundary file", kBoundaryHead + kEdits + "0\n1\n", 9, RunTimeEdit(9, "3")},
      {"a line of tabs before the first edit", kHead + "\t\t\n" + kEdits + "0\n1\n", 10, RunTimeEdit(10, "3"), false,
       "\\t\\t"},
      {"blank lines between what is read and a line never read", kHead + kEdits + "\n\n\n\n\n7\n", 18,
       NeverRead(18, "", 23, "7")},
      {"a blank start answer, a closing answer and more", kHead + kEdits + "\n\n0\n5\n", 18, NeverRead(18, "", 21, "5")},
      {"a blank start answer before a second round of edits", kHead + kEdits + "0\n\n0\n1\n20\n0\n1\n", 19,
       "more than one closing answer follows it: " + Line(20, "0") + ", would be taken as the closing answer and " +
           Line(21, "1") + ", would never be read (answer 0 here to edit the parameters again)",
       true},
      {"a start answer 1, a closing answer and a line more", kHead + kEdits + "0\n1\n0\n\n1\n", 19,
       "more than one closing answer follows it: " + Line(20, "0") + ", would be taken as the closing answer and " +
           Line(22, "1") + ", would never be read (answer 0 here to edit the parameters again)",
       true, "1"},
      // Carried out as written.
      {"0 and the start answer", kHead + kEdits + "0\n1\n"},
      {"the front end's 0, 1, 0", kHead + kEdits + "0\n1\n0\n"},
      {"the front end's 0, 1, 0 and blank lines", kHead + kEdits + "0\n1\n0\n\n\n"},
      {"0, a blank start answer and a closing answer", kHead + kEdits + "0\n\n0\n"},
      {"a blank line, the start answer and a closing answer", kHead + kEdits + "\n1\n0\n"},
      {"a blank line and the start answer 1", kHead + kEdits + "\n1\n"},
      {"a blank line, the start answer 1 and a blank line", kHead + kEdits + "\n1\n\n"},
      {"a blank line, a blank start answer and a closing number", kHead + kEdits + "\n\n5\n"},
      {"blank lines to the end", kHead + kEdits + "\n\n\n\n\n"},
      {"a line of tabs and a blank start answer", kHead + kEdits + "\t\n\t\t\n"},
      {"a blank line at the end", kHead + kEdits + "\n"},
      {"the end of the answers", kHead + kEdits},
      {"a blank line, 0 and the end", kHead + kEdits + "\n0\n"},
      {"a blank line, 0 and a blank line ending the second round", kHead + kEdits + "\n0\n\n1\n0\n"},
      {"0, back to the edits, then 0 and the start answer", kHead + kEdits + "0\n0\n2\n1\n0\n1\n"},
      {"a boundary file's run ended by 0", "\nc.bnd\n2\n0\n3\nm\n0\n\n" + kEdits + "0\n1\n"},
  };
}

std::string Expected(const Ending& e, const std::string& source) {
  const std::string as = e.startAnswer ? "the start answer" : "the end of the parameter edits";
  const std::string advice = e.startAnswer ? "" : " (end the edits with 0 or a blank line after the last edit)";
  return "Line " + std::to_string(e.line) + " of " + source + ", \"" + e.shown + "\", cannot be carried out as " + as +
         ": " + e.why + advice;
}

TEST(EditsEnd, ABlankLineFromAFileEndsTheEditsOnlyWhereTheAnswersEnd) {
  for (const char* program : landrix_e2e::BothPrograms()) {
    for (const Ending& e : Endings()) {
      // On standard input, and in an "@" command file (whose later lines are the answers).
      for (const bool commandFile : {false, true}) {
        SCOPED_TRACE(std::string(program) + ", " + e.what + (commandFile ? ", command file" : ""));
        testkit::ScratchDir dir;
        dir.write("landrix.setup", "NO_THREADS 1\n");
        dir.write("c.bnd", kCatchment);
        if (commandFile) dir.write("cmds", e.answers);
        const std::string answers = commandFile ? "@cmds\n" : e.answers;
        if (e.line != 0) {
          landrix_e2e::ExpectEndedByOneError(dir, answers, program,
                                             Expected(e, commandFile ? "cmds" : "standard input"));
          continue;
        }
        const RunResult r = RunBounded(dir, answers, 120, program);
        EXPECT_EQ(r.status, 0) << r.console;
        EXPECT_EQ(r.console.find("--- ERROR ---"), std::string::npos) << r.console;
        EXPECT_TRUE(std::filesystem::exists(dir.file("m-0000003.rst2"))) << r.console;
      }
    }
  }
}

// A continuation whose last edit, RunTime's, has a stray blank line before it: from a file
// and an "@" file it ends at the blank line, naming what the start answer and the closing
// answer would read as; written with 0 it runs its RunTime, its restart file and output name
// given with tabs after them as with blanks.
TEST(EditsEnd, AContinuationsRunTimeEditAfterABlankLineIsRefused) {
  for (const char* program : landrix_e2e::BothPrograms()) {
    SCOPED_TRACE(program);
    testkit::ScratchDir dir;
    dir.write("landrix.setup", "NO_THREADS 1\n");
    ASSERT_EQ(RunBounded(dir, kHead + kEdits + "0\n1\n", 120, program).status, 0);
    // Outputs every year, from year 3, the restart's random number blank line kept.
    const std::string head = "m-0000003.rst2\n\n1\n-1\ncont\n3\n";
    const Ending stray{"", head + "\n1\n5\n", 7, RunTimeEdit(7, "5")};
    for (const bool commandFile : {false, true}) {
      if (commandFile) dir.write("cmds", stray.answers);
      landrix_e2e::ExpectEndedByOneError(dir, commandFile ? "@cmds\n" : stray.answers, program,
                                         Expected(stray, commandFile ? "cmds" : "standard input"));
    }
    const RunResult r = RunBounded(dir, "m-0000003.rst2\t\n\n1\n-1\ncont\t\n3\n1\n5\n0\n1\n", 120, program);
    EXPECT_EQ(r.status, 0) << r.console;
    EXPECT_TRUE(std::filesystem::exists(dir.file("cont-0000008.rst2"))) << r.console;
    EXPECT_FALSE(std::filesystem::exists(dir.file("cont-0000009.rst2"))) << r.console;
  }
}

// Standard input through a pipe, whose writer has `written` in it when the program starts and
// the rest of `answers` once the start question is on the console (-1: never, the pipe then
// closed). The program's status, or -1 when it did not end.
struct PipedRun {
  int status = -1;
  std::string console;
};

PipedRun RunThroughPipe(const testkit::ScratchDir& dir, const std::string& written, const std::string& rest,
                        bool closeFirst) {
  PipedRun result;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return result;
  const std::string console = dir.file("console.txt");
  const int out = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const auto put = [&](const std::string& text) { return ::write(fds[1], text.data(), text.size()) == ssize_t(text.size()); };
  EXPECT_TRUE(put(written));
  if (closeFirst) ::close(fds[1]);
  const pid_t pid = testkit::StartProgram(LANDRIX_PROGRAM, {}, dir.path().string(), fds[0], out);
  ::close(fds[0]);
  ::close(out);
  if (!closeFirst) {
    // The writer answers the start question once it is asked, as a person's script would.
    const bool asked = testkit::WaitUntil(
        [&] { return testkit::ReadFile(console).find("1=Start [DEFAULT => Start]") != std::string::npos; });
    EXPECT_TRUE(asked) << testkit::ReadFile(console);
    if (asked) {
      EXPECT_TRUE(put(rest));
    }
    ::close(fds[1]);
    if (!asked) ::kill(pid, SIGKILL);
  }
  const int raw = testkit::WaitChild(pid);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.console = testkit::ReadFile(console);
  return result;
}

TEST(EditsEnd, APipeIsLookedIntoAsFarAsItsWriterHasWritten) {
  testkit::ScratchDir dir;
  dir.write("landrix.setup", "NO_THREADS 1\n");
  // Written whole before the program reads: refused as a file is.
  const std::string stray = kHead + "\n" + kEdits + "0\n1\n";
  const PipedRun refused = RunThroughPipe(dir, stray, "", true);
  EXPECT_EQ(refused.status, 1) << refused.console;
  EXPECT_NE(refused.console.find("  --- ERROR --- " + Expected(Endings()[0], "standard input")), std::string::npos)
      << refused.console;
  EXPECT_FALSE(std::filesystem::exists(dir.file("m-0000000.rst2")));
  // A writer that gives the start answer only once asked: the blank line ends the edits and
  // the run goes on without waiting for what the writer has not yet written.
  const PipedRun ran = RunThroughPipe(dir, kHead + kEdits + "\n", "1\n\n", false);
  EXPECT_EQ(ran.status, 0) << ran.console;
  EXPECT_TRUE(std::filesystem::exists(dir.file("m-0000003.rst2"))) << ran.console;
}

}  // namespace
