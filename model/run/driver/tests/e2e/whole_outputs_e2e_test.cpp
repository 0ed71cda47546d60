// Failed and interrupted writes of the model's outputs: an earlier restart under
// RST_OVERWRITE ON keeps its bytes, no partial or temporary file is left, a raw frame is
// whole or absent, and the logs keep what they were given.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "landrix_run.h"
#include "failing_runs.h"
#include "pending_output.h"
#include "recordio.h"
#include "signal_at_temporary.h"
#include "wait_until.h"

namespace landrix_e2e {
namespace {

// A 40 x 40 surface run for one year, its restart at year 0.
const Edits kShort = {{1, "1"}};

bool Hidden(const std::string& name) { return std::filesystem::path(name).filename().string().starts_with("."); }

TEST_F(LandrixRun, FullDiskKeepsAnEarlierRestart) {
  dir.write("landrix.setup", "RST_OVERWRITE ON\n");
  const std::string earlier(16384, 'r');
  dir.write("out-0000000.rst2", earlier);
  testkit::ProgramCall call;
  call.answerFile = "answers.txt";
  const auto run = testkit::RunWithFileLimit(LANDRIX_PROGRAM, dir, ScratchAnswers({0}, "out", kShort), 8, call);
  EXPECT_NE(run.status, 0) << run.console;
  EXPECT_EQ(testkit::ReadFile(Path("out-0000000.rst2")), earlier);
  for (const std::string& name : testkit::Leftovers(dir)) EXPECT_FALSE(Hidden(name)) << name;

  // With room again the same run replaces it.
  const RunResult again = Run("", ScratchAnswers({0}, "out", kShort));
  EXPECT_EQ(again.status, 0) << again.console;
  EXPECT_EQ(NodeRecords(Path("out-0000000.rst2")).size(), 1600u);   // the default 40 x 40 surface
}

// The frames of a raw file: the "time" records, and whether every frame is whole (its
// "newgrid" and one record per node of the k x k grid) and finite.
struct RawFrames {
  std::vector<int> times;
  bool whole = true;
};
RawFrames ReadRawFrames(const std::string& path, int side = 40) {
  const std::vector<std::string> lines = testkit::ReadLines(path);
  const std::size_t nodes = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
  const std::string dimensions = "line" + rio::I(side, 4) + rio::I(side, 4);
  RawFrames f;
  if (lines.size() < 2 || lines[0].rfind("par scale=", 0) != 0 || lines[1] != dimensions) f.whole = false;
  std::size_t k = 2;
  for (; k < lines.size() && lines[k].rfind("time", 0) == 0; k += 2 + nodes) {
    f.times.push_back(std::stoi(lines[k].substr(4)));
    if (k + 1 >= lines.size() || lines[k + 1] != "newgrid" || k + 2 + nodes > lines.size()) {
      f.whole = false;
      return f;
    }
    for (std::size_t n = k + 2; n < k + 2 + nodes; ++n)
      if (lines[n].rfind("Grid", 0) != 0 || lines[n].find("NaN") != std::string::npos) f.whole = false;
  }
  if (k != lines.size()) f.whole = false;
  return f;
}

// An unstable run (the explicit solver at too large a step under strong uplift) that ends on
// a non-finite elevation at year 11, with raw frames asked for at 1 to 5 and 300; an earlier
// run.raw is replaced ("y").
std::string FailingRawAnswers() {
  return ScratchAnswers({1, 2, 3, 4, 5, 300}, "run.raw\ny",
                        {{1, "300"}, {5, "1"}, {46, "10"}, {49, "1000"}, {6, "100000"}, {21, "0.01"}, {39, "0.01"},
                         {43, "0.01"}, {7, "1"}});
}

TEST_F(LandrixRun, RawFileKeepsEveryFrameWrittenBeforeARunFails) {
  dir.write("run.raw", "earlier\n");
  const RunResult r = Run("", FailingRawAnswers());
  EXPECT_EQ(r.status, 1) << r.console;
  EXPECT_EQ(testkit::Occurrences(r.console, " Raw file run.raw output\n"), 5) << r.console;
  const RawFrames f = ReadRawFrames(Path("run.raw"));
  EXPECT_EQ(f.times, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(f.whole);

  // A frame the disk cannot take is cut back: the file keeps the whole frames before it.
  dir.write("run.raw", "earlier\n");
  testkit::ProgramCall call;
  call.answerFile = "answers.txt";
  const auto full = testkit::RunWithFileLimit(LANDRIX_PROGRAM, dir, FailingRawAnswers(), 250, call);
  EXPECT_EQ(full.status, 1) << full.console;
  EXPECT_EQ(testkit::Occurrences(full.console, "  --- ERROR --- Terminal error during writing of the raw file: run.raw\n"),
            1)
      << full.console;
  EXPECT_NE(testkit::ReadFile(Path("LandrixErrors.txt")).find("  --- ERROR --- Terminal error during writing of the raw file: run.raw\n"),
            std::string::npos);
  const RawFrames cut = ReadRawFrames(Path("run.raw"));
  EXPECT_EQ(cut.times, (std::vector<int>{1, 2}));
  EXPECT_TRUE(cut.whole);
  for (const std::string& name : testkit::Leftovers(dir)) EXPECT_FALSE(Hidden(name)) << name;
}

// The hydrology log of runoff mode 5 has a fixed name: a link planted under it is refused,
// never written through, and the run says so and fails; its other outputs are written.
TEST_F(LandrixRun, AHydrologyLogNameLinkedElsewhereIsRefused) {
  std::filesystem::create_directory(Path("outside"));
  dir.write("outside/theirs.txt", "theirs\n");
  std::filesystem::create_symlink("outside/theirs.txt", Path("hydrology.dat.txt"));
  const RunResult r = Run("", ScratchAnswers({1}, "out", {{1, "3"}, {12, "5"}}));
  EXPECT_EQ(r.status, 1) << r.console;
  // Said once, though every step of the three years has a record for it.
  EXPECT_EQ(testkit::Occurrences(r.console,
                                 "Unable to open the hydrology log hydrology.dat.txt: the run goes on, leaving out the "
                                 "records it cannot take\n"),
            1)
      << r.console;
  EXPECT_EQ(testkit::ReadFile(Path("outside/theirs.txt")), "theirs\n");
  EXPECT_TRUE(std::filesystem::is_symlink(Path("hydrology.dat.txt")));
  EXPECT_EQ(NodeRecords(Path("out-0000001.rst2")).size(), 1600u);
}

// The hydrology log is replaced when a run writes: a later run refused at its first output
// ("RST output file already exists"), after years of records, leaves the earlier log as it
// was and no temporary file; a run that writes replaces it with its own records.
TEST_F(LandrixRun, ARunRefusedBeforeItWritesLeavesTheHydrologyLog) {
  // 26 by 6 columns hold the log's node (25,5); two sub-steps of two stages a year.
  const Edits edits = {{1, "5"}, {3, "26"}, {4, "6"}, {12, "5"}, {43, "0.5"}};
  const RunResult first = Run("", ScratchAnswers({5}, "h", edits));
  ASSERT_EQ(first.status, 0) << first.console;
  const std::string log = testkit::ReadFile(Path("hydrology.dat.txt"));
  ASSERT_EQ(testkit::ReadLines(Path("hydrology.dat.txt")).size(), 1u + 5u * 2u * 2u);
  const RunResult refused = Run("", ScratchAnswers({5}, "h", edits));
  EXPECT_EQ(refused.status, 1) << refused.console;
  EXPECT_TRUE(refused.Has("  --- ERROR --- RST output file already exists = h-0000005.rst2")) << refused.console;
  EXPECT_TRUE(testkit::ReadFile(Path("hydrology.dat.txt")) == log);
  EXPECT_EQ(testkit::Leftovers(dir), std::vector<std::string>{});
  // A run of three years writes at its end: its own 13 records.
  const RunResult shorter = Run("", ScratchAnswers({}, "", {{1, "3"}, {3, "26"}, {4, "6"}, {12, "5"}, {43, "0.5"}}));
  ASSERT_EQ(shorter.status, 0) << shorter.console;
  const std::vector<std::string> kept = testkit::ReadLines(Path("hydrology.dat.txt"));
  ASSERT_EQ(kept.size(), 13u);
  EXPECT_TRUE(log.starts_with(kept[0] + "\n"));
}

int HiddenFiles(const testkit::ScratchDir& d) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(d.path())) n += Hidden(e.path().string());
  return n;
}

// The signals that stop a program from outside (Ctrl-C, Ctrl-\, kill, a closed terminal),
// met by both builds of the model.
const std::pair<int, const char*> kEnding[] = {
    {SIGINT, "SIGINT"}, {SIGQUIT, "SIGQUIT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGPIPE, "SIGPIPE"}};
const char* const kBuilds[] = {LANDRIX_PROGRAM, LANDRIX_EARLY_PROGRAM};

// How a run is ended from outside: a signal, a second one right after it (a wrapper
// forwarding the Ctrl-C the run had too), or a crash signal; and the line its console ends with.
struct Ending {
  int first, second;
  std::string said;
};
std::vector<Ending> Endings() {
  std::vector<Ending> e;
  for (const auto& [signal, name] : kEnding) e.push_back({signal, 0, " Run ended by signal " + std::string(name) + "\n"});
  // Repeated: the second signal may come before the first's handler or while it runs.
  for (int round = 0; round < 3; ++round) {
    e.push_back({SIGINT, SIGINT, " Run ended by signal SIGINT\n"});
    e.push_back({SIGINT, SIGTERM, " Run ended by signal SIGINT\n"});
    e.push_back({SIGHUP, SIGTERM, " Run ended by signal SIGHUP\n"});
  }
  // A crash says nothing of its own; the sanitizer build reports it its own way.
  if (rio::crash_signals_handled())
    for (const int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) e.push_back({crash, 0, ""});
  return e;
}

// A run stopped by a signal or a crash while its restart file is being written ends as the
// first signal would, leaves no temporary file and keeps the earlier file of that name. Its
// console, a file, holds every line printed before, as a whole run prints them, and then the
// ending signal's line.
TEST_F(LandrixRun, AnInterruptedRunLeavesNoTemporaryFile) {
  for (const char* program : kBuilds) {
    testkit::ScratchDir whole;
    whole.write("landrix.setup", "RST_OVERWRITE ON\n");
    const std::string full = testkit::RunProgram(program, whole, ScratchAnswers({0}, "out", kShort)).console;
    const std::size_t written = full.find(" RST2 file out-0000000.rst2 output\n");
    ASSERT_NE(written, std::string::npos) << full;
    for (const Ending& end : Endings()) {
      SCOPED_TRACE(std::string(program) + ": SIG" + sigabbrev_np(end.first) +
                   (end.second ? std::string(" then SIG") + sigabbrev_np(end.second) : ""));
      testkit::ScratchDir d;
      d.write("landrix.setup", "RST_OVERWRITE ON\n");
      d.write("out-0000000.rst2", "earlier restart\n");
      d.write("answers.txt", ScratchAnswers({0}, "out", kShort));
      testkit::PendingProgram landrix(program, d, "answers.txt", testkit::Pending::Whole, "out-0000000.rst2");
      ASSERT_TRUE(landrix.reached()) << testkit::ReadFile(d.file("console.txt"));
      EXPECT_EQ(HiddenFiles(d), 1);   // the restart's temporary file
      const int raw = landrix.end_by(end.first, end.second);
      ASSERT_TRUE(WIFSIGNALED(raw)) << raw;
      EXPECT_EQ(WTERMSIG(raw), end.first);
      EXPECT_EQ(testkit::ReadFile(d.file("out-0000000.rst2")), "earlier restart\n");
      EXPECT_EQ(HiddenFiles(d), 0);
      const std::string console = testkit::ReadFile(d.file("console.txt"));
      EXPECT_EQ(WithoutCpuTimes(console), WithoutCpuTimes(full.substr(0, written) + end.said));
    }
  }
}

// A signal sent from outside just as the restart's temporary file is made, before the run
// can have entered it for clean-up, still ends the run leaving no temporary file.
TEST_F(LandrixRun, ASignalAsTheRestartsTemporaryFileIsMadeLeavesNoTemporaryFile) {
  const std::string tracer = testkit::TracerPath();
  if (tracer.empty()) GTEST_SKIP() << "strace cannot trace here";
  std::vector<int> signals = {SIGTERM};
  // The sanitizer build reports crashes its own way.
  if (rio::crash_signals_handled()) signals.insert(signals.end(), {SIGSEGV, SIGABRT});
  const auto lay = [](const testkit::ScratchDir& d) {
    d.write("landrix.setup", "RST_OVERWRITE ON\n");
    d.write("out-0000000.rst2", "earlier restart\n");
    d.write("answers.txt", ScratchAnswers({0}, "out", kShort));
  };
  for (const char* program : kBuilds)
    for (const int signal : signals) {
      SCOPED_TRACE(std::string(program) + ": SIG" + sigabbrev_np(signal));
      testkit::ScratchDir d;
      lay(d);
      const int raw = testkit::RunSignalledAtTemporary(tracer, program, lay, d, "answers.txt", "out-0000000.rst2", signal);
      ASSERT_NE(raw, -1) << "no temporary file for the restart";
      ASSERT_TRUE(WIFSIGNALED(raw)) << raw << testkit::ReadFile(d.file("console.txt"));
      EXPECT_EQ(WTERMSIG(raw), signal);
      EXPECT_EQ(testkit::ReadFile(d.file("out-0000000.rst2")), "earlier restart\n");
      EXPECT_EQ(HiddenFiles(d), 0);
    }
}

// A signal during the append of a later raw frame cuts the file back to the frames before
// it: a frame is whole or absent. The grid's frame is larger than the write buffer, so part
// of it is in the file when the signal comes.
TEST_F(LandrixRun, AnInterruptedFrameIsCutBack) {
  for (const char* program : kBuilds) {
    for (const auto& [signal, name] : kEnding) {
      SCOPED_TRACE(std::string(program) + ": " + name);
      testkit::ScratchDir d;
      d.write("answers.txt", ScratchAnswers({0, 1}, "frames.raw", {{1, "1"}, {3, "150"}, {4, "150"}}));
      testkit::PendingProgram landrix(program, d, "answers.txt", testkit::Pending::Append, "frames.raw");
      ASSERT_TRUE(landrix.reached()) << testkit::ReadFile(d.file("console.txt"));
      const auto partial = std::filesystem::file_size(d.file("frames.raw"));
      const int raw = landrix.end_by(signal);
      ASSERT_TRUE(WIFSIGNALED(raw)) << raw;
      EXPECT_EQ(WTERMSIG(raw), signal);
      const RawFrames f = ReadRawFrames(d.file("frames.raw"), 150);
      EXPECT_EQ(f.times, (std::vector<int>{0}));
      EXPECT_TRUE(f.whole);
      EXPECT_LT(std::filesystem::file_size(d.file("frames.raw")), partial);
    }
  }
}

// A run piped into a reader that goes away (a pager quit early, head) ends at its next
// console write by SIGPIPE as by the other ending signals: no temporary file is left and
// the output in place before is kept whole.
TEST_F(LandrixRun, AReaderGoneFromTheConsolePipeEndsTheRunLeavingNoTemporaryFile) {
  for (const char* program : kBuilds) {
    SCOPED_TRACE(program);
    testkit::ScratchDir d;
    // A 20 x 20 surface reported every year, far longer than the pipe holds of its console.
    d.write("answers.txt", ScratchAnswers({0, 300}, "out", {{1, "300"}, {2, "1"}, {3, "20"}, {4, "20"}}));
    // The reader reads until the first output is said to be written, then goes.
    const std::string first = " RST2 file out-0000000.rst2 output\n";
    const testkit::ReaderGone r = testkit::RunIntoReaderThatGoes(program, d.path().string(), "answers.txt", first);
    const int raw = r.raw;
    ASSERT_NE(r.seen.find(first), std::string::npos) << r.seen;
    ASSERT_TRUE(WIFSIGNALED(raw)) << raw;
    EXPECT_EQ(WTERMSIG(raw), SIGPIPE);
    EXPECT_EQ(HiddenFiles(d), 0);
    EXPECT_EQ(NodeRecords(d.file("out-0000000.rst2")).size(), 400u);
    EXPECT_FALSE(std::filesystem::exists(d.file("out-0000300.rst2")));
  }
}

// The error log and the echo file hold every record as it comes: a run killed outright keeps
// the header and the warning it logged.
TEST_F(LandrixRun, AKilledRunKeepsItsLogs) {
  dir.write("landrix.setup", "ECHO run.echo\n");
  // ModeDir 1 is changed with a warning at the first step of a run far too long to finish.
  dir.write("answers.txt", ScratchAnswers({1000000}, "out", {{1, "1000000"}, {8, "1"}}));
  testkit::PendingProgram landrix(LANDRIX_PROGRAM, dir, "answers.txt", testkit::Pending::None);
  const std::string warning = "  --- WARNING --- ModeDir=1 no longer supported ... changing to ModeDir=0";
  const auto logged = [&](const std::string& name) {
    const std::string log = testkit::ReadFile(Path(name));
    return log.find(warning + "\n") != std::string::npos;
  };
  ASSERT_TRUE(testkit::WaitUntil([&] { return logged("LandrixErrors.txt") && logged("run.echo"); }))
      << testkit::ReadFile(Path("console.txt"));
  const int raw = landrix.end_by(SIGKILL);
  ASSERT_TRUE(WIFSIGNALED(raw)) << raw;
  const std::vector<std::string> errors = testkit::ReadLines(Path("LandrixErrors.txt"));
  ASSERT_GE(errors.size(), 4u);
  EXPECT_EQ(errors[0].rfind("  Error Log File : Time = ", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1], "  " + std::string(50, '-'));
  EXPECT_EQ(errors[2], "");
  EXPECT_EQ(errors.back(), warning);
  const std::vector<std::string> echo = testkit::ReadLines(Path("run.echo"));
  ASSERT_GE(echo.size(), 4u);
  EXPECT_EQ(echo[0].rfind("  Echo File : Time = ", 0), 0u) << echo[0];
  EXPECT_EQ(echo[3], " -- Echoing to file run.echo");
}

}  // namespace
}  // namespace landrix_e2e
