// Writers that meet a value their file could not carry end the run before opening the file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "output_checks.h"
#include "output_test_fixture.h"
#include "raw_output.h"
#include "restart_write.h"

namespace landrix::testing {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class OutputChecksTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    // The writers here take the global parameter block, so it is reset to the defaults with a
    // three by two domain.
    ModelParameters() = DefaultParameters();
    ModelParameters().i(pn::Domain_X) = 3;
    ModelParameters().i(pn::Domain_Y) = 2;
    g = MakeGrids(3, 2);
    // Every node is live with a finite elevation, so only the value a case plants can fail.
    g.Domain.fill(1);
    g.Z.fill(1.0);
  }
  int WriteRestart(bool mask = true) {
    // The tests expect 1 when the writer ends the run and -1 when it returns normally.
    return ExitStatus([&] { WriteRST2(g, Path("run.rst2"), fixed, ModelParameters(), {mask, true, 8.33f}); });
  }
  ModelGrids g;
  FixedPoints fixed;
};

TEST_F(OutputChecksTest, RestartWithANonFiniteValueIsNotWritten) {
  struct Case {
    Grid<double>* grid;
    double value;
    std::string message;
  };
  const Case cases[] = {
      {&g.Z, kNaN, "  --- ERROR --- Non-finite elevation (NaN or Infinity) at node (2,1): "},
      {&g.s0, -kInf, "  --- ERROR --- Non-finite slope (NaN or Infinity) at node (2,1): "},
      {&g.SoilDepth, kInf, "  --- ERROR --- Non-finite soil depth (NaN or Infinity) at node (2,1): "},
  };
  for (const Case& c : cases) {
    console.clear();
    (*c.grid)(2, 1) = c.value;
    EXPECT_EQ(WriteRestart(), 1);
    EXPECT_TRUE(ConsoleHas(c.message + Path("run.rst2") + " not written")) << console;
    // The check runs before the file is opened, so nothing is left on disk.
    EXPECT_FALSE(std::filesystem::exists(Path("run.rst2")));
    (*c.grid)(2, 1) = 0.0;
  }
  // A masked node is written as a fixed record: what it holds does not matter.
  g.Domain(2, 1) = 0;
  g.Z(2, 1) = kNaN;
  EXPECT_EQ(WriteRestart(), -1) << console;
  EXPECT_EQ(ReadFile(Path("run.rst2")).find("NaN"), std::string::npos);
}

TEST_F(OutputChecksTest, RestartHeaderValuesMustReadBack) {
  // Ten digits, one past the top of the range the message gives.
  ModelParameters().i(pn::TimeUplift) = 1000000000;
  EXPECT_EQ(WriteRestart(), 1);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Parameter 6 (TimeUplift) = 1000000000 does not fit its field: from -99999999 to "
                         "999999999; " + Path("run.rst2") + " not written"))
      << console;
  // The top of the range passes, so the next error to surface is b1's.
  ModelParameters().i(pn::TimeUplift) = 999999999;
  ModelParameters().r(pn::b1) = kNaN;
  EXPECT_EQ(WriteRestart(), 1);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Parameter 39 (b1) is not a finite number; " + Path("run.rst2") + " not written"));
  EXPECT_FALSE(std::filesystem::exists(Path("run.rst2")));
}

TEST_F(OutputChecksTest, RawFrameAndXYZWithANonFiniteValueAreNotBegun) {
  g.Y(3, 2) = kNaN;
  RawOutput raw;
  // A NaN channel value at (3,2) stops the raw frame before its file is created.
  EXPECT_EQ(ExitStatus([&] { WriteRaw(g, Path("run.raw"), fixed, g.Sed, {1, true, true, 1}, raw); }), 1);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Non-finite channel state (NaN or Infinity) at node (3,2): " + Path("run.raw") +
                         " not written"))
      << console;
  EXPECT_FALSE(std::filesystem::exists(Path("run.raw")));
  g.Z(1, 2) = kInf;
  // The XYZ writer makes the same check: an infinite elevation at (1,2) leaves no file.
  EXPECT_EQ(ExitStatus([&] { WriteXYZ(g.Z, Path("run.grid.xyz"), {3, 2, 1.0, 0.0, 0.0}, true, g.Domain); }), 1);
  EXPECT_FALSE(std::filesystem::exists(Path("run.grid.xyz")));
}

TEST_F(OutputChecksTest, UsableParametersFitTheirFieldsAndAreFinite) {
  EXPECT_EQ(ExitStatus([&] { RequireUsableParameters(ModelParameters()); }), -1);
  // One below the lower bound -99999999.
  ModelParameters().i(pn::RunTime) = -100000000;
  EXPECT_EQ(ExitStatus([&] { RequireUsableParameters(ModelParameters()); }), 1);
  EXPECT_TRUE(ConsoleHas("  --- ERROR --- Parameter 1 (RunTime) = -100000000 does not fit its field: from -99999999 to "
                         "999999999"))
      << console;
}

}  // namespace
}  // namespace landrix::testing
