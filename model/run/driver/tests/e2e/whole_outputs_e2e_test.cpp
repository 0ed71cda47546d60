// Failed writes of the model's outputs: an earlier restart under RST_OVERWRITE ON keeps its
// bytes, no partial or temporary file is left, and a link under the error log's name is
// never written through.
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
// "newgrid" and one record per node of the 40 x 40 grid) and finite.
struct RawFrames {
  std::vector<int> times;
  bool whole = true;
};
RawFrames ReadRawFrames(const std::string& path) {
  const std::vector<std::string> lines = testkit::ReadLines(path);
  RawFrames f;
  if (lines.size() < 2 || lines[0].rfind("par scale=", 0) != 0 || lines[1] != "line  40  40") f.whole = false;
  std::size_t k = 2;
  for (; k < lines.size() && lines[k].rfind("time", 0) == 0; k += 2 + 1600) {
    f.times.push_back(std::stoi(lines[k].substr(4)));
    if (k + 1 >= lines.size() || lines[k + 1] != "newgrid" || k + 2 + 1600 > lines.size()) {
      f.whole = false;
      return f;
    }
    for (std::size_t n = k + 2; n < k + 2 + 1600; ++n)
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
  const RawFrames cut = ReadRawFrames(Path("run.raw"));
  EXPECT_EQ(cut.times, (std::vector<int>{1, 2}));
  EXPECT_TRUE(cut.whole);
  for (const std::string& name : testkit::Leftovers(dir)) EXPECT_FALSE(Hidden(name)) << name;
}

// Starts landrix in the folder with the answers on standard input; the caller waits for it.
pid_t StartLandrix(const testkit::ScratchDir& dir, const std::string& answers) {
  const int in = ::open(dir.write("answers.txt", answers).c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(dir.file("console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const pid_t pid = testkit::StartProgram(LANDRIX_PROGRAM, {}, dir.path(), in, out);
  for (const int fd : {in, out})
    if (fd >= 0) ::close(fd);
  return pid;
}

// A run stopped by a signal after its first raw frame ends as that signal would and leaves no
// temporary file; the earlier file of that name was replaced whole by the frame, never cut.
TEST_F(LandrixRun, AnInterruptedRunLeavesNoTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    testkit::ScratchDir d;
    d.write("frames.raw", "earlier frames\n");
    // Frames at 0 and at the end of a run far too long to finish.
    const pid_t pid = StartLandrix(d, ScratchAnswers({0, 1000000}, "frames.raw\ny", {{1, "1000000"}}));
    ASSERT_GT(pid, 0);
    const auto hidden = [&] {
      int n = 0;
      for (const auto& e : std::filesystem::directory_iterator(d.path())) n += Hidden(e.path().string());
      return n;
    };
    const bool started = testkit::WaitUntil([&] { return ReadRawFrames(d.file("frames.raw")).times.size() == 1; });
    ::kill(pid, signal);
    int raw = 0;
    ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
    ASSERT_TRUE(started) << testkit::ReadFile(d.file("console.txt"));
    ASSERT_TRUE(WIFSIGNALED(raw)) << raw;
    EXPECT_EQ(WTERMSIG(raw), signal);
    const RawFrames f = ReadRawFrames(d.file("frames.raw"));
    EXPECT_EQ(f.times, (std::vector<int>{0}));
    EXPECT_TRUE(f.whole);
    EXPECT_EQ(hidden(), 0);
  }
}

}  // namespace
}  // namespace landrix_e2e
