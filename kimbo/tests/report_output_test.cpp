/*
 * Tests how reports, banners and log-only records are routed between the console and a log file,
 * and how output file names are chosen and opened. A name comes from the command's next token, or
 * else from the whole generic name with the default extension. An existing file is refused unless
 * overwriting is asked for. Numbers and names are fitted into fixed-width fields, and values too
 * wide for their field are widened.
 */
#include <gtest/gtest.h>

#include "fitted_fields.h"
#include "kimbo_test_support.h"
#include "output_files.h"
#include "report_output.h"

namespace kimbo::testing {
namespace {

using ReportFiles = testkit::ScratchTest;

// Traced: table 1 goes only to the console; table 2 also only to the console, since LogOn has no
// open log; table 3 only to the log, with ScreenOn off; the banner reaches the console despite
// ScreenOn off; "log only" reaches only the log.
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
  // run.log now exists, so a second create_log fails and leaves the closed log's text untouched.
  EXPECT_FALSE(out.create_log(Path("run.log")));   // a log never replaces a file
  EXPECT_EQ(testkit::ReadFile(Path("run.log")), "table 3\nlog only\n");
}

TEST_F(ReportFiles, NamesFromTheTokenElseTheWholeGenericName) {
  // A generic name of a listed name holding blanks names its outputs whole.
  Session session;
  session.s.GenericName = rio::fixed(" hill extra", 80);
  const std::string line = rio::fixed("ANALYSE ASE run.txt", 80);
  // "ANALYSE ASE " fills 12 columns, so 1-based position 13 is where the token run.txt starts; the
  // call moves pos past it.
  int pos = 13;
  bool defaulted = true;
  EXPECT_EQ(TakeOutputName(session.s, line, pos, ".ase", &defaulted), "run.txt");
  EXPECT_FALSE(defaulted);
  // No token is left, so the name falls back to the generic name, with its leading blank dropped
  // and its inner blank kept, plus ".ase".
  EXPECT_EQ(TakeOutputName(session.s, line, pos, ".ase", &defaulted), "hill extra.ase");
  EXPECT_TRUE(defaulted);

  dir.write("old.ase", "kept\n");
  rio::TextWriter out;
  // With overwriting off, an existing file is refused and keeps its text; with it on, the file is
  // replaced.
  EXPECT_FALSE(OpenOutputFile(out, Path("old.ase"), false));
  EXPECT_EQ(testkit::ReadFile(Path("old.ase")), "kept\n");
  ASSERT_TRUE(OpenOutputFile(out, Path("old.ase"), true));
  out.line("new");
  ASSERT_TRUE(out.close());
  EXPECT_EQ(testkit::ReadFile(Path("old.ase")), "new\n");
  ASSERT_TRUE(OpenOutputFile(out, Path("fresh.ase"), false));
}

// A value that fits its width is written as the edit descriptor gives it; one that does not is
// written in full after one leading blank. A name too long for its field loses its trailing
// blanks.
TEST(FittedFields, ValuesThatFitKeepTheirFieldOthersWidenAfterABlank) {
  struct Case {
    std::string got, want;
  } const cases[] = {
      {FittedF(999.994, 6, 2), "999.99"},      // fills the field: as the edit descriptor gives it
      {FittedF(0.5, 6, 2), "  0.50"},
      {FittedF(-0.5, 4, 2), "-.50"},           // fits without its leading zero
      {FittedF(999.995, 6, 2), " 1000.00"},    // rounds up past the field
      {FittedF(-100.5, 6, 2), " -100.50"},
      {FittedF(1234.5678, 10, 6), " 1234.567800"},
      {FittedI(9999, 4), "9999"},
      {FittedI(-999, 4), "-999"},
      {FittedI(12345, 4), " 12345"},
      {FittedI(-1000, 4), " -1000"},
      {FittedName("a.log   ", 8), "a.log   "},
      {FittedName(std::string(45, 'n') + "  ", 40), std::string(45, 'n')},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
}  // namespace kimbo::testing
