// Where the model's console goes: on a terminal each line as it is printed, though a run
// sends it in blocks into a file or pipe; with a standard descriptor closed at the start
// (as some schedulers start a run), nowhere, and into none of the files the run writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "failing_runs.h"
#include "landrix_run.h"
#include "pending_output.h"
#include "terminal.h"
#include "wait_until.h"

namespace landrix_e2e {
namespace {

const char* const kBuilds[] = {LANDRIX_PROGRAM, LANDRIX_EARLY_PROGRAM};

// A 40 x 40 surface run for one year, its restart at year 0.
std::string ShortRun() { return ScratchAnswers({0}, "out", {{1, "1"}}); }

// On a terminal every line printed shows before the run goes on: caught as its restart is
// being written, the terminal shows the whole console up to it, as a whole run prints it.
TEST_F(LandrixRun, ATerminalShowsEachLineAsItIsPrinted) {
  for (const char* program : kBuilds) {
    SCOPED_TRACE(program);
    testkit::ScratchDir whole;
    const std::string full = testkit::RunProgram(program, whole, ShortRun()).console;
    const std::size_t written = full.find(" RST2 file out-0000000.rst2 output\n");
    ASSERT_NE(written, std::string::npos) << full;
    testkit::Terminal terminal;
    if (!terminal.ready()) GTEST_SKIP() << "no pseudo-terminal here";
    const int slave = terminal.open_slave();
    ASSERT_GE(slave, 0);
    testkit::ScratchDir d;
    d.write("answers.txt", ShortRun());
    testkit::PendingProgram landrix(program, d, "answers.txt", testkit::Pending::Whole, "out-0000000.rst2", slave);
    ::close(slave);
    ASSERT_TRUE(landrix.reached()) << terminal.shown();
    const std::string before = WithoutCpuTimes(full.substr(0, written));
    EXPECT_TRUE(testkit::WaitUntil([&] { return WithoutCpuTimes(terminal.shown()) == before; }))
        << WithoutCpuTimes(terminal.shown());
  }
}

// The files of a run, its console with them, each line's CPU figures and clock time left out.
std::map<std::string, std::string> RunFiles(const testkit::ScratchDir& d) {
  std::map<std::string, std::string> files = testkit::FolderFiles(d, {"answers.txt"});
  for (auto& [name, text] : files) {
    std::string kept;
    for (const std::string& line : testkit::SplitLines(WithoutCpuTimes(text)))
      kept += line.substr(0, line.find("Time =")) + "\n";
    text = kept;
  }
  return files;
}

// A run started with standard descriptors closed writes the files, and ends with the status,
// of the same run with them on the null device.
TEST_F(LandrixRun, AClosedStandardDescriptorTakesNoneOfTheRunsFiles) {
  for (const char* program : kBuilds)
    for (const testkit::ClosedStart& start : testkit::kClosedStarts) {
      SCOPED_TRACE(std::string(program) + start.closed);
      testkit::ScratchDir closed, nulled;
      testkit::ProgramCall call;
      call.answerFile = "answers.txt";
      call.redirections = start.closed;
      const int status = testkit::RunProgram(program, closed, ShortRun(), call).status;
      call.redirections = start.nulled;
      EXPECT_EQ(status, testkit::RunProgram(program, nulled, ShortRun(), call).status);
      EXPECT_EQ(RunFiles(closed), RunFiles(nulled));
    }
}

// The slope threshold line says the diffusion that runs: ON for a positive s0max, whose
// threshold form moves the surface, OFF for 0 and below, which run the linear diffusion alike.
TEST_F(LandrixRun, TheSlopeThresholdLineSaysTheDiffusionThatRuns) {
  const struct {
    const char *s0max, *name;
    bool threshold;
  } cases[] = {{"0.5", "sp", true}, {"0", "sz", false}, {"-0.5", "sn", false}};
  for (const char* program : kBuilds) {
    SCOPED_TRACE(program);
    for (const auto& c : cases) {
      std::filesystem::remove(Path(std::string(c.name) + "-0000005.rst2"));
      const RunResult r =
          Run("", ScratchAnswers({5}, c.name, {{1, "5"}, {3, "10"}, {4, "10"}, {21, "0.05"}, {51, c.s0max}}), program);
      ASSERT_EQ(r.status, 0) << r.console;
      EXPECT_TRUE(r.Has(c.threshold ? "  -- Slope Threshold mode ON" : "  -- Slope Threshold mode OFF")) << r.console;
      EXPECT_FALSE(r.Has(c.threshold ? "  -- Slope Threshold mode OFF" : "  -- Slope Threshold mode ON"));
    }
    const std::vector<std::string> linear = NodeRecords(Path("sz-0000005.rst2"));
    ASSERT_FALSE(linear.empty());
    EXPECT_NE(NodeRecords(Path("sp-0000005.rst2")), linear);
    EXPECT_EQ(NodeRecords(Path("sn-0000005.rst2")), linear);
  }
}

}  // namespace
}  // namespace landrix_e2e
