// Failing runs against earlier outputs: a full disk, an output in a folder that does not
// exist, a link under "elev.tst". Earlier files keep their bytes; nothing is left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "failing_runs.h"
#include "program_run.h"

namespace {

using namespace bankraster_test;

TEST(BankrasterWholeOutputs, FailingRunsKeepEarlierOutputs) {
  struct Case {
    const char* what;
    std::string answers;
    int limitKiB;
    const char* message;
  };
  const Case cases[] = {
      {"full disk", kExampleAnswers, 2, "  -- Error writing the output file "},
      {"new restart in no folder", "in.rst2\nbanks.thn\nout.dir\nout.dem\nnodir/out.rst2\n", 0,
       "  -- Unable TO OPEN the output file nodir/out.rst2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testkit::ScratchDir d;
    d.write("in.rst2", ExampleRestart());
    d.write("banks.thn", ExampleBanks());
    for (const char* name : {"out.dir", "out.dem", "out.dep.rst2", "elev.tst"}) d.write(name, std::string(16384, 'e'));
    const auto before = testkit::FolderFiles(d);
    const auto run = c.limitKiB ? testkit::RunWithFileLimit(BANKRASTER_PROGRAM, d, c.answers, c.limitKiB)
                                : RunProgram(d, c.answers);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.console.find(c.message), std::string::npos) << run.console;
    EXPECT_TRUE(testkit::ChangedFiles(before, testkit::FolderFiles(d)).empty());
    EXPECT_TRUE(testkit::Leftovers(d).empty());
  }
}

// A link to no file yet under an output name: the file it leads to appears whole at the end
// of a run that ends well, and not at all after a failed one; the link stays a link.
TEST(BankrasterWholeOutputs, ALinkToNoFileYetLeadsToAWholeFile) {
  testkit::ScratchDir d;
  d.write("in.rst2", ExampleRestart());
  d.write("banks.thn", ExampleBanks());
  const std::string target = testkit::LinkToNoFileYet(d, "out.dep.rst2");
  const auto failed = testkit::RunWithFileLimit(BANKRASTER_PROGRAM, d, kExampleAnswers, 2);
  EXPECT_EQ(failed.status, 1) << failed.console;
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(testkit::Leftovers(d).empty());
  ASSERT_EQ(RunProgram(d, kExampleAnswers).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(d.file("out.dep.rst2")));
  EXPECT_EQ(testkit::ReadLines(target).size(), 1u + 4 + 10 + 10 + 1 + 160);
}

TEST(BankrasterWholeOutputs, ALinkUnderElevTstIsRefused) {
  testkit::ScratchDir d;
  d.write("in.rst2", ExampleRestart());
  d.write("banks.thn", ExampleBanks());
  d.write("elsewhere", "not elev.tst\n");
  std::filesystem::create_symlink("elsewhere", d.file("elev.tst"));
  const auto run = RunProgram(d, kExampleAnswers);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.console.find("  -- Unable TO OPEN the output file elev.tst"), std::string::npos) << run.console;
  EXPECT_EQ(testkit::ReadFile(d.file("elsewhere")), "not elev.tst\n");
  for (const char* name : {"out.dir", "out.dem", "out.dep.rst2"}) EXPECT_FALSE(std::filesystem::exists(d.file(name)));
}

}  // namespace
