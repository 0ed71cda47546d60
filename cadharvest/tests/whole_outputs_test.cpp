// Failing runs against earlier files: a full disk, names that cannot be opened, a link
// under the error log's fixed name. Earlier files keep their bytes; nothing is left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "failing_runs.h"
#include "program_run.h"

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

TEST_F(CadharvestWholeOutputs, ALinkUnderTheErrorLogNameIsRefused) {
  dir.write("in.dxf", "0\nMTEXT\n1\nnote\n0\nEOF\n");   // logs a warning
  dir.write("elsewhere.txt", "not a log\n");
  std::filesystem::create_symlink("elsewhere.txt", Path("cadharvestError.log"));
  const auto run = cadharvest_test::RunProgram(dir, Answers("in.dxf"));
  EXPECT_NE(run.status, 0);
  EXPECT_TRUE(Has(run.console, " -- ERROR -- Cannot write cadharvestError.log")) << run.console;
  EXPECT_EQ(testkit::ReadFile(Path("elsewhere.txt")), "not a log\n");
  EXPECT_TRUE(std::filesystem::is_symlink(Path("cadharvestError.log")));
}

}  // namespace
