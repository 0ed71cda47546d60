// Failing runs against earlier files: a full disk, names that cannot be opened, a link
// under the error log's fixed name. Earlier files keep their bytes; nothing is left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "failing_runs.h"
#include "program_run.h"
#include "wait_until.h"

namespace {

using cadharvest_test::Answers;
using testkit::FolderFiles;
using testkit::Leftovers;

std::string Drawing(int points) {
  std::string d = "0\nSECTION\n2\nENTITIES\n";
  for (int k = 1; k <= points; ++k)
    d += "0\nPOINT\n8\nA\n10\n" + std::to_string(k) + ".5\n20\n150\n30\n250\n";
  return d + "0\nENDSEC\n0\nEOF\n";
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using CadharvestWholeOutputs = testkit::ScratchTest;

TEST_F(CadharvestWholeOutputs, FailingRunsKeepEarlierFilesAndLeaveNothingBehind) {
  struct Case {
    const char* what;
    std::string answers;
    int limitKiB;   // 0: no limit
    const char* message;
  };
  const Case cases[] = {
      {"full disk", Answers("in.dxf", "pts.dat"), 8, "Cannot write point file pts.dat"},
      {"full disk, new name", Answers("in.dxf", "new.dat"), 8, "Cannot write point file new.dat"},
      {"no such folder", Answers("in.dxf", "nodir/pts.dat"), 0, "Cannot open point file nodir/pts.dat"},
      {"a folder as point file", Answers("in.dxf", "sub"), 0, "Cannot open point file sub"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testkit::ScratchDir d;
    d.write("in.dxf", Drawing(1000));   // about 65 KB of points
    d.write("pts.dat", std::string(16384, 'p'));
    std::filesystem::create_directory(d.file("sub"));
    const auto before = FolderFiles(d);
    const auto run = c.limitKiB ? testkit::RunWithFileLimit(CADHARVEST_PROGRAM, d, c.answers, c.limitKiB)
                                : cadharvest_test::RunProgram(d, c.answers);
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(Has(run.console, c.message)) << run.console;
    EXPECT_TRUE(testkit::ChangedFiles(before, FolderFiles(d)).empty());
    EXPECT_TRUE(Leftovers(d).empty());
  }
}

// A link to no file yet under the point file's name: the file it leads to appears whole at
// the end of a run that ends well, and not at all after a failed one; the link stays a link.
TEST_F(CadharvestWholeOutputs, ALinkToNoFileYetLeadsToAWholeFile) {
  dir.write("in.dxf", Drawing(1000));
  const std::string target = testkit::LinkToNoFileYet(dir, "pts.dat");
  const auto failed = testkit::RunWithFileLimit(CADHARVEST_PROGRAM, dir, Answers("in.dxf", "pts.dat"), 8);
  EXPECT_NE(failed.status, 0);
  EXPECT_TRUE(Has(failed.console, "Cannot write point file pts.dat")) << failed.console;
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(Leftovers(dir).empty());
  ASSERT_EQ(cadharvest_test::RunProgram(dir, Answers("in.dxf", "pts.dat")).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(Path("pts.dat")));
  EXPECT_EQ(testkit::ReadLines(target).size(), 1000u);
}

// A pipe under the point file's name is opened once and written in place: a reader gets the
// records a regular file would hold, and the program ends. (Opened twice, the second open
// would wait for a reader that has gone.)
TEST_F(CadharvestWholeOutputs, APipeAsPointFileIsWrittenOnceInPlace) {
  dir.write("in.xyz", "100 200 5\n101 201 6\n");
  ASSERT_EQ(cadharvest_test::RunProgram(dir, Answers("in.xyz", "pts.dat")).status, 0);
  const std::string expected = testkit::ReadFile(Path("pts.dat"));
  ASSERT_EQ(::mkfifo(Path("pts.fifo").c_str(), 0600), 0);
  std::string received;
  std::atomic<bool> readerDone{false}, programDone{false};
  testkit::ProgramRun run;
  std::thread reader([&] {
    received = testkit::ReadFile(Path("pts.fifo"));
    readerDone = true;
  });
  std::thread program([&] {
    run = cadharvest_test::RunProgram(dir, Answers("in.xyz", "pts.fifo"));
    programDone = true;
  });
  const bool ended = testkit::WaitUntil([&] { return readerDone && programDone; });
  if (!ended) {   // free whichever side still waits for the other, so that the test ends
    if (const int fd = ::open(Path("pts.fifo").c_str(), O_RDONLY | O_NONBLOCK); fd >= 0) {
      testkit::WaitUntil([&] { return programDone.load(); });
      ::close(fd);
    }
    if (const int fd = ::open(Path("pts.fifo").c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
  }
  program.join();
  reader.join();
  ASSERT_TRUE(ended) << "the program or the reader was still waiting";
  EXPECT_EQ(run.status, 0) << run.console;
  EXPECT_EQ(received, expected);
}

TEST_F(CadharvestWholeOutputs, ALinkUnderTheErrorLogNameIsRefused) {
  dir.write("in.dxf", "0\nPOINT\n10\n1\n20\n1\n30\n1\n0\n");   // cut short: logs a warning
  dir.write("elsewhere.txt", "not a log\n");
  std::filesystem::create_symlink("elsewhere.txt", Path("cadharvestError.log"));
  const auto run = cadharvest_test::RunProgram(dir, Answers("in.dxf"));
  EXPECT_NE(run.status, 0);
  EXPECT_TRUE(Has(run.console, " -- ERROR -- Cannot write cadharvestError.log")) << run.console;
  EXPECT_EQ(testkit::ReadFile(Path("elsewhere.txt")), "not a log\n");
  EXPECT_TRUE(std::filesystem::is_symlink(Path("cadharvestError.log")));
}

}  // namespace
