/*
 * Drives FilePickMain with a FakeChooser in a scratch folder, sends the console to a file and
 * reads back the list. It checks the exact list and console text, the cap of a hundred names, and
 * that each failure leaves an earlier list untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fake_chooser.h"
#include "file_pick.h"
#include "scratch_dir.h"

namespace {

using filepick_test::Confirmed;
using filepick_test::FakeChooser;

class FilePickBody : public testkit::ScratchTest {
 protected:
  int Run(filechooser::Choice choice) {
    FakeChooser chooser(std::move(choice));
    // The console is a real file, so its exact bytes, including the spacing of the count line, can
    // be compared after it is closed.
    std::FILE* f = std::fopen(Path("console.txt").c_str(), "w");
    const int status = filepick::FilePickMain(chooser, f);
    std::fclose(f);
    console = testkit::ReadFile(Path("console.txt"));
    return status;
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  std::string console;
};

TEST_F(FilePickBody, ListAndConsoleHoldTheNamesInFull) {
  const std::string longName = std::string(120, 'x') + ".rst2";
  EXPECT_EQ(Run(Confirmed(dir.path().string(), {longName, "a b.hyp"})), 0);
  EXPECT_EQ(testkit::ReadFile(Path("filelist.txt")), " " + longName + "\n a b.hyp\n");
  EXPECT_EQ(console, " 2  files found \n " + longName + "\n a b.hyp\n");
}

// 102 names give 100 list lines; the console holds the count line, 100 names and the warning, 102
// lines in all.
TEST_F(FilePickBody, MoreThanAHundredWarns) {
  std::vector<std::string> names;
  for (int k = 1; k <= 102; ++k) names.push_back(std::to_string(k) + ".rst2");
  EXPECT_EQ(Run(Confirmed(dir.path().string(), names)), 0);
  const auto lines = testkit::ReadLines(Path("filelist.txt"));
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines.back(), " 100.rst2");
  const auto shown = testkit::SplitLines(console);
  ASSERT_EQ(shown.size(), 102u);
  EXPECT_EQ(shown.front(), " 100  files found ");
  EXPECT_EQ(shown.back(), " -- WARNING -- 102 files were chosen; the list holds the first 100, 2 were left out");
}

TEST_F(FilePickBody, FailuresWriteNoList) {
  dir.write("filelist.txt", " old.rst2\n");
  filechooser::Choice refused;
  refused.error = "File not found: " + Path("gone.rst2");
  struct Case {
    filechooser::Choice choice;
    std::string message;
  };
  // Control characters appear escaped in the message, so a newline shows as a backslash followed
  // by n.
  const Case cases[] = {
      {refused, " -- ERROR -- File not found: " + Path("gone.rst2") + "\n"},
      {Confirmed(dir.path().string(), {"a.rst2", "two\nlines.rst2"}),
       " -- ERROR -- A file name holding a control character cannot stand in the list: two\\nlines.rst2\n"},
      {Confirmed(dir.path().string(), {"tab\there"}),
       " -- ERROR -- A file name holding a control character cannot stand in the list: tab\\there\n"},
      {Confirmed(Path("missing"), {"a.rst2"}),
       " -- ERROR -- Cannot write the list file " + Path("missing") + "/filelist.txt\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.choice), 1);
    EXPECT_EQ(console, c.message);
    // Each case must leave the earlier list as it was, and the failed write into a missing folder
    // must not create that folder.
    EXPECT_EQ(testkit::ReadFile(Path("filelist.txt")), " old.rst2\n");
    EXPECT_FALSE(Exists("missing"));
  }
}

}  // namespace
