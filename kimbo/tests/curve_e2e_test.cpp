// ASE, CAD, HYPSOMETRY, CONVERGENCE, ENERGY and WIDTH1-3 through the real program: every
// file written, on a small network and on the real DEMs of the fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "dem_restart.h"
#include "network_fixture.h"

namespace kimbo::testing {
namespace {

using CurveProgram = testkit::ScratchTest;

const char* const kEveryFile[] = {".ase",  ".ase1", ".cad",       ".cad1", ".cad2",       ".cad3", ".cad4",
                                  ".cad5", ".hyp",  ".wth",       ".wth2", ".wth2.debug", ".wth.debug"};

// Every statistic with its default name, in debug mode, WIDTH1 before WIDTH3 (which then
// replaces ".wth").
const std::string kEveryStatistic =
    "set debug\nanalyse ase\nanalyse cad\nanalyse hyp\nanalyse conv\nanalyse energy\nanalyse width1\n"
    "analyse width2\nset clobber\nanalyse width3\n";

TEST_F(CurveProgram, EveryFileOfASmallNetworkWithWindowsAnswers) {
  dir.write("net.rst2", Rst2Text(MeetingRestart(true)));
  std::string answers = "input net.rst2\n" + kEveryStatistic + "analyse hyp named.hyp\nexit\n";
  // Answers made on Windows read the same, file names included.
  for (std::size_t p = answers.find('\n'); p != std::string::npos; p = answers.find('\n', p + 2)) answers.insert(p, "\r");
  const RunResult r = RunProgram(dir, answers);
  EXPECT_EQ(r.status, 0);
  for (const char* ext : kEveryFile) EXPECT_TRUE(std::filesystem::exists(Path(std::string("net") + ext))) << ext;
  EXPECT_TRUE(std::filesystem::exists(Path("named.hyp")));
  EXPECT_NE(r.output.find("   Convergence for nosource areas =  1.200000\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("  -- Width Function written to net.wth\n"), std::string::npos);
  // Two sources.
  EXPECT_EQ(testkit::Occurrences(r.output, "   -- No of sources found =  2\n"), 3);
  EXPECT_EQ(testkit::ReadLines(Path("net.hyp"))[2], "  Data filename net.rst2");
  EXPECT_EQ(testkit::ReadFile(Path("named.hyp")), testkit::ReadFile(Path("net.hyp")));
}

// The number after label on the console, as printed.
double Figure(const std::string& output, const std::string& label) {
  const std::size_t p = output.find(label);
  if (p == std::string::npos) return std::numeric_limits<double>::quiet_NaN();
  return std::stod(output.substr(p + label.size()));
}

TEST_F(CurveProgram, RealDemsIntegralAndCatchment) {
  const std::filesystem::path folder = std::filesystem::path(SUITE_FIXTURES_DIR) / "dem";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no fixture folder " << folder;
  for (const std::string name : {"hugo_site", "west_bijou_gully"}) {
    SCOPED_TRACE(name);
    const testkit::AsciiDem dem = testkit::ReadAsciiDem((folder / (name + ".asc")).string());
    // In double precision, and as the program sums them: in single precision, node by node
    // (rows from the south).
    double sum = 0, low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
    float single = 0.0f, singleLow = std::numeric_limits<float>::max(), singleHigh = std::numeric_limits<float>::lowest();
    for (int row = dem.nrows; row >= 1; --row)
      for (int col = 1; col <= dem.ncols; ++col)
        if (dem.has_data(col, row)) {
          const double z = dem.at(col, row);
          sum += z;
          low = std::min(low, z);
          high = std::max(high, z);
          single += static_cast<float>(z);
          singleLow = std::min(singleLow, static_cast<float>(z));
          singleHigh = std::max(singleHigh, static_cast<float>(z));
        }
    const double integral = (sum / dem.data_cells() - low) / (high - low);
    const auto n = static_cast<float>(dem.data_cells());
    const float printed = (single - n * singleLow) / (n * (singleHigh - singleLow));
    testkit::WriteSurfaceRestart(testkit::SurfaceOfDem(dem), Path(name + ".rst2"), Path(name + ".bnd"));

    const RunResult r = RunProgram(dir, "input " + name + ".rst2 -I\n" + kEveryStatistic + "exit\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output.find("cycle"), std::string::npos);
    EXPECT_EQ(r.output.find("ERROR"), std::string::npos);
    EXPECT_NEAR(Figure(r.output, "      Hypsometric Integral = "), integral, integral * 2e-5);
    EXPECT_NE(r.output.find("      Hypsometric Integral =  " + rio::free_real32(printed) + "\n"), std::string::npos);
    EXPECT_EQ(Figure(r.output, "   Total area     = "), dem.data_cells());
    for (const char* ext : kEveryFile) {
      const std::vector<std::string> lines = testkit::ReadLines(Path(name + ext));
      EXPECT_GT(lines.size(), 6u) << ext;
    }
    // The model's areas: one catchment drains to outlets that hold every data cell.
    const std::vector<std::string> cad = testkit::ReadLines(Path(name + ".cad"));
    EXPECT_EQ(cad[4], " 1.000000 " + rio::free_real32(static_cast<float>(dem.data_cells())));
  }
}

TEST_F(CurveProgram, AseLeavesTheAreasOfLaterStatisticsAlone) {
  // No areas in the file: the area analysis gives the first row and column 0, while ASE
  // recomputes 1 there for its own files.
  dir.write("net.rst2", Rst2Text(MeetingRestart(false)));
  const RunResult r = RunProgram(dir, "input net.rst2\nanalyse energy\nanalyse cad\nanalyse ase\nanalyse energy\n"
                                      "analyse cad again.cad\n");
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> replies = Replies(r.output);
  ASSERT_EQ(replies.size(), 7u);
  const std::string energy = replies[1].substr(replies[1].find("Energy Statistics"));
  EXPECT_NE(energy.find("OCN Energy (ie. sum(area)^0.5)  = "), std::string::npos);
  EXPECT_EQ(replies[4], "\n   " + energy);
  EXPECT_EQ(testkit::ReadFile(Path("again.cad")), testkit::ReadFile(Path("net.cad")));
}

}  // namespace
}  // namespace kimbo::testing
