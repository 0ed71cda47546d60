// The log of OUTPUT is written as the session goes: a session ended by a signal keeps what
// it logged, and a log name that another session holds is refused at OUTPUT. An output
// under way when a signal comes leaves no temporary file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "failing_runs.h"
#include "network_fixture.h"
#include "pending_output.h"
#include "recordio.h"
#include "signal_at_temporary.h"
#include "wait_until.h"

namespace kimbo::testing {
namespace {

using SessionLog = testkit::ScratchTest;

// The real program in folder dir, reading its commands from a pipe the test holds open.
class RunningKimbo {
 public:
  explicit RunningKimbo(const testkit::ScratchDir& dir) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_ = testkit::StartProgram(KIMBO_PROGRAM, {}, dir.path(), fds[0], quiet);
    if (quiet >= 0) ::close(quiet);
    ::close(fds[0]);
    in_ = fds[1];
  }
  ~RunningKimbo() {
    if (in_ >= 0) ::close(in_);
    kill(SIGKILL);
  }
  RunningKimbo(const RunningKimbo&) = delete;
  RunningKimbo& operator=(const RunningKimbo&) = delete;

  bool started() const { return pid_ > 0 && in_ >= 0; }
  void send(const std::string& lines) const {
    ASSERT_EQ(::write(in_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  }
  // Ends the program by a signal; true when the signal ended it.
  bool kill(int signal) {
    if (pid_ <= 0) return false;
    ::kill(pid_, signal);
    int raw = 0;
    const bool ended = ::waitpid(pid_, &raw, 0) == pid_ && WIFSIGNALED(raw) && WTERMSIG(raw) == signal;
    pid_ = -1;
    return ended;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
};

TEST_F(SessionLog, ASessionEndedByASignalKeepsWhatItLogged) {
  dir.write("net.rst2", Rst2Text(MeetingRestart(true)));
  RunningKimbo kimbo(dir);
  ASSERT_TRUE(kimbo.started());
  kimbo.send("output run.log\ninput net.rst2\nanalyse energy\n");
  const std::string last = "Energy (ie. allowing for diagonal directions)";   // the last record ENERGY logs
  ASSERT_TRUE(testkit::WaitUntil([&] {
    const std::string log = testkit::ReadFile(Path("run.log"));
    return log.find(last) != std::string::npos && log.back() == '\n';
  })) << testkit::ReadFile(Path("run.log"));
  ASSERT_TRUE(kimbo.kill(SIGKILL));
  const std::vector<std::string> log = testkit::ReadLines(Path("run.log"));
  ASSERT_EQ(log.size(), 10u);
  EXPECT_EQ(log[0], std::string(10, ' ') + "OUTPUT log file from kimbo : VERSION      1.140");
  EXPECT_EQ(log[7], "   -- LAST INPUT file was net.rst2" + std::string(32, ' '));
  EXPECT_EQ(log[8].find("   OCN Energy (ie. sum(area)^0.5)  = "), 0u);
  EXPECT_TRUE(testkit::Leftovers(dir).empty());
}

const std::string kHypsometryCommands = "set clobber\ninput net.rst2\nanalyse hypsometry curve.hyp\n";

// A session writing its hypsometry over an earlier curve.hyp, its commands in commands.txt.
void LayHypsometrySession(const testkit::ScratchDir& d) {
  d.write("net.rst2", Rst2Text(MeetingRestart(true)));
  d.write("curve.hyp", "earlier curve\n");
  d.write("commands.txt", kHypsometryCommands);
}

int HiddenFiles(const testkit::ScratchDir& d) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(d.path())) n += e.path().filename().string()[0] == '.';
  return n;
}

// A session ended by a signal or a crash while an analysis output is being written leaves no
// temporary file, and the earlier file of that name keeps its bytes. Its console, a file,
// holds every line printed before, the one naming its input among them, as a whole session
// prints them, and then the signal's line (a crash says none), and the status is the signal's.
TEST_F(SessionLog, AnOutputInterruptedByASignalLeavesTheEarlierFile) {
  testkit::ScratchDir whole;
  LayHypsometrySession(whole);
  const std::string full = RunProgram(whole, kHypsometryCommands).output;
  // The analysis reports once its output is open.
  const std::size_t written = full.find("\n   Hypsometry Statistics\n");
  ASSERT_NE(written, std::string::npos) << full;
  std::vector<std::pair<int, std::string>> endings = {{SIGINT, " Run ended by signal SIGINT\n"}};
  if (rio::crash_signals_handled())
    for (const int crash : {SIGSEGV, SIGABRT}) endings.emplace_back(crash, "");
  for (const auto& [signal, said] : endings) {
    SCOPED_TRACE(sigabbrev_np(signal));
    testkit::ScratchDir d;
    LayHypsometrySession(d);
    testkit::PendingProgram kimbo(KIMBO_PROGRAM, d, "commands.txt", testkit::Pending::Whole, "curve.hyp");
    ASSERT_TRUE(kimbo.reached()) << testkit::ReadFile(d.file("console.txt"));
    EXPECT_EQ(HiddenFiles(d), 1);   // the output's temporary file
    const int raw = kimbo.end_by(signal);
    ASSERT_TRUE(WIFSIGNALED(raw)) << raw;
    EXPECT_EQ(WTERMSIG(raw), signal);
    EXPECT_EQ(testkit::ReadFile(d.file("curve.hyp")), "earlier curve\n");
    EXPECT_EQ(HiddenFiles(d), 0);
    EXPECT_EQ(testkit::ReadFile(d.file("console.txt")), full.substr(0, written) + said);
  }
}

// A signal sent from outside just as the output's temporary file is made, before the
// session can have entered it for clean-up, still ends it leaving no temporary file.
TEST_F(SessionLog, ASignalAsAnOutputsTemporaryFileIsMadeLeavesNoTemporaryFile) {
  const std::string tracer = testkit::TracerPath();
  if (tracer.empty()) GTEST_SKIP() << "strace cannot trace here";
  std::vector<int> signals = {SIGINT};
  if (rio::crash_signals_handled()) signals.push_back(SIGSEGV);
  for (const int signal : signals) {
    SCOPED_TRACE(sigabbrev_np(signal));
    testkit::ScratchDir d;
    LayHypsometrySession(d);
    const int raw = testkit::RunSignalledAtTemporary(tracer, KIMBO_PROGRAM, LayHypsometrySession, d, "commands.txt",
                                                     "curve.hyp", signal);
    ASSERT_NE(raw, -1) << "no temporary file for the output";
    ASSERT_TRUE(WIFSIGNALED(raw)) << raw << testkit::ReadFile(d.file("console.txt"));
    EXPECT_EQ(WTERMSIG(raw), signal);
    EXPECT_EQ(testkit::ReadFile(d.file("curve.hyp")), "earlier curve\n");
    EXPECT_EQ(HiddenFiles(d), 0);
  }
}

// A session started with standard descriptors closed (as some schedulers start programs)
// writes the log and outputs, and ends with the status, of the same session with them on the
// null device: none of its console lands in the log.
TEST_F(SessionLog, AClosedStandardDescriptorTakesNoneOfTheSessionsFiles) {
  const auto session = [](const testkit::ScratchDir& d, const char* redirections) {
    d.write("net.rst2", Rst2Text(MeetingRestart(true)));
    testkit::ProgramCall call;
    call.answerFile = "answers.txt";
    call.redirections = redirections;
    const int status =
        testkit::RunProgram(KIMBO_PROGRAM, d, "output run.log\ninput net.rst2\nanalyse energy\nanalyse hyp\nexit\n", call).status;
    return std::make_pair(status, testkit::FolderFiles(d, {"answers.txt"}));
  };
  for (const testkit::ClosedStart& start : testkit::kClosedStarts) {
    SCOPED_TRACE(start.closed);
    testkit::ScratchDir closed, nulled;
    EXPECT_EQ(session(closed, start.closed), session(nulled, start.nulled));
  }
}

TEST_F(SessionLog, ALogNameAnotherSessionHoldsIsRefusedAtOutput) {
  dir.write("net.rst2", Rst2Text(MeetingRestart(true)));
  // The first session opens the log and keeps it open.
  Session first;
  ASSERT_TRUE(first.s.out.create_log(Path("run.log")));
  first.s.out.LogOn = true;
  first.s.out.log("first record");

  // A second session given the same name is refused there and then, and fails its run.
  const RunResult second = RunProgram(dir, "output run.log\ninput net.rst2\nanalyse energy\n");
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.output.find("  --- ERROR --- Cannot open output file run.log\n"), std::string::npos) << second.output;

