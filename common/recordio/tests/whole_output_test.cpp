#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "failing_runs.h"
#include "recordio.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using WholeOutput = testkit::ScratchTest;
using FixedName = testkit::ScratchTest;

const std::string kOld = "earlier output\n";

std::string Big(std::size_t n) { return std::string(n, 'x'); }

TEST_F(WholeOutput, AppearsOnlyWhenClosedAndKeepsTheOldFileUntilThen) {
  dir.write("out.txt", kOld);
  ::chmod(Path("out.txt").c_str(), 0640);
  rio::TextWriter w;
  ASSERT_TRUE(w.open_whole(Path("out.txt")));
  EXPECT_EQ(w.name(), Path("out.txt"));
  EXPECT_NE(w.written_name(), Path("out.txt"));
  EXPECT_EQ(fs::path(w.written_name()).parent_path(), dir.path());
  w.line("new");
  EXPECT_EQ(testkit::ReadFile(Path("out.txt")), kOld);
  ASSERT_TRUE(w.close());
  EXPECT_EQ(testkit::ReadFile(Path("out.txt")), "new\n");
  EXPECT_EQ(fs::status(Path("out.txt")).permissions(), fs::perms(0640));
  EXPECT_TRUE(testkit::Leftovers(dir).empty());

  // Nothing written: an empty file is the complete output.
  ASSERT_TRUE(w.open_whole(Path("empty.txt")));
  ASSERT_TRUE(w.close());
  EXPECT_TRUE(fs::exists(Path("empty.txt")));
  EXPECT_EQ(fs::file_size(Path("empty.txt")), 0u);
  // A new file gets the permissions of any new file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(fs::status(Path("empty.txt")).permissions(), fs::perms(0666 & ~mask));
}

TEST_F(WholeOutput, AFailedWriteOrAnAbandonedWriterLeavesTheOldFile) {
  dir.write("out.txt", kOld);
  {
    testkit::FileSizeLimit full(4096);
    rio::TextWriter w;
    ASSERT_TRUE(w.open_whole(Path("out.txt")));
    w.write(Big(20000));
    EXPECT_FALSE(w.close());
    ASSERT_TRUE(w.open_whole(Path("new.txt")));
    w.write(Big(20000));
    EXPECT_FALSE(w.close());
  }
  {
    rio::TextWriter w;
    ASSERT_TRUE(w.open_whole(Path("out.txt")));
    w.line("never finished");
  }
  {
    rio::TextWriter w;   // finished but never committed
    ASSERT_TRUE(w.open_whole(Path("out.txt")));
    w.line("finished");
    ASSERT_TRUE(w.finish());
    EXPECT_TRUE(fs::exists(w.written_name()));
  }
  EXPECT_EQ(testkit::FolderFiles(dir), (std::map<std::string, std::string>{{"out.txt", kOld}}));
  EXPECT_TRUE(testkit::Leftovers(dir).empty());
}

TEST_F(WholeOutput, AnAppendThatFailsIsUndone) {
  dir.write("log.txt", kOld);
  dir.write("side.log", kOld);
  {
    testkit::FileSizeLimit full(4096);
    rio::TextWriter w;
    ASSERT_TRUE(w.open(Path("log.txt"), true));
    w.write(Big(20000));
    EXPECT_FALSE(w.close());
    ASSERT_TRUE(w.open_fixed_name(Path("side.log"), true));
    w.write(Big(20000));
    EXPECT_FALSE(w.close());
  }
  EXPECT_EQ(testkit::ReadFile(Path("log.txt")), kOld);
  EXPECT_EQ(testkit::ReadFile(Path("side.log")), kOld);
  // One that succeeds adds its records.
  rio::TextWriter w;
  ASSERT_TRUE(w.open(Path("log.txt"), true));
  w.line("more");
  ASSERT_TRUE(w.close());
  EXPECT_EQ(testkit::ReadFile(Path("log.txt")), kOld + "more\n");
}

