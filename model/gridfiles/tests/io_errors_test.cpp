/*
 * Tests of the IOStop switch and of how file errors are reported. GetIOStop and SetIOStop read and
 * set the switch through a selector, and ResetIOErrorState restores it. IOError and IOErrorLines
 * end the run only while the switch reads 1. FileErrorText takes a text's own error marks off, and
 * every file reader says when it is given a folder. FileLayerError ends the run whatever the
 * switch says. ExitOf yields the exit status when the call ends the run and nothing when it
 * returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "boundary_files.h"
#include "region_files.h"
#include "region_model_file.h"
#include "restart_into.h"
#include "restart_read_support.h"

namespace landrix {
namespace {

using IOErrorReporting = testing::RestartTest;

TEST_F(IOErrorReporting, SwitchIsSetAndReadThroughSelectorOne) {
  int v = -1;
  // A fresh state reads 1.
  GetIOStop(1, v);
  EXPECT_EQ(v, 1);
  // Setting through selector 2 does not change what selector 1 reads.
  SetIOStop(2, 0);
  GetIOStop(1, v);
  EXPECT_EQ(v, 1);
  SetIOStop(1, 0);
  GetIOStop(1, v);
  EXPECT_EQ(v, 0);
  GetIOStop(3, v);
  EXPECT_EQ(v, 0);
  // The reset brings the switch back to 1 after it was set to 0.
  ResetIOErrorState();
  GetIOStop(1, v);
  EXPECT_EQ(v, 1);
}

TEST_F(IOErrorReporting, IOErrorEndsTheRunOnlyWhenIOStopIsOne) {
  const auto status = ExitOf([] { IOError(" -- Premature end of RST2 file"); });
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  // The text's own "--" mark gives way to the ERROR tag, and the closing notice follows.
  EXPECT_EQ(console, "  --- ERROR --- Premature end of RST2 file\n\n CALCULATIONS DONE ... RETURN to exit\n");

  console.clear();
  SetIOStop(1, 0);
  EXPECT_FALSE(ExitOf([] { IOError("text"); }).has_value());
  const std::vector<std::string> lines = {"first", "second"};
  EXPECT_FALSE(ExitOf([&] { IOErrorLines(lines); }).has_value());
  // With the switch at 0, each text is printed after one blank, with no tag and no closing notice.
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
  // Texts that start with no mark come back unchanged, inner double blank included.
  EXPECT_EQ(FileErrorText("Internal error in  AddRegion"), "Internal error in  AddRegion");
  EXPECT_EQ(FileErrorText("Input RST2 file too big -1"), "Input RST2 file too big -1");
}

// A folder opens and reads as an empty file: every reader of restart, boundary, region and
// model files says what it is, not that its header is bad or that it ends early.
TEST_F(IOErrorReporting, FolderGivenAsAFileIsSaidToBeOne) {
  for (const char* name : {"f.rst2", "f.rst3", "f.bnd", "f.rgn", "f.upl"})
    std::filesystem::create_directory(Path(name));
  const std::string rst2 = Path("f.rst2"), rst3 = Path("f.rst3");
  testing::TestGrids grids(4, 3);
  FixedPoints fixed;
  Window w;
  Grid<std::int32_t> region(4, 3);
  const std::vector<std::pair<std::string, std::function<void()>>> readers = {
      {rst2, [&] { double v = 0.0; std::int32_t n = 0; ReadRST2Header(rst2, v, n); }},
      {rst2, [&] { ReadRestart(grids.nodes(), rst2, fixed, false, false, w); }},
      {rst3, [&] { ReadRestart(grids.nodes(), rst3, fixed, false, false, w); }},
      {rst2, [&] { ReadRestartInto(grids.nodes(), rst2, fixed, false, false, w, false); }},
      {rst2, [&] { ReadinZScalars z; readinZ(z, grids.g.Z, rst2, fixed, false, false); }},
      {Path("f.bnd"), [&] { ReadBoundarySize(Path("f.bnd")); }},
      {Path("f.rgn"), [&] { int status = 0; ReadRegionFile(Path("f.rgn"), region, 3, 2, status); }},
      {Path("f.upl"), [&] { RegionModelFile file; file.Open(Path("f.upl")); }},
  };
  for (const auto& [name, read] : readers) ExpectFileError(read, name + " is a folder, not a file");

  // Where IOStop lets the caller go on, the header reader says so and gives up.
  console.clear();
  SetIOStop(1, 0);
  double version = 0.0;
  std::int32_t nfixed = 0;
  // Trailing blanks are dropped from the name in the message. With the switch at 0, the header
  // reader returns false instead of ending the run.
  EXPECT_FALSE(ReadRST2Header(rst2 + "  ", version, nfixed));
  EXPECT_EQ(console, " " + rst2 + " is a folder, not a file\n");
}

TEST_F(IOErrorReporting, FileLayerErrorNamesOperationFileAndLine) {
  SetIOStop(1, 0);
  // This ends the run even though the switch was just set to 0.
  const auto status = ExitOf([] { FileLayerError("Reading the fixed-point count", "run.rst2   ", 42); });
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  // An error as the model's others are: tagged, and the run's closing lines after it.
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Reading the fixed-point count failed: file run.rst2, line 42")) << console;
  EXPECT_TRUE(ConsoleHas(" CALCULATIONS DONE ... RETURN to exit")) << console;
}

}  // namespace
}  // namespace landrix
