// A list that cannot be written whole leaves the earlier list as it was, and no partial or
// temporary file behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "failing_runs.h"
#include "program_run.h"

namespace {

TEST(FilepickWholeOutputs, FullDiskKeepsTheEarlierList) {
  testkit::ScratchDir d;
  std::filesystem::create_directories(d.file("runs"));
  std::vector<std::string> names;
  for (int k = 1; k <= 60; ++k) {
    const std::string name = "runs/" + std::string(40, 'r') + std::to_string(k) + ".rst2";
    d.write(name, "x\n");
    names.push_back(name);
  }
  const std::string earlier = " earlier.rst2\n";
  d.write("runs/filelist.txt", earlier);
  testkit::ProgramCall call;
  call.arguments = names;
  const auto run = testkit::RunWithFileLimit(FILEPICK_PROGRAM, d, "\n", 1, call);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.console.find("Cannot write the list file"), std::string::npos) << run.console;
  EXPECT_EQ(testkit::ReadFile(d.file("runs/filelist.txt")), earlier);
  EXPECT_TRUE(testkit::Leftovers(d).empty());
}

// The list's name is fixed: a link planted under it (to a file outside the folder, or to no
// file yet) or a pipe is refused, never followed or waited on, and the run fails.
TEST(FilepickWholeOutputs, AnEntryPlantedUnderTheListsNameIsRefused) {
  const std::function<void(const testkit::ScratchDir&)> plants[] = {
      [](const testkit::ScratchDir& d) { std::filesystem::create_symlink("../outside/theirs.txt", d.file("runs/filelist.txt")); },
      [](const testkit::ScratchDir& d) { std::filesystem::create_symlink("../outside/made.txt", d.file("runs/filelist.txt")); },
      [](const testkit::ScratchDir& d) { ASSERT_EQ(::mkfifo(d.file("runs/filelist.txt").c_str(), 0600), 0); },
  };
  for (const auto& plant : plants) {
    testkit::ScratchDir d;
    for (const char* folder : {"runs", "outside"}) std::filesystem::create_directories(d.file(folder));
    d.write("runs/a.rst2", "x\n");
    d.write("outside/theirs.txt", "theirs\n");
    plant(d);
    const auto before = std::filesystem::symlink_status(d.file("runs/filelist.txt")).type();
    testkit::ProgramCall call;
    // A program waiting on the pipe is stopped: the status then tells.
    call.arguments = {"120", FILEPICK_PROGRAM, "runs/a.rst2"};
    const auto run = testkit::RunProgram("timeout", d, "\n", call);
    EXPECT_EQ(run.status, 1) << run.console;
    EXPECT_EQ(run.console, " -- ERROR -- Cannot write the list file " + d.file("runs/filelist.txt") + "\n");
    EXPECT_EQ(std::filesystem::symlink_status(d.file("runs/filelist.txt")).type(), before);
    EXPECT_EQ(testkit::FolderFiles(d, {"console.txt", "answers.input"}),
              (std::map<std::string, std::string>{{"runs/a.rst2", "x\n"}, {"outside/theirs.txt", "theirs\n"}}));
    EXPECT_TRUE(testkit::Leftovers(d).empty());
  }
}

}  // namespace