TEST_F(WholeOutput, FinishedOutputsAreCommittedTogether) {
  dir.write("a.txt", kOld);
  rio::TextWriter a, b;
  ASSERT_TRUE(a.open_whole(Path("a.txt")));
  ASSERT_TRUE(b.open_whole(Path("b.txt")));
  a.line("A");
  b.line("B");
  ASSERT_TRUE(a.finish());
  ASSERT_TRUE(b.finish());
  // The finished bytes can be read back before they take the final name.
  EXPECT_EQ(testkit::ReadFile(a.written_name()), "A\n");
  EXPECT_EQ(testkit::ReadFile(Path("a.txt")), kOld);
  ASSERT_TRUE(a.commit());
  ASSERT_TRUE(b.commit());
  EXPECT_TRUE(b.close());   // nothing left to do
  EXPECT_EQ(testkit::FolderFiles(dir), (std::map<std::string, std::string>{{"a.txt", "A\n"}, {"b.txt", "B\n"}}));
}

TEST_F(WholeOutput, UnopenableNamesLinksAndDevices) {
  rio::TextWriter w;
  EXPECT_FALSE(w.open_whole(Path("no/such/dir/out.txt")));
  EXPECT_FALSE(w.open_whole(dir.path().string()));   // a folder
  EXPECT_TRUE(testkit::Leftovers(dir).empty());

  // A user's name that links to a file: the file gets the output, the link stays.
  dir.write("target.txt", kOld);
  fs::create_symlink("target.txt", Path("link.txt"));
  ASSERT_TRUE(w.open_whole(Path("link.txt")));
  w.line("through the link");
  ASSERT_TRUE(w.close());
  EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
  EXPECT_EQ(testkit::ReadFile(Path("target.txt")), "through the link\n");

  // A device is written in place, never replaced.
  if (fs::exists("/dev/null")) {
    ASSERT_TRUE(w.open_whole("/dev/null"));
    w.line("gone");
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
  }
}

// A name that leads to a pipe through links whose last one names no path (/dev/fd/N, and a
// user's link to it) is written in place, also where only a new file may be made.
TEST_F(WholeOutput, PipesReachedThroughLinksAreWrittenInPlace) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string fdName = "/dev/fd/" + std::to_string(ends[1]);
  if (!fs::exists(fdName)) GTEST_SKIP() << "no /dev/fd";
  fs::create_symlink(fdName, Path("link.txt"));
  for (const std::string& name : {fdName, Path("link.txt")})
    for (const rio::Whole how : {rio::Whole::Replace, rio::Whole::NewOnly}) {
      rio::TextWriter w;
      ASSERT_TRUE(w.open_whole(name, how)) << name;
      w.line("through the pipe");
      EXPECT_TRUE(w.close()) << name;
    }
  ::close(ends[1]);
  std::string got;
  char buffer[256];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
  ::close(ends[0]);
  std::string expected;
  for (int k = 0; k < 4; ++k) expected += "through the pipe\n";
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
  EXPECT_TRUE(testkit::Leftovers(dir).empty());
}