  first.s.out.log("second record");
  first.s.out.close_log();
  EXPECT_FALSE(first.s.out.log_failed());
  EXPECT_EQ(testkit::ReadFile(Path("run.log")), "first record\nsecond record\n");
}

TEST_F(SessionLog, TheWholeNameNamesTheLog) {
  std::filesystem::create_directories(Path("sub/analysis"));
  const std::string first = "sub/analysis/run-0001000-hillslopes.log", second = "sub/analysis/run-0001000-channels.log";
  const std::string past80 = std::string(70, 'x') + "/run.log";
  const RunResult r = RunProgram(dir, "output " + first + "\noutput " + second + "\noutput " + past80 + "\nshow\n");
  EXPECT_EQ(r.status, 1);   // the log asked for is not written
  const std::vector<std::string> replies = Replies(r.output);
  ASSERT_EQ(replies.size(), 5u);
  EXPECT_EQ(replies[0] + replies[1], "");
  EXPECT_TRUE(std::filesystem::exists(Path(first)));
  EXPECT_TRUE(std::filesystem::exists(Path(second)));
  EXPECT_FALSE(std::filesystem::exists(Path(first.substr(0, 25))));
  // A name the 80-character line cuts is refused, naming it; the log before stays.
  EXPECT_EQ(replies[2], "   -- ERROR -- File name does not fit in the 80-character command line: " + past80 + "\n");
  EXPECT_NE(replies[3].find(" LAST output file name = " + rio::fixed(second, 40) + "\n"), std::string::npos) << replies[3];
}

}  // namespace
}  // namespace kimbo::testing
