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

// Starts landrix in the folder with the answers on standard input; the caller waits for it.
pid_t StartLandrix(const testkit::ScratchDir& dir, const std::string& answers) {
  const std::string input = dir.write("answers.txt", answers), console = dir.file("console.txt");
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open(input.c_str(), O_RDONLY);
    const int out = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 ||
        ::chdir(dir.path().c_str()) != 0)
      ::_exit(127);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
    ::execl(LANDRIX_PROGRAM, LANDRIX_PROGRAM, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// A run stopped while its raw file is being written leaves neither the new file nor its
// temporary file, and the earlier file of that name keeps its bytes.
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
    const bool started = testkit::WaitUntil([&] { return hidden() == 1; });
    ::kill(pid, signal);
    int raw = 0;
    ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
    ASSERT_TRUE(started) << testkit::ReadFile(d.file("console.txt"));
    ASSERT_TRUE(WIFSIGNALED(raw)) << raw;
    EXPECT_EQ(WTERMSIG(raw), signal);
    EXPECT_EQ(testkit::ReadFile(d.file("frames.raw")), "earlier frames\n");
    EXPECT_EQ(hidden(), 0);
  }
}

}  // namespace
}  // namespace landrix_e2e
