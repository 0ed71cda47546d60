#include <gtest/gtest.h>

#include <filesystem>

#include "grid_output.h"
#include "output_test_fixture.h"
#include "placing_steps.h"

namespace landrix::testing {
namespace {

class GridOutputNamesTest : public FileTest {};

TEST_F(GridOutputNamesTest, MakeOutputNameBuildsNumberedNames) {
  struct Case {
    std::string base;
    int n, number;
    std::string ext, expected;
  };
  const Case cases[] = {
      {"run", 3, 250, ".rst2", "run-0000250.rst2"},
      {"run", 3, 250, ".RAW ", "run-0000250.RAW"},      // only ".raw" keeps the name
      {"runner", 3, 7, ".rsu ", "run-0000007.rsu"},     // n characters of the base
      {"ab", 4, 1, ".rst2", "ab  -0000001.rst2"},       // n beyond the base: blanks
      {"run", 3, 12345678, ".rst2", "run-12345678.rst2"},
      {"run", 3, -5, ".rst2", "run--000005.rst2"},
      {"run", 3, 0, "", "run-0000000"},
  };
  for (const Case& c : cases) {
    std::string out = "previous";
    MakeOutputName(out, c.base, c.n, c.number, c.ext);
    EXPECT_EQ(out, rio::fixed(c.expected, 80)) << c.expected;
    if (c.number >= 0 && c.number < 10000000 && !c.ext.empty()) {
      EXPECT_EQ(out.substr(static_cast<std::size_t>(c.n + 8), 1), ".") << "extension starts at n + 9";
    }
  }
  std::string raw = rio::fixed("series.raw", 80);
  MakeOutputName(raw, "run", 3, 250, ".raw ");
  EXPECT_EQ(raw, rio::fixed("series.raw", 80));
}

TEST_F(GridOutputNamesTest, ANameLongerThanItsRecordIsNeverCut) {
  const std::string base(68, 'r');
  std::string out;
  MakeOutputName(out, base, 68, 5, ".rsu ");   // 80 characters exactly
  EXPECT_EQ(out, base + "-0000005.rsu");
  EXPECT_EQ(ExitStatus([&] { MakeOutputName(out, base, 68, 5, ".rst2"); }), 1);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Output name longer than 80 characters: " + base + "-0000005.rst2")) << console;
}

TEST_F(GridOutputNamesTest, ExtractTimeReadsTheNumberBeforeTheExtension) {
  struct Case {
    std::string name;
    int time;
    std::string text;
  };
  const Case cases[] = {
      {"run-0000250.rst2", 250, "0000250"},
      {"run-12.rst3   ", 12, "12"},
      {"/data/a-b/run-30.RST2", 30, "30"},
  };
  for (const Case& c : cases) {
    int time = -1, length = -1;
    std::string text;
    ExtractTime(c.name, time, text, length);
    EXPECT_EQ(time, c.time) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(length, static_cast<int>(c.text.size())) << c.name;
  }
  EXPECT_TRUE(console.empty());
}

TEST_F(GridOutputNamesTest, ExtractTimeFailures) {
  struct Case {
    std::string name, message;
  };
  const Case cases[] = {
      {"run.rst2", "  Could not identify time in filename in ExtractTime"},
      {"run-x1.rst2", "  Could not identify time in filename in ExtractTime"},
      {"run-12.txt", "  Unknown filename TYPE in ExtractTime"},
  };
  for (const Case& c : cases) {
    // IOStop 1 ends the run after the message.
    int time = 0, length = 0;
    std::string text;
    ExpectFileError([&] { ExtractTime(c.name, time, text, length); }, c.message.substr(2));

    // Otherwise it returns with the results untouched.
    SetIOStop(1, 0);
    console.clear();
    time = -3;
    ExtractTime(c.name, time, text, length);
    EXPECT_EQ(time, -3);
    EXPECT_EQ(console, c.message + "\n");
    SetIOStop(1, 1);
  }
}

TEST_F(GridOutputNamesTest, XYZNameReplacesTheExtension) {
  EXPECT_EQ(XYZFileName("run-0000250.rst2    ", ".rst2", 250), "run-0000250.grid.xyz");
  // The one raw file of frames: each output time gets its own grid.xyz, named as its RSU file.
  EXPECT_EQ(XYZFileName("run.raw", ".raw ", 250), "run.raw-0000250.grid.xyz");
  EXPECT_EQ(XYZFileName("run.raw", ".raw ", 0), "run.raw-0000000.grid.xyz");
  EXPECT_EQ(XYZFileName("run.raw", ".raw ", 12345678), "run.raw-12345678.grid.xyz");
  // A series' raw names keep their simulation number.
  EXPECT_EQ(XYZFileName("run.raw-mc1", ".raw ", 5), "run.raw-mc1-0000005.grid.xyz");
  EXPECT_EQ(XYZFileName("run.raw-mc10 ", ".raw ", 5), "run.raw-mc10-0000005.grid.xyz");
  EXPECT_EQ(XYZFileName("ab", ".rst2", 5), "grid.xyz");
}

TEST_F(GridOutputNamesTest, DispatchByExtension) {
  ModelGrids g = MakeGrids(2, 2);
  g.Domain.fill(-1);
  ParameterBlock p = DefaultParameters();
  p.i(pn::Domain_X) = 2;
  p.i(pn::Domain_Y) = 2;
  ModelParameters() = p;
  FixedPoints fixed;
  RawOutput raw;
  const testkit::PlacingSteps steps;

  // Any extension but ".raw" gives a text restart file under the name as given.
  GridOutputOptions options;
  options.ext = ".rst3";
  options.xyzFlag = 1;
  const std::string rst3 = Path("run-0000010.rst3");
  WriteGridOutput(g, rst3, fixed, g.Sed, p, options, raw);
  ASSERT_TRUE(std::filesystem::exists(rst3));
  EXPECT_EQ(ReadLines(rst3).at(0), " LANDRIX         8.33              ");
  EXPECT_EQ(ReadLines(Path("run-0000010.grid.xyz")).size(), 4u);
  // A restart is a run's saved state: it is on the disk before it takes its name, and its
  // folder after; grid.xyz and the raw file are plain.
  EXPECT_EQ(steps.of("run-0000010.rst3"), steps.Durable());
  EXPECT_EQ(steps.of("run-0000010.grid.xyz"), steps.Plain());

  options.ext = ".raw ";
  options.xyzFlag = 2;   // bit 0 clear: no grid.xyz
  const std::string rawName = Path("series.raw");
  WriteGridOutput(g, rawName, fixed, g.Sed, p, options, raw);
  // Each frame is in the file once written: header, "line", "time", "newgrid" and 4 nodes.
  EXPECT_EQ(ReadLines(Path("series.raw")).size(), 8u);
  EXPECT_EQ(steps.of("series.raw"), steps.Plain());
  EXPECT_EQ(ReadLines(Path("series.raw")).at(1), "line   2   2");
  EXPECT_FALSE(std::filesystem::exists(Path("series.grid.xyz")));
}

}  // namespace
}  // namespace landrix::testing
