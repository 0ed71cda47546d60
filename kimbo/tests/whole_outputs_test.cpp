// Failed writes: a full disk or an output that cannot take its name is reported, never
// said to be written, leaves earlier files as they were and ends the program with status 1.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "child_process.h"
#include "network_fixture.h"
#include "failing_runs.h"

namespace kimbo::testing {
namespace {

using KimboWholeOutputs = testkit::ScratchTest;

TEST_F(KimboWholeOutputs, FullDiskIsReportedAndEarlierFilesKept) {
  dir.write("net.rst2", Rst2Text(MeetingRestart(true)));
  // Earlier outputs of 16 KB; the limit lets each new one reach 1 KB only.
  dir.write("named.hyp", std::string(16384, 'k'));
  const auto before = testkit::FolderFiles(dir, {"console.txt", "answers.txt"});
  const std::string answers =
      "input net.rst2\nanalyse hyp full.hyp\nset clobber\nanalyse hyp named.hyp\nexit\n";
  testkit::ProgramCall call;
  call.answerFile = "answers.txt";
  const auto run = testkit::RunWithFileLimit(KIMBO_PROGRAM, dir, answers, 1, call);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.console.find(" -- Error writing file #full.hyp#"), std::string::npos) << run.console;
  EXPECT_NE(run.console.find(" -- Error writing file #named.hyp#"), std::string::npos);
  EXPECT_EQ(run.console.find("Hypsometry written"), std::string::npos);
  EXPECT_TRUE(testkit::ChangedFiles(before, testkit::FolderFiles(dir, {"console.txt", "answers.txt"})).empty());
  EXPECT_TRUE(testkit::Leftovers(dir).empty());
}

TEST_F(KimboWholeOutputs, ALogTheDiskCannotHoldKeepsItsWholeRecords) {
  dir.write("net.rst2", Rst2Text(MeetingRestart(true)));
  std::string answers = "output full.log\ninput net.rst2\n";
  for (int k = 0; k < 40; ++k) answers += "analyse energy\n";   // beyond its 1 KB of log, no other file
  answers += "exit\n";
  testkit::ProgramCall call;
  call.answerFile = "answers.txt";
  const auto run = testkit::RunWithFileLimit(KIMBO_PROGRAM, dir, answers, 1, call);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(testkit::Occurrences(run.console, " -- Error writing file #full.log#"), 1) << run.console;
  // The records that fitted, each whole: the start of what a run without the limit logs.
  const std::string log = testkit::ReadFile(Path("full.log"));
  ASSERT_FALSE(log.empty());
  EXPECT_LE(log.size(), 1024u);
  EXPECT_EQ(log.back(), '\n');
  testkit::ScratchDir free;
  free.write("net.rst2", Rst2Text(MeetingRestart(true)));
  ASSERT_EQ(RunProgram(free, answers).status, 0);
  const std::string whole = testkit::ReadFile(free.file("full.log"));
  EXPECT_GT(whole.size(), 1024u);
  EXPECT_EQ(whole.substr(0, log.size()), log);
  EXPECT_TRUE(testkit::Leftovers(dir).empty());
}

TEST_F(KimboWholeOutputs, AnOutputThatCannotBeOpenedEndsWithStatus1) {
  dir.write("net.rst2", Rst2Text(MeetingRestart(true)));
  std::filesystem::create_directory(Path("folder"));
  dir.write("kept.lnk", "mine\n");
  struct Case {
    std::string command, message;
  } const cases[] = {
      {"analyse hyp folder", "  -- Error opening file #folder#"},
      {"analyse fractal missing/x.hck", " --Error opening Hack analysis output file missing/x.hck"},
      {"analyse links output kept.lnk", " -- Error opening Links output file kept.lnk"},
      {"output folder", " --- ERROR --- Cannot open output file folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const RunResult r = RunProgram(dir, "input net.rst2\n" + c.command + "\nanalyse energy\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(" " + c.message + "\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Energy Statistics"), std::string::npos);   // the analyses go on
  }
  EXPECT_EQ(testkit::ReadFile(Path("kept.lnk")), "mine\n");
  EXPECT_TRUE(testkit::Leftovers(dir).empty());
}

TEST_F(KimboWholeOutputs, NormalRunStillEndsWithStatus0) {
  dir.write("net.rst2", Rst2Text(MeetingRestart(true)));
  const RunResult r = RunProgram(dir, "input net.rst2\nanalyse hyp\nexit\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("  -- Hypsometry written to net.hyp\n"), std::string::npos) << r.output;
  EXPECT_TRUE(testkit::Leftovers(dir).empty());
}

// A session piped into a reader that goes away (a pager quit early) ends by SIGPIPE at its
// next console write, as by the other ending signals: the output written before is whole,
// none after it is made and no temporary file is left.
TEST_F(KimboWholeOutputs, AReaderGoneFromTheConsolePipeEndsTheSession) {
  dir.write("net.rst2", Rst2Text(MeetingRestart(true)));
  std::string answers = "input net.rst2\nanalyse hyp a.hyp\n";
  // Far more console than a pipe holds before the last command.
  for (int k = 0; k < 400; ++k) answers += "help\n";
  dir.write("answers.txt", answers + "analyse hyp b.hyp\nexit\n");
  const std::string written = "  -- Hypsometry written to a.hyp\n";
  const testkit::ReaderGone r = testkit::RunIntoReaderThatGoes(KIMBO_PROGRAM, dir.path().string(), "answers.txt", written);
  const int raw = r.raw;
  ASSERT_NE(r.seen.find(written), std::string::npos) << r.seen;
  ASSERT_TRUE(WIFSIGNALED(raw)) << raw;
  EXPECT_EQ(WTERMSIG(raw), SIGPIPE);
  EXPECT_FALSE(testkit::ReadFile(Path("a.hyp")).empty());
  EXPECT_FALSE(std::filesystem::exists(Path("b.hyp")));
  EXPECT_TRUE(testkit::Leftovers(dir).empty());
}

}  // namespace
}  // namespace kimbo::testing
