// Failing runs against earlier outputs: a full disk, an unopenable DXF name, a link under
// "sloop.dxf". Earlier files keep their bytes; nothing is left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "failing_runs.h"
#include "program_run.h"

namespace {

using banksieve_test::Answers;

// Banks 20 apart, none hiding another, with enough points to fill a few KB.
std::string ManyBanks() {
  std::string s = "2000 0 2000 0\n";
  for (int b = 0; b < 20; ++b) {
    s += "BANK" + std::to_string(100 + b) + "       50\n";
    for (int x = 0; x < 50; ++x)
      s += std::to_string(100 + 10 * x) + " " + std::to_string(1000 + 20 * b) + " " + std::to_string(10 + b) + "\n";
  }
  return s;
}

TEST(BanksieveWholeOutputs, FailingRunsKeepEarlierOutputs) {
  struct Case {
    const char* what;
    std::string answers;
    int limitKiB;
    const char* message;
  };
  const Case cases[] = {
      {"full disk", Answers("1"), 3, " -- ERROR -- Cannot write the "},
      {"DXF in no folder", Answers("1", "in.ctr", "out.thn", "nodir/out.dxf"), 0,
       " -- ERROR -- Cannot open the PAVIN THINNED CONTOUR BANK .dxf file nodir/out.dxf"},
      {"DXF in no folder, flag 0", Answers("0", "in.ctr", "out.thn", "nodir/out.dxf"), 0,
       " -- ERROR -- Cannot open the PAVIN THINNED CONTOUR BANK .dxf file nodir/out.dxf"},
      {"other flag", Answers("2", "new.ctr"), 0, " CHECK CONTOUR BANK INPUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testkit::ScratchDir d;
    d.write("in.ctr", ManyBanks());
    for (const char* name : {"out.thn", "out.dxf", "sloop.dxf"}) d.write(name, std::string(16384, 'e'));
    const auto before = testkit::FolderFiles(d);
    const auto run = c.limitKiB ? testkit::RunWithFileLimit(BANKSIEVE_PROGRAM, d, c.answers, c.limitKiB)
                                : banksieve_test::RunProgram(d, c.answers);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.console.find(c.message), std::string::npos) << run.console;
    EXPECT_TRUE(testkit::ChangedFiles(before, testkit::FolderFiles(d)).empty());
    EXPECT_TRUE(testkit::Leftovers(d).empty());
  }
}

TEST(BanksieveWholeOutputs, ALinkUnderSloopDxfIsRefused) {
  testkit::ScratchDir d;
  d.write("in.ctr", ManyBanks());
  d.write("elsewhere", "kept\n");
  std::filesystem::create_symlink("elsewhere", d.file("sloop.dxf"));
  const auto run = banksieve_test::RunProgram(d, Answers("1"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.console.find("Cannot open the loop bank file sloop.dxf"), std::string::npos) << run.console;
  EXPECT_EQ(testkit::ReadFile(d.file("elsewhere")), "kept\n");
  EXPECT_FALSE(std::filesystem::exists(d.file("out.thn")));
}

// A link to no file yet under an output name: the file it leads to appears whole at the end
// of a run that ends well, and not at all after a failed one; the link stays a link.
TEST(BanksieveWholeOutputs, ALinkToNoFileYetLeadsToAWholeFile) {
  testkit::ScratchDir d;
  d.write("in.ctr", ManyBanks());
  const std::string target = testkit::LinkToNoFileYet(d, "out.thn");
  const auto failed = testkit::RunWithFileLimit(BANKSIEVE_PROGRAM, d, Answers("1"), 3);
  EXPECT_EQ(failed.status, 1) << failed.console;
  EXPECT_NE(failed.console.find(" -- ERROR -- Cannot write the "), std::string::npos) << failed.console;
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(testkit::Leftovers(d).empty());
  ASSERT_EQ(banksieve_test::RunProgram(d, Answers("1")).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(d.file("out.thn")));
  EXPECT_GT(testkit::ReadFile(target).size(), 1000u);
}

TEST(BanksieveWholeOutputs, NormalRunsReplaceEveryOutput) {
  testkit::ScratchDir d;
  d.write("in.ctr", ManyBanks());
  for (const char* name : {"out.thn", "out.dxf", "sloop.dxf"}) d.write(name, "stale\n");
  ASSERT_EQ(banksieve_test::RunProgram(d, Answers("1")).status, 0);
  EXPECT_GT(testkit::ReadFile(d.file("out.thn")).size(), 1000u);
  EXPECT_GT(testkit::ReadFile(d.file("out.dxf")).size(), 4000u);
  EXPECT_EQ(testkit::ReadFile(d.file("sloop.dxf")), "");
  EXPECT_TRUE(testkit::Leftovers(d).size() == 1u);   // the empty loop file
}

}  // namespace
