// Files that grow record by record: each record is in the file as soon as it is written,
// a record the file cannot take is cut back off, and an append under way when a signal ends
// the program is cut back to where it began. Durable outputs are synced before their rename
// and their folder after it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "failing_runs.h"
#include "placing_steps.h"
#include "recordio.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using RecordAppender = testkit::ScratchTest;
using Start = rio::RecordAppender::Start;

TEST_F(RecordAppender, EachRecordIsInTheFileAtOnce) {
  dir.write("log.txt", "earlier\n");
  rio::RecordAppender log;
  ASSERT_TRUE(log.open(Path("log.txt"), Start::Append));
  ASSERT_TRUE(log.line("first"));
  EXPECT_EQ(testkit::ReadFile(Path("log.txt")), "earlier\nfirst\n");
  ASSERT_TRUE(log.lines("second\nthird\n"));
  EXPECT_EQ(testkit::ReadFile(Path("log.txt")), "earlier\nfirst\nsecond\nthird\n");
  // A killed program keeps them: nothing waits in the program for a close.
  const int raw = testkit::WaitChild(testkit::ForkChild([&] {
    log.line("fourth");
    ::raise(SIGKILL);
    return 0;
  }));
  EXPECT_TRUE(WIFSIGNALED(raw));
  EXPECT_TRUE(log.close());
  EXPECT_EQ(testkit::ReadFile(Path("log.txt")), "earlier\nfirst\nsecond\nthird\nfourth\n");
}

TEST_F(RecordAppender, HowEachStartTreatsAnExistingName) {
  dir.write("old.txt", "old\n");
  fs::create_symlink(Path("old.txt"), Path("link.txt"));
  struct Case {
    Start how;
    std::string name;
    bool opens;
    std::string after;   // old.txt after one record
  };
  const Case cases[] = {
      {Start::Append, "old.txt", true, "old\nrecord\n"},
      {Start::Append, "missing.txt", true, "old\n"},
      {Start::New, "old.txt", false, "old\n"},
      {Start::New, "link.txt", false, "old\n"},    // a link is an entry of that name
      {Start::Emptied, "link.txt", false, "old\n"},   // never written through
      {Start::Emptied, "old.txt", true, "record\n"},
      {Start::AppendFixed, "link.txt", false, "old\n"},
      {Start::AppendFixed, "old.txt", true, "old\nrecord\n"},
      {Start::New, "new.txt", true, "old\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rio::RecordAppender log;
    EXPECT_EQ(log.open(Path(c.name), c.how), c.opens);
    EXPECT_EQ(log.line("record"), c.opens);
    EXPECT_EQ(log.close(), c.opens);
    EXPECT_EQ(testkit::ReadFile(Path("old.txt")), c.after);
    if (c.opens && c.name != "old.txt") {
      EXPECT_EQ(testkit::ReadFile(Path(c.name)), "record\n");
    }
    dir.write("old.txt", "old\n");
  }
}

TEST_F(RecordAppender, ARecordTheFileCannotTakeIsCutBackAndTheFileTakesNoMore) {
  dir.write("log.txt", "earlier\n");
  rio::RecordAppender log;
  ASSERT_TRUE(log.open(Path("log.txt"), Start::Append));
  {
    testkit::FileSizeLimit full(20);
    EXPECT_TRUE(log.line("short"));
    EXPECT_FALSE(log.line("a record past the limit"));
  }
  EXPECT_FALSE(log.line("x"));   // room again, but a gap would follow
  EXPECT_TRUE(log.failed());
  EXPECT_FALSE(log.close());
  EXPECT_EQ(testkit::ReadFile(Path("log.txt")), "earlier\nshort\n");
}

// In a child process, as the programs meet signals: an append of which part has reached the
// file when the signal comes is cut back, and the program then ends as the signal would.
TEST_F(RecordAppender, ASignalCutsAnAppendUnderWayBack) {
  for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE}) {
    SCOPED_TRACE(strsignal(signal));
    dir.write("frames.txt", "frame 1\n");
    const int raw = testkit::WaitChild(testkit::ForkChild([&] {
      std::freopen("/dev/null", "w", stdout);   // the line that names the signal
      rio::install_program_signals();
      rio::TextWriter w;
      if (!w.open(Path("frames.txt"), true)) return 2;
      // More than the write buffer holds: part of it is in the file.
      w.write(std::string(3 << 20, 'x'));
      if (fs::file_size(Path("frames.txt")) <= 8) return 3;
      ::raise(signal);
      return 4;
    }));
    ASSERT_TRUE(WIFSIGNALED(raw)) << raw;
    EXPECT_EQ(WTERMSIG(raw), signal);
    EXPECT_EQ(fs::file_size(Path("frames.txt")), 8u);
  }
  // A finished append is no longer cut back by a later signal.
  const int raw = testkit::WaitChild(testkit::ForkChild([&] {
    std::freopen("/dev/null", "w", stdout);
    rio::install_program_signals();
    rio::TextWriter w;
    if (!w.open(Path("frames.txt"), true)) return 2;
    w.line("frame 2");
    if (!w.close()) return 3;
    rio::RecordAppender log;
    if (!log.open(Path("frames.txt"), Start::Append) || !log.line("frame 3")) return 4;
    ::raise(SIGTERM);
    return 5;
  }));
  EXPECT_TRUE(WIFSIGNALED(raw)) << raw;
  EXPECT_EQ(testkit::ReadFile(Path("frames.txt")), "frame 1\nframe 2\nframe 3\n");
}

TEST_F(RecordAppender, ADurableOutputIsSyncedBeforeItsRenameAndItsFolderAfter) {
  const testkit::PlacingSteps steps;
  for (const rio::Sync sync : {rio::Sync::Durable, rio::Sync::Plain}) {
    const std::string name = sync == rio::Sync::Durable ? "saved.txt" : "plain.txt";
    rio::TextWriter w;
    ASSERT_TRUE(w.open_whole(Path(name), rio::Whole::Replace, sync));
    w.line("saved");
    ASSERT_TRUE(w.close());
    EXPECT_EQ(steps.of(name), sync == rio::Sync::Durable ? steps.Durable() : steps.Plain());
  }
}

}  // namespace
