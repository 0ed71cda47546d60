#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "restart_read_support.h"

namespace landrix {
namespace {

using IOErrorReporting = testing::RestartTest;

TEST_F(IOErrorReporting, SwitchIsSetAndReadThroughSelectorOne) {
  int v = -1;
  GetIOStop(1, v);
  EXPECT_EQ(v, 1);
  SetIOStop(2, 0);
  GetIOStop(1, v);
  EXPECT_EQ(v, 1);
  SetIOStop(1, 0);
  GetIOStop(1, v);
  EXPECT_EQ(v, 0);
  GetIOStop(3, v);
  EXPECT_EQ(v, 0);
  ResetIOErrorState();
  GetIOStop(1, v);
  EXPECT_EQ(v, 1);
}

TEST_F(IOErrorReporting, IOErrorEndsTheRunOnlyWhenIOStopIsOne) {
  const auto status = ExitOf([] { IOError(" -- Premature end of RST2 file"); });
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_EQ(console, "  --- ERROR --- Premature end of RST2 file\n\n CALCULATIONS DONE ... RETURN to exit\n");

  console.clear();
  SetIOStop(1, 0);
  EXPECT_FALSE(ExitOf([] { IOError("text"); }).has_value());
  const std::vector<std::string> lines = {"first", "second"};
  EXPECT_FALSE(ExitOf([&] { IOErrorLines(lines); }).has_value());
  EXPECT_EQ(console, " text\n first\n second\n");

  SetIOStop(1, 1);
  EXPECT_TRUE(ExitOf([&] { IOErrorLines(lines); }).has_value());
}

TEST_F(IOErrorReporting, TheTagTakesThePlaceOfTheTextsOwnErrorMarks) {
  EXPECT_EQ(FileErrorText(" -- Premature end of RST2 file"), "Premature end of RST2 file");
  EXPECT_EQ(FileErrorText(" ***ERROR *** Terminal error"), "Terminal error");
  EXPECT_EQ(FileErrorText("--- FATAL ERROR ---run.txt is not a supported restart file"),
            "run.txt is not a supported restart file");
  EXPECT_EQ(FileErrorText("FATAL ERROR run.txt"), "run.txt");
  EXPECT_EQ(FileErrorText("Internal error in  AddRegion"), "Internal error in  AddRegion");
  EXPECT_EQ(FileErrorText("Input RST2 file too big -1"), "Input RST2 file too big -1");
}

TEST_F(IOErrorReporting, PauseForKeyPromptsWaitsForALineAndEnds) {
  for (const char* input : {"x\n", "\n", ""}) {
    console.clear();
    support::SetConsoleInput(*input != '\0' ? std::string(input) + "left\n" : std::string());
    SetIOStop(1, 0);  // the pause ends the run whatever IOStop says
    const auto status = ExitOf([] { PauseForKey(); });
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    EXPECT_EQ(console, "\n  Press any key TO CONTINUE\n");
    std::string next;
    if (*input != '\0') {
      ASSERT_EQ(support::ConsoleInput().read_line(next), rio::Status::Ok);
      EXPECT_EQ(next, "left");
    }
  }
}

TEST_F(IOErrorReporting, FileLayerErrorNamesOperationFileAndLine) {
  SetIOStop(1, 0);
  const auto status = ExitOf([] { FileLayerError("Reading the fixed-point count", "run.rst2   ", 42); });
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  // An error as the model's others are: tagged, and the run's closing lines after it.
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Reading the fixed-point count failed: file run.rst2, line 42")) << console;
  EXPECT_TRUE(ConsoleHas(" CALCULATIONS DONE ... RETURN to exit")) << console;
}

}  // namespace
}  // namespace landrix
