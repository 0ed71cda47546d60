// How a program ends on a signal: the temporary files of its whole outputs not yet in place
// are removed and the signal then ends it; a file-size limit fails a write instead. Each
// case runs in a child process, as the programs do.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "crash_signals.h"
#include "ending_signals.h"
#include "failing_runs.h"
#include "recordio.h"
#include "scratch_dir.h"
#include "wait_until.h"

namespace {

namespace fs = std::filesystem;
using ProgramSignals = testkit::ScratchTest;

const std::string kOld = "earlier output\n";

// A child process running `body`; its standard output goes to `console`.
struct Child {
  pid_t pid = -1;
  int wait() const { return testkit::WaitChild(pid); }
};

Child Start(const std::string& console, const std::function<int()>& body) {
  return Child{testkit::ForkChild([&] {
    std::freopen(console.c_str(), "w", stdout);
    const int status = body();
    std::fflush(stdout);
    return status;
  })};
}

// Far more than a block of the console's buffer, in lines of several sizes.
std::string ConsoleLines() {
  std::string text;
  for (int k = 0; k < 400; ++k) text += " line " + std::to_string(k) + std::string(static_cast<std::size_t>(k % 37), '.') + "\n";
  return text;
}

TEST_F(ProgramSignals, EndingSignalsRemoveUncommittedOutputsAndEndTheProgram) {
  const std::pair<int, const char*> signals[] = {
      {SIGINT, "SIGINT"}, {SIGQUIT, "SIGQUIT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGPIPE, "SIGPIPE"}};
  for (const rio::ConsoleOutput way : {rio::ConsoleOutput::Lines, rio::ConsoleOutput::Blocks})
  for (const auto& [signal, name] : signals) {
    SCOPED_TRACE(std::string(name) + (way == rio::ConsoleOutput::Blocks ? " in blocks" : " by lines"));
    testkit::ScratchDir d;
    d.write("kept.txt", kOld);
    const Child child = Start(d.file("console.txt"), [&] {
      rio::install_program_signals(way);
      // Printed before the signal, the console keeps every line of it, a block held or not,
      // whichever stdio call printed it.
      std::fputs(ConsoleLines().c_str(), stdout);
      rio::flush_console();
      std::printf(" printf %d\n", 1);
      std::puts(" puts");
      std::fwrite(" fwrite\n", 1, 8, stdout);
      // Entries of committed outputs are reused by later ones.
      for (int k = 0; k < 3; ++k) {
        rio::TextWriter done;
        if (!done.open_whole(d.file("done.txt"))) return 2;
        done.line("done " + std::to_string(k));
        if (!done.close()) return 2;
      }
      static rio::TextWriter open, finished, replacing;
      if (!open.open_whole(d.file("open.txt")) || !finished.open_whole(d.file("finished.txt")) ||
          !replacing.open_whole(d.file("kept.txt")))
        return 2;
      open.line("not yet whole");
      replacing.line("not yet whole");
      finished.line("finished, not committed");
      if (!finished.finish()) return 2;
      testkit::WriteFile(d.file("ready"), "ready");
      for (;;) ::pause();
    });
    // The marker whole: an empty one, just created, would count as a leftover.
    ASSERT_TRUE(testkit::WaitUntil([&] { return testkit::ReadFile(d.file("ready")) == "ready"; }));
    EXPECT_EQ(testkit::Leftovers(d).size(), 3u);   // the three temporary files
    ::kill(child.pid, signal);
    const int raw = child.wait();
    ASSERT_TRUE(WIFSIGNALED(raw)) << raw;
    EXPECT_EQ(WTERMSIG(raw), signal);
    fs::remove(d.file("ready"));
    EXPECT_EQ(testkit::FolderFiles(d, {"console.txt"}),
              (std::map<std::string, std::string>{{"kept.txt", kOld}, {"done.txt", "done 2\n"}}));
    EXPECT_EQ(testkit::ReadFile(d.file("console.txt")),
              ConsoleLines() + " printf 1\n puts\n fwrite\n Run ended by signal " + name + "\n");
    EXPECT_TRUE(testkit::Leftovers(d).empty());
  }
}

// A console in blocks goes out at flush_console and at the program's end, in the order it
// was printed; a prompt shows before standard input is read.
TEST_F(ProgramSignals, AConsoleInBlocksGoesOutAtEachFlushAndAtTheEnd) {
  dir.write("answer.txt", "yes\n");
  const int raw = testkit::WaitChild(testkit::ForkChild([&] {
    std::freopen(Path("console.txt").c_str(), "w", stdout);
    std::freopen(Path("answer.txt").c_str(), "r", stdin);
    rio::install_program_signals(rio::ConsoleOutput::Blocks);
    std::puts(" held");
    if (!testkit::ReadFile(Path("console.txt")).empty()) return 2;
    rio::flush_console();
    if (testkit::ReadFile(Path("console.txt")) != " held\n") return 3;
    std::fputs(" Answer ? ", stdout);
    std::string answer;
    if (rio::LineSource::from_stdin()->read_line(answer) != rio::Status::Ok || answer != "yes") return 4;
    if (testkit::ReadFile(Path("console.txt")) != " held\n Answer ? ") return 5;
    std::puts(ConsoleLines().c_str());
    std::exit(0);   // as main's return: the held rest goes out at the end
  }));
  ASSERT_TRUE(WIFEXITED(raw)) << raw;
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  EXPECT_EQ(testkit::ReadFile(Path("console.txt")), " held\n Answer ? " + ConsoleLines() + "\n");
}

// A child holding the console lines and three temporary files (see the test above), waiting
// in its own ready marker's state.
Child StartHolding(const testkit::ScratchDir& d, const std::function<void()>& then = {}) {
  return Start(d.file("console.txt"), [&] {
    rio::install_program_signals(rio::ConsoleOutput::Blocks);
    std::fputs(ConsoleLines().c_str(), stdout);
    static rio::TextWriter open, finished, replacing;
    if (!open.open_whole(d.file("open.txt")) || !finished.open_whole(d.file("finished.txt")) ||
        !replacing.open_whole(d.file("kept.txt")))
      return 2;
    open.line("not yet whole");
    if (!finished.finish()) return 2;
    if (then) then();
    testkit::WriteFile(d.file("ready"), "ready");
    for (;;) ::pause();
  });
}

// Two ending signals microseconds apart (a wrapper forwarding the Ctrl-C the program had
// too): the first does the whole end, its line said once, and the status is its own. Sent
// while the first's handler may be running, so repeated; the first is the lower-numbered,
// which the system delivers first when both are pending.
TEST_F(ProgramSignals, ASecondEndingSignalWaitsForTheFirstToEndTheProgram) {
  const std::pair<int, int> pairs[] = {{SIGINT, SIGINT},   {SIGINT, SIGTERM}, {SIGHUP, SIGINT},
                                       {SIGTERM, SIGTERM}, {SIGQUIT, SIGPIPE}, {SIGPIPE, SIGTERM}};
  for (const auto& [first, second] : pairs)
    for (int round = 0; round < 8; ++round) {
      SCOPED_TRACE(std::string(sigabbrev_np(first)) + " then " + sigabbrev_np(second) + ", round " + std::to_string(round));
      testkit::ScratchDir d;
      d.write("kept.txt", kOld);
      const Child child = StartHolding(d);
      ASSERT_TRUE(testkit::WaitUntil([&] { return testkit::ReadFile(d.file("ready")) == "ready"; }));
      ::kill(child.pid, first);
      ::kill(child.pid, second);
      const int raw = child.wait();
      ASSERT_TRUE(WIFSIGNALED(raw)) << raw;
      EXPECT_EQ(WTERMSIG(raw), first);
      fs::remove(d.file("ready"));
      EXPECT_EQ(testkit::FolderFiles(d, {"console.txt"}), (std::map<std::string, std::string>{{"kept.txt", kOld}}));
      const std::string console = testkit::ReadFile(d.file("console.txt"));
      EXPECT_TRUE(console.starts_with(ConsoleLines()));
      EXPECT_EQ(console.substr(std::min(console.size(), ConsoleLines().size())),
                std::string(" Run ended by signal SIG") + sigabbrev_np(first) + "\n");
      EXPECT_TRUE(testkit::Leftovers(d).empty());
    }
}

volatile bool deeper = true;
int Overflow(int n) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(n);
  return deeper ? Overflow(n + 1) + frame[0] : 0;
}

// A crash keeps the console lines held before it and leaves no temporary file; the status
// is the crash's. The sanitizer build reports crashes its own way.
TEST_F(ProgramSignals, ACrashPutsOutTheHeldConsoleAndEndsAsTheCrashWould) {
  if (!rio::crash_signals_handled()) GTEST_SKIP() << "the sanitizers keep the crash signals";
  const struct {
    const char* name;
    int signal;
    void (*crash)();
  } crashes[] = {
      {"raise(SIGSEGV)", SIGSEGV, [] { ::raise(SIGSEGV); }},
      {"a write through a bad pointer", SIGSEGV,
       [] {
         volatile std::uintptr_t at = 16;
         *reinterpret_cast<volatile int*>(at) = 1;
       }},
      {"a stack overflow", SIGSEGV, [] { Overflow(0); }},
      {"abort()", SIGABRT, [] { std::abort(); }},
      {"std::terminate, as an uncaught exception calls it", SIGABRT, [] { std::terminate(); }},
      {"raise(SIGBUS)", SIGBUS, [] { ::raise(SIGBUS); }},
      {"raise(SIGFPE)", SIGFPE, [] { ::raise(SIGFPE); }},
      {"an illegal instruction", SIGILL, [] { __builtin_trap(); }},
  };
  for (const auto& c : crashes) {
    SCOPED_TRACE(c.name);
    testkit::ScratchDir d;
    d.write("kept.txt", kOld);
    const int raw = StartHolding(d, c.crash).wait();
    ASSERT_TRUE(WIFSIGNALED(raw)) << raw;
    EXPECT_EQ(WTERMSIG(raw), c.signal);
    const std::string console = testkit::ReadFile(d.file("console.txt"));
    EXPECT_EQ(console.size(), ConsoleLines().size());
    EXPECT_TRUE(console == ConsoleLines());
    EXPECT_EQ(testkit::FolderFiles(d, {"console.txt"}), (std::map<std::string, std::string>{{"kept.txt", kOld}}));
    EXPECT_TRUE(testkit::Leftovers(d).empty());
  }
}

// The signal the test sends from within the step that makes a temporary file and enters it
// for clean-up, once the file exists; by kill() or by raise().
int signalWhileMade = 0;
bool sentByKill = false;

void SendWhileMade(const char* name) {
  if (::access(name, F_OK) != 0) ::_exit(4);
  if (sentByKill)
    ::kill(::getpid(), signalWhileMade);
  else
    ::raise(signalWhileMade);
}

// A signal sent between the making of a temporary file and its entry (as by another process
// or thread) is handled once the file is entered: it goes with the other temporary files,
// and the signal ends the program as it would anywhere else.
TEST_F(ProgramSignals, ASignalWhileATemporaryFileIsMadeIsHandledOnceTheFileIsEntered) {
  std::vector<int> signals(std::begin(rio::kEndingSignals), std::end(rio::kEndingSignals));
  // The sanitizer build reports crashes its own way.
  if (rio::crash_signals_handled())
    signals.insert(signals.end(), std::begin(rio::detail::kCrashSignals), std::end(rio::detail::kCrashSignals));
  for (const int signal : signals)
    for (const bool byKill : {false, true}) {
      SCOPED_TRACE(std::string("SIG") + sigabbrev_np(signal) + (byKill ? " by kill" : " by raise"));
      testkit::ScratchDir d;
      d.write("kept.txt", kOld);
      signalWhileMade = signal;
      sentByKill = byKill;
      const int raw = StartHolding(d, [&] {
                        rio::detail::observe_temporary_made(SendWhileMade);
                        rio::TextWriter made;
                        made.open_whole(d.file("made.txt"));
                        ::_exit(3);   // the signal did not end the program
                      }).wait();
      ASSERT_TRUE(WIFSIGNALED(raw)) << raw;
      EXPECT_EQ(WTERMSIG(raw), signal);
      const bool ending = std::ranges::find(rio::kEndingSignals, signal) != std::end(rio::kEndingSignals);
      EXPECT_EQ(testkit::ReadFile(d.file("console.txt")),
                ConsoleLines() + (ending ? std::string(" Run ended by signal SIG") + sigabbrev_np(signal) + "\n" : ""));
      EXPECT_EQ(testkit::FolderFiles(d, {"console.txt"}), (std::map<std::string, std::string>{{"kept.txt", kOld}}));
      EXPECT_TRUE(testkit::Leftovers(d).empty());
    }
}

TEST_F(ProgramSignals, ASignalIgnoredAtTheStartStaysIgnored) {
  const Child child = Start("/dev/null", [&] {
    std::signal(SIGHUP, SIG_IGN);
    rio::install_program_signals();
    rio::TextWriter w;
    if (!w.open_whole(Path("out.txt"))) return 2;
    w.line("whole");
    ::raise(SIGHUP);
    return w.close() ? 0 : 3;
  });
  const int raw = child.wait();
  ASSERT_TRUE(WIFEXITED(raw)) << raw;
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  EXPECT_EQ(testkit::ReadFile(Path("out.txt")), "whole\n");
}

// A child forked without a new program (a process about to start another) ends by the
// signal without touching the outputs its parent is writing, or speaking on its console.
TEST_F(ProgramSignals, AForkedChildLeavesItsParentsOutputs) {
  const Child parent = Start(Path("console.txt"), [&] {
    rio::install_program_signals();
    rio::TextWriter w;
    if (!w.open_whole(Path("out.txt"))) return 2;
    w.line("the parent's");
    const Child child{testkit::ForkChild([] {
      ::raise(SIGTERM);
      return 0;
    })};
    const int raw = child.wait();
    if (!WIFSIGNALED(raw) || WTERMSIG(raw) != SIGTERM) return 3;
    return w.close() ? 0 : 1;
  });
  const int raw = parent.wait();
  ASSERT_TRUE(WIFEXITED(raw)) << raw;
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  EXPECT_EQ(testkit::ReadFile(Path("out.txt")), "the parent's\n");
  EXPECT_EQ(testkit::ReadFile(Path("console.txt")), "");
}

TEST_F(ProgramSignals, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
  dir.write("out.txt", kOld);
  const Child child = Start("/dev/null", [&] {
    std::signal(SIGXFSZ, SIG_DFL);
    rio::install_program_signals();
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    rio::TextWriter w;
    if (!w.open_whole(Path("out.txt"))) return 2;
    w.write(std::string(20000, 'x'));
    return w.close() ? 0 : 1;
  });
  const int raw = child.wait();
  ASSERT_TRUE(WIFEXITED(raw)) << raw;
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(testkit::ReadFile(Path("out.txt")), kOld);
  EXPECT_TRUE(testkit::Leftovers(dir).empty());
}

// A folder the user may not write takes no temporary file: an existing file there, though
// writable, cannot be replaced whole, and the console says why. Root writes any folder, so
// a root run tries it as the user "nobody".
TEST_F(ProgramSignals, AWritableFileInAReadOnlyFolderIsRefusedSayingWhy) {
  fs::create_directory(Path("ro"));
  dir.write("ro/out.txt", kOld);
  ::chmod(Path("ro/out.txt").c_str(), 0666);
  ::chmod(Path("ro").c_str(), 0555);
  const bool root = ::geteuid() == 0;
  if (root) ::chmod(dir.path().c_str(), 0755);
  const Child child = Start(Path("console.txt"), [&] {
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
    if (::access(Path("ro").c_str(), W_OK) == 0 || ::access(Path("ro/out.txt").c_str(), W_OK) != 0) return 3;
    rio::TextWriter w;
    return w.open_whole(Path("ro/out.txt")) ? 4 : 1;
  });
  const int raw = child.wait();
  ::chmod(Path("ro").c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(raw)) << raw;
  if (WEXITSTATUS(raw) == 3) GTEST_SKIP() << "no user here for whom the folder is read-only and the file writable";
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  const std::string shown = Path("ro/out.txt");
  EXPECT_EQ(testkit::ReadFile(Path("console.txt")),
            " -- The folder of " + shown + " cannot take a temporary file (Permission denied), so " + shown +
                " is not replaced\n");
  EXPECT_EQ(testkit::ReadFile(Path("ro/out.txt")), kOld);
}

}  // namespace
