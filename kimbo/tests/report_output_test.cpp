#include <gtest/gtest.h>

#include "kimbo_test_support.h"
#include "output_files.h"
#include "report_output.h"

namespace kimbo::testing {
namespace {

using ReportFiles = testkit::ScratchTest;

TEST_F(ReportFiles, ReportsFollowScreenAndLogBannersOnlyTheConsole) {
  std::string console_text;
  Console console("", &console_text);
  ReportOutput out(console);
  out.report("table 1");
  out.LogOn = true;          // set, but no log open: records are dropped
  out.report("table 2");
  ASSERT_TRUE(out.create_log(Path("run.log")));
  out.ScreenOn = false;
  out.report("table 3");
  out.banner(" -- banner");
  out.log("log only");
  out.close_log();
  EXPECT_EQ(console_text, "table 1\ntable 2\n -- banner\n");
  EXPECT_EQ(testkit::ReadFile(Path("run.log")), "table 3\nlog only\n");
  EXPECT_FALSE(out.create_log(Path("run.log")));   // a log never replaces a file
  EXPECT_EQ(testkit::ReadFile(Path("run.log")), "table 3\nlog only\n");
}

TEST_F(ReportFiles, NamesFromTheTokenElseTheGenericNamesFirstWord) {
  const std::string line = rio::fixed("ANALYSE ASE run.txt", 80);
  int pos = 13;
  EXPECT_EQ(OutputFileName(line, pos, rio::fixed("hill extra", 80), ".ase"), "run.txt");
  EXPECT_EQ(OutputFileName(line, pos, rio::fixed("hill extra", 80), ".ase"), "hill.ase");

  dir.write("old.ase", "kept\n");
  rio::TextWriter out;
  EXPECT_FALSE(OpenOutputFile(out, Path("old.ase"), false));
  EXPECT_EQ(testkit::ReadFile(Path("old.ase")), "kept\n");
  ASSERT_TRUE(OpenOutputFile(out, Path("old.ase"), true));
  out.line("new");
  ASSERT_TRUE(out.close());
  EXPECT_EQ(testkit::ReadFile(Path("old.ase")), "new\n");
  ASSERT_TRUE(OpenOutputFile(out, Path("fresh.ase"), false));
}

}  // namespace
}  // namespace kimbo::testing
