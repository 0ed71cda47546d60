/*
 * Checks three process helpers inside a scratch folder that is also the working folder.
 * RunCommandFile turns how a named file ran into one status number. StartDetached launches a
 * program with exactly one argument and reports whether it could start. CurrentFolder returns the
 * canonical working folder with a trailing slash.
 */
#include "platform_process.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "folder_fixture.h"
#include "wait_until.h"

namespace shell::testing {
namespace {

namespace fs = std::filesystem;

// The expected statuses follow shell convention: an exit code as it is, 128 plus the signal number
// for a killed process, and 127 when nothing could start. The last two cases show that a name
// holding a semicolon is not split into commands and that a bare name such as true is not looked
// up on PATH, so the file hacked never appears.
TEST(RunCommandFile, GivesTheExitCodeSignalOrNotStarted) {
  InScratchFolder here;
  here.Script("exec3", "#!/bin/sh\nexit 3\n", true);
  here.Script("plain5", "exit 5\n", false);   // no #!, not executable: read by /bin/sh
  here.Script("killed", "#!/bin/sh\nkill -9 $$\n", true);
  here.Script("ok", "#!/bin/sh\necho run > ran.txt\n", true);
  struct Case {
    const char* name;
    int status;
  } cases[] = {{"exec3", 3}, {"plain5", 5}, {"killed", 128 + 9}, {"ok", 0}, {"missing", 127},
               // a name is never a command line, and no PATH is searched
               {"ok; touch hacked", 127}, {"true", 127}};
  for (const Case& c : cases) EXPECT_EQ(RunCommandFile(c.name), c.status) << c.name;
  EXPECT_TRUE(fs::exists("ran.txt"));
  EXPECT_FALSE(fs::exists("hacked"));
}

// Polls for the file because the detached program runs on its own and the test has no other way to
// know it has finished; the result is whatever WaitUntil reports.
bool Appears(const std::string& path) {
  return testkit::WaitUntil([&] { return fs::exists(path); });
}

TEST(StartDetached, StartsWithOneArgumentAndReportsAProgramThatCannotRun) {
  InScratchFolder here;
  // The browser writes its answer whole (written, then renamed), so once the file is there it is complete.
  here.Script("browser", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$1.tmp\" && mv \"$1.tmp\" \"$1.out\"\n", true);
  // The argument holds blanks and a semicolon; the script answering 1| followed by the whole
  // argument proves it arrived as one argument, unsplit and not run through a shell.
  const std::string argument = here.path() + "/my page; rm -rf x";
  ASSERT_TRUE(StartDetached(here.path() + "/browser", argument));
  ASSERT_TRUE(Appears(argument + ".out")) << "waited for the browser's answer " << argument << ".out";
  EXPECT_EQ(testkit::ReadFile(argument + ".out"), "1|" + argument);

  // A missing file, a file that is not executable and a bare name with no folder all give false
  // rather than a started process.
  EXPECT_FALSE(StartDetached(here.path() + "/no-such-browser", "page"));
  here.Script("notexec", "#!/bin/sh\n", false);
  EXPECT_FALSE(StartDetached(here.path() + "/notexec", "page"));
  EXPECT_FALSE(StartDetached("sh", "page"));   // no PATH search
}

TEST(CurrentFolder, IsTheFolderWithASlashAtAnyLength) {
  InScratchFolder here;
  EXPECT_EQ(CurrentFolder(), fs::canonical(here.path()).string() + "/");
  std::string deep = std::string(120, 'd');
  fs::create_directories(deep + "/" + deep + "/" + deep);
  fs::current_path(deep + "/" + deep + "/" + deep);
  EXPECT_EQ(CurrentFolder(), fs::canonical(".").string() + "/");
  // Three levels of 120 characters below the scratch path make the result longer than 360
  // characters.
  EXPECT_GT(CurrentFolder().size(), 360u);
}

}  // namespace
}  // namespace shell::testing