// A link to no file yet: the file it leads to is made whole, through a chain of links and
// across folders; a failed output leaves no file there. A loop or a folder that is not
// there is refused.
TEST_F(WholeOutput, DanglingLinksLeadToAFileMadeWhole) {
  fs::create_directory(Path("sub"));
  fs::create_symlink("sub/first.txt", Path("link.txt"));
  fs::create_symlink("second.txt", Path("sub/first.txt"));   // relative to its own folder
  {
    rio::TextWriter abandoned;
    ASSERT_TRUE(abandoned.open_whole(Path("link.txt")));
    abandoned.line("half");
    EXPECT_FALSE(fs::exists(Path("sub/second.txt")));
  }
  EXPECT_FALSE(fs::exists(Path("sub/second.txt")));
  EXPECT_TRUE(testkit::Leftovers(dir).empty());
  rio::TextWriter w;
  ASSERT_TRUE(w.open_whole(Path("link.txt")));
  w.line("whole");
  EXPECT_FALSE(fs::exists(Path("sub/second.txt")));
  ASSERT_TRUE(w.close());
  EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
  EXPECT_TRUE(fs::is_symlink(Path("sub/first.txt")));
  EXPECT_EQ(testkit::ReadFile(Path("sub/second.txt")), "whole\n");

  fs::create_symlink("nowhere/x.txt", Path("nofolder.txt"));
  fs::create_symlink("loop.txt", Path("loop.txt"));
  for (const char* name : {"nofolder.txt", "loop.txt"}) {
    EXPECT_FALSE(w.open_whole(Path(name))) << name;
    fs::remove(Path(name));
  }
  EXPECT_TRUE(testkit::Leftovers(dir).empty());
}

TEST_F(WholeOutput, NewOnlyNeverReplacesAFile) {
  dir.write("kept.txt", kOld);
  rio::TextWriter w;
  EXPECT_FALSE(w.open_whole(Path("kept.txt"), rio::Whole::NewOnly));
  ASSERT_TRUE(w.open_whole(Path("late.txt"), rio::Whole::NewOnly));
  w.line("mine");
  dir.write("late.txt", kOld);   // appears while the output is written
  EXPECT_FALSE(w.close());
  ASSERT_TRUE(w.open_whole(Path("fresh.txt"), rio::Whole::NewOnly));
  w.line("mine");
  ASSERT_TRUE(w.close());
  EXPECT_EQ(testkit::FolderFiles(dir), (std::map<std::string, std::string>{
                                           {"kept.txt", kOld}, {"late.txt", kOld}, {"fresh.txt", "mine\n"}}));
  EXPECT_TRUE(testkit::Leftovers(dir).empty());
}

TEST_F(FixedName, LinksAndOtherEntriesAreRefusedNeverFollowed) {
  dir.write("elsewhere.txt", kOld);
  fs::create_symlink("elsewhere.txt", Path("side.txt"));
  fs::create_symlink("missing.txt", Path("dangling.txt"));
  fs::create_directory(Path("folder.txt"));
  ASSERT_EQ(::mkfifo(Path("pipe.txt").c_str(), 0600), 0);
  for (const char* name : {"side.txt", "dangling.txt", "folder.txt", "pipe.txt"}) {
    rio::TextWriter whole, inPlace, appended;
    EXPECT_FALSE(whole.open_whole(Path(name), rio::Whole::FixedName)) << name;
    EXPECT_FALSE(inPlace.open_fixed_name(Path(name))) << name;
    EXPECT_FALSE(appended.open_fixed_name(Path(name), true)) << name;
    EXPECT_EQ(rio::open_fixed_name(Path(name)), nullptr) << name;
  }
  EXPECT_EQ(testkit::ReadFile(Path("elsewhere.txt")), kOld);
  EXPECT_FALSE(fs::exists(Path("missing.txt")));

  // A regular file is emptied, or appended to.
  dir.write("log.txt", kOld);
  rio::TextWriter log;
  ASSERT_TRUE(log.open_fixed_name(Path("log.txt"), true));
  log.line("more");
  ASSERT_TRUE(log.close());
  EXPECT_EQ(testkit::ReadFile(Path("log.txt")), kOld + "more\n");
  ASSERT_TRUE(log.open_fixed_name(Path("log.txt")));
  log.line("anew");
  ASSERT_TRUE(log.close());
  EXPECT_EQ(testkit::ReadFile(Path("log.txt")), "anew\n");
  ASSERT_TRUE(log.open_whole(Path("log.txt"), rio::Whole::FixedName));
  log.line("whole");
  ASSERT_TRUE(log.close());
  EXPECT_EQ(testkit::ReadFile(Path("log.txt")), "whole\n");
}

}  // namespace
