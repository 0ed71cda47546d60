// Where the parameter edits end, in both builds. From a file a blank line that ends the edits
// may be followed by the start answer and one closing answer only: more lines mean it stands
// where an edit was meant, and the run would start on values the answers go on to change, so
// it ends before it writes, naming the blank line and where the answers go astray. Every
// ending that is carried out as written runs: by 0, a blank line or the end of the answers,
// then the start answer and a closing answer. A pipe is looked into only as far as its
// writer has written: a writer that waits for the program is never waited on.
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

struct Ending {
  const char* what;
  std::string answers;
  long blank = 0;              // the blank line that ends the edits too early (0: the answers run)
  std::string start = "";      // the line it leaves as the start answer
  long unread = 0;             // the first line holding anything that would never be read
  std::string unreadText = "";
  std::string blankShown = "";   // the blank line as the message shows it
};

std::vector<Ending> Endings() {
  return {
      // Refused.
      {"a blank line before the first edit", kHead + "\n" + kEdits + "0\n1\n", 10, "1", 13, "3"},
      {"a blank line before the front end's closing answers", kHead + kEdits + "\n0\n1\n0\n", 18, "0", 21, "0"},
      {"the outlet count's blank line given a boundary file", kBoundaryHead + kEdits + "0\n1\n", 9, "1", 12, "3"},
      {"a line of tabs before the first edit", kHead + "\t\t\n" + kEdits + "0\n1\n", 10, "1", 13, "3", "\\t\\t"},
      {"blank lines between what is read and a line never read", kHead + kEdits + "\n\n\n\n\n7\n", 18, "", 23, "7"},
      // Carried out as written.
      {"0 and the start answer", kHead + kEdits + "0\n1\n"},
      {"the front end's 0, 1, 0", kHead + kEdits + "0\n1\n0\n"},
      {"a blank line, the start answer and a closing answer", kHead + kEdits + "\n1\n0\n"},
      {"blank lines to the end", kHead + kEdits + "\n\n\n\n\n"},
      {"a line of tabs and a blank start answer", kHead + kEdits + "\t\n\t\t\n"},
      {"a blank line at the end", kHead + kEdits + "\n"},
      {"the end of the answers", kHead + kEdits},
      {"0, back to the edits, then 0 and the start answer", kHead + kEdits + "0\n0\n2\n1\n0\n1\n"},
      {"a boundary file's run ended by 0", "\nc.bnd\n2\n0\n3\nm\n0\n\n" + kEdits + "0\n1\n"},
  };
}

std::string Expected(const Ending& e, const std::string& source) {
  const auto line = [](long n, const std::string& text) {
    return "line " + std::to_string(n) + ", \"" + text + "\"";
  };
  return "Line " + std::to_string(e.blank) + " of " + source + ", \"" + e.blankShown +
         "\", cannot be carried out as the end of the parameter edits: more than the start answer and one "
         "closing answer follow it: " +
         line(e.blank + 1, e.start) + ", would be taken as the start answer and " + line(e.unread, e.unreadText) +
         ", would never be read (end the edits with 0 or a blank line after the last edit)";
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
        if (e.blank != 0) {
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
