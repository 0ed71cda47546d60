// A list that cannot be written whole leaves the earlier list as it was, and no partial or
// temporary file behind.
#include <gtest/gtest.h>

#include <filesystem>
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

}  // namespace
