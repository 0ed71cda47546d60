// Failing runs against earlier outputs: a full disk, an output in a folder that does not
// exist, links under the fixed names "init.dir" and the scratch files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "failing_runs.h"
#include "program_run.h"

namespace {

using namespace streamweb_test;

// A 40 x 40 slope falling to the south: every output holds several KB.
void WriteInputs(const testkit::ScratchDir& d) {
  std::vector<std::vector<int>> rows;
  for (int r = 0; r < 40; ++r) rows.emplace_back(40, 10000 - 100 * r);
  d.write("in.dem", RasterText(rows));
  d.write("in.raw", RawHeader(40, 40));
}

TEST(StreamwebWholeOutputs, FailingRunsKeepEarlierOutputs) {
  struct Case {
    const char* what;
    std::string answers;
    int limitKiB;
    const char* message;
  };
  const Case cases[] = {
      {"full disk", Answers(), 7, " -- Error writing the output file"},
      {"full disk at a scratch file", Answers(), 4, " -- Error writing the scratch file cou.bin"},
      {"network in no folder", Answers("in.dem", "in.raw", "nodir/out.raw"), 0,
       " -- Unable to open the output file nodir/out.raw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testkit::ScratchDir d;
    WriteInputs(d);
    for (const char* name : {"out.raw", "init.dir"}) d.write(name, std::string(16384, 'e'));
    const auto before = testkit::FolderFiles(d);
    const auto run = c.limitKiB ? testkit::RunWithFileLimit(STREAMWEB_PROGRAM, d, c.answers, c.limitKiB)
                                : RunStreamweb(d, c.answers);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.console.find(c.message), std::string::npos) << run.console;
    auto after = testkit::FolderFiles(d);
    for (const char* scratch : {"fil.bin", "dir.bin", "mas.bin", "cou.bin"}) after.erase(scratch);
    EXPECT_TRUE(testkit::ChangedFiles(before, after).empty());
    EXPECT_TRUE(testkit::Leftovers(d).empty());
  }
}

// A link to no file yet under the network's name: the file it leads to appears whole at the
// end of a run that ends well, and not at all after a failed one; the link stays a link.
TEST(StreamwebWholeOutputs, ALinkToNoFileYetLeadsToAWholeFile) {
  testkit::ScratchDir d;
  WriteInputs(d);
  const std::string target = testkit::LinkToNoFileYet(d, "out.raw");
  const auto failed = testkit::RunWithFileLimit(STREAMWEB_PROGRAM, d, Answers(), 7);
  EXPECT_EQ(failed.status, 1) << failed.console;
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(testkit::Leftovers(d).empty());
  ASSERT_EQ(RunStreamweb(d, Answers()).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(d.file("out.raw")));
  EXPECT_EQ(testkit::ReadLines(target).size(), 3u + 40 * 40);
}

TEST(StreamwebWholeOutputs, LinksUnderFixedNamesAreRefused) {
  for (const char* name : {"init.dir", "fil.bin", "cou.bin"}) {
    SCOPED_TRACE(name);
    testkit::ScratchDir d;
    WriteInputs(d);
    d.write("elsewhere", "kept\n");
    std::filesystem::create_symlink("elsewhere", d.file(name));
    const auto run = RunStreamweb(d, Answers());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.console.find(name), std::string::npos) << run.console;
    EXPECT_EQ(testkit::ReadFile(d.file("elsewhere")), "kept\n");
    EXPECT_FALSE(std::filesystem::exists(d.file("out.raw")));
  }
}

}  // namespace
