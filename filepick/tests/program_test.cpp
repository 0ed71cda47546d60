// filepick end to end: the built program in a fresh folder, with file names as arguments or
// answers to the console chooser on standard input; the lists it writes compared whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

using filepick_test::RunFilePick;
using testkit::ReadFile;

// Each test starts with an empty runs folder inside a fresh scratch folder. The program runs in
// the scratch folder unless a test passes "runs" as where, in which case it runs from that folder.
class Filepick : public testkit::ScratchTest {
 protected:
  void SetUp() override { std::filesystem::create_directories(Path("runs")); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  std::string Read(const std::string& name) const { return ReadFile(Path(name)); }
};

// An absolute name puts the list beside the file, in runs, and none in the folder the program runs
// from.
TEST_F(Filepick, OneFileNamedInFull) {
  dir.write("runs/a-100.rst2", "x\n");
  const auto run = RunFilePick(dir, {Path("runs/a-100.rst2")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Read("runs/filelist.txt"), " a-100.rst2\n");
  EXPECT_EQ(run.console, " 1  files found \n a-100.rst2\n");
  EXPECT_FALSE(Exists("filelist.txt"));
}

// The list keeps the order in which the names were given, and the older five-line list is
// replaced, not added to.
TEST_F(Filepick, ThreeNamesReplaceAnOlderList) {
  for (const char* name : {"runs/a-100.rst2", "runs/b-200.rst2", "runs/c.hyp"}) dir.write(name, "x\n");
  dir.write("runs/filelist.txt", " 1\n 2\n 3\n 4\n 5\n");
  // Relative names, from the folder above.
  const auto run = RunFilePick(dir, {"runs/c.hyp", "runs/a-100.rst2", "runs/b-200.rst2"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Read("runs/filelist.txt"), " c.hyp\n a-100.rst2\n b-200.rst2\n");
  EXPECT_EQ(run.console, " 3  files found \n c.hyp\n a-100.rst2\n b-200.rst2\n");
}

TEST_F(Filepick, ConsoleChooserWritesTheListOfItsFolder) {
  for (const char* name : {"runs/b.rst2", "runs/a.rst2", "runs/c.hyp", "runs/sub/d.rst2"}) {
    std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
    dir.write(name, "x\n");
  }
  // Filter 2 numbers only the two restart files: a.rst2 1, b.rst2 2.
  auto run = RunFilePick(dir, {}, "f2\n2 1\n", "runs");
  EXPECT_EQ(run.status, 0);
  // The answer "2 1" picks b.rst2 and then a.rst2; the list follows the order of the answer, not
  // the numbering.
  EXPECT_EQ(Read("runs/filelist.txt"), " b.rst2\n a.rst2\n");
  // Only the text after the last " Filter: f2" is compared, from its file listing on. No answer
  // appears between the final prompt and the count line.
  const std::string filtered = run.console.substr(run.console.rfind(" Filter: f2"));
  EXPECT_EQ(filtered.substr(filtered.find(" Files:\n")),
            " Files:\n     1  a.rst2\n     2  b.rst2\n"
            " Files by number and range (\"3 1 5-7\"), a folder, f<n> for a filter; blank cancels: "
            " 2  files found \n b.rst2\n a.rst2\n");

  // Entering the folder sub and picking 1 writes the list in sub and leaves the list in runs as it
  // was.
  run = RunFilePick(dir, {}, "sub\n1\n", "runs");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Read("runs/sub/filelist.txt"), " d.rst2\n");
  EXPECT_EQ(Read("runs/filelist.txt"), " b.rst2\n a.rst2\n");
}

TEST_F(Filepick, CancelLeavesAnExistingListAndCreatesAnAbsentOne) {
  dir.write("runs/a.rst2", "x\n");
  dir.write("runs/filelist.txt", " a.rst2\n");
  // End of input and a blank line both cancel.
  for (const char* answers : {"", "\n"}) {
    const auto run = RunFilePick(dir, {}, answers, "runs");
    EXPECT_EQ(run.status, 0);
    // The prompt ends in ": ", so the text after the last colon is that blank followed by " 0
    // files found ".
    EXPECT_EQ(run.console.substr(run.console.rfind(':') + 1), "  0  files found \n") << run.console;
    EXPECT_EQ(Read("runs/filelist.txt"), " a.rst2\n");
  }
  std::filesystem::remove(Path("runs/filelist.txt"));
  // Removing the list first exercises the other branch of the cancel.
  EXPECT_EQ(RunFilePick(dir, {}, "\n", "runs").status, 0);
  ASSERT_TRUE(Exists("runs/filelist.txt"));
  EXPECT_EQ(Read("runs/filelist.txt"), "");
}

TEST_F(Filepick, HundredAndOneNamesGiveAHundredLinesAndAWarning) {
  std::vector<std::string> names;
  for (int k = 1; k <= 101; ++k) {
    names.push_back("r" + std::to_string(k) + ".rst2");
    dir.write("runs/" + names.back(), "x\n");
  }
  const auto run = RunFilePick(dir, names, "", "runs");
  EXPECT_EQ(run.status, 0);
  const auto lines = testkit::ReadLines(Path("runs/filelist.txt"));
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines.front(), " r1.rst2");
  EXPECT_EQ(lines.back(), " r100.rst2");
  const auto shown = testkit::SplitLines(run.console);
  // The console holds the count line, the 100 names and the warning.
  ASSERT_EQ(shown.size(), 102u);
  EXPECT_EQ(shown.front(), " 100  files found ");
  EXPECT_EQ(shown.back(), " -- WARNING -- 101 files were chosen; the list holds the first 100, 1 were left out");
}

TEST_F(Filepick, RefusedChoicesExitWithStatusOneAndWriteNoList) {
  dir.write("runs/a.rst2", "x\n");
  dir.write("b.rst2", "x\n");
  // This file's name really holds a newline, so the refusal comes from the name check and not from
  // a missing file.
  dir.write("runs/two\nlines.rst2", "x\n");
  struct Case {
    std::vector<std::string> names;
    std::string console;
  };
  const Case cases[] = {
      {{"runs/a.rst2", "runs/none.rst2"}, " -- ERROR -- File not found: runs/none.rst2\n"},
      {{"runs/a.rst2", "b.rst2"}, " -- ERROR -- Files from two folders: b.rst2 is not in " + Path("runs") + "\n"},
      {{"runs/two\nlines.rst2"},
       " -- ERROR -- A file name holding a control character cannot stand in the list: two\\nlines.rst2\n"},
  };
  // Each refusal exits 1 and leaves no list in runs or in the folder the program runs from.
  for (const Case& c : cases) {
    const auto run = RunFilePick(dir, c.names);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console, c.console);
    EXPECT_FALSE(Exists("runs/filelist.txt"));
    EXPECT_FALSE(Exists("filelist.txt"));
  }
}

}  // namespace
