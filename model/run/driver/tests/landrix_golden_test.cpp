// Bit-for-bit guard of the whole model: fixed small runs of the built landrix (400 sub-steps
// each, soil mode 3, D8 and D-infinity directions) must reproduce the stored final restart
// file byte for byte and the run report's values digit for digit. Any change of a result,
// however small, shows here. After an intended change of the results, rerun with
// LANDRIX_WRITE_GOLDEN=1 in the environment to store the new files, and review their diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "run_program.h"
#include "scratch_dir.h"

namespace {

struct GoldenCase {
  const char* name;   // output name and golden file stem
  const char* mode_dir;
};
// CTest's names carry the printed parameter: its name, not its bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// 24 x 20 intervals, 50 years of steps of 1/8 year, reports every 10 years, diffusion on.
std::string Answers(const GoldenCase& c) {
  return std::string("\n\n1\n50\n") + c.name + "\n0\n\n\n" + "1\n50\n2\n10\n3\n24\n4\n20\n8\n" + c.mode_dir +
         "\n17\n3\n21\n0.01\n43\n0.125\n0\n1\n";
}

// The run report's value lines: they carry totals at full precision, CPU times excluded.
std::string ReportLines(const std::string& console) {
  std::string out;
  for (const std::string& line : testkit::SplitLines(console))
    if (line.rfind(" t=", 0) == 0 && line.find("CPU") == std::string::npos) out += line + "\n";
  return out;
}

class LandrixGolden : public testkit::ScratchTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(LandrixGolden, FinalRestartAndReportMatchStoredRun) {
  const GoldenCase& c = GetParam();
  const testkit::ProgramRun run = testkit::RunProgram(LANDRIX_PROGRAM, dir, Answers(c), "answers.txt");
  ASSERT_EQ(run.status, 0) << run.console;

  const std::string restart = testkit::ReadFile(Path(std::string(c.name) + "-0000050.rst2"));
  const std::string report = ReportLines(testkit::ReadFile(Path("console.txt")));
  const std::string stem = std::string(GOLDEN_DIR) + "/" + c.name;
  if (std::getenv("LANDRIX_WRITE_GOLDEN")) {
    testkit::WriteFile(stem + "-0000050.rst2", restart);
    testkit::WriteFile(stem + ".report", report);
    GTEST_SKIP() << "golden files written";
  }
  const std::string want_restart = testkit::ReadFile(stem + "-0000050.rst2");
  ASSERT_FALSE(want_restart.empty()) << "missing golden file " << stem;
  // Line by line first, for a readable first difference; then the bytes.
  const auto got = testkit::SplitLines(restart), want = testkit::SplitLines(want_restart);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t n = 0; n < got.size(); ++n) ASSERT_EQ(got[n], want[n]) << "restart line " << n + 1;
  EXPECT_TRUE(restart == want_restart);
  EXPECT_EQ(report, testkit::ReadFile(stem + ".report"));
}

INSTANTIATE_TEST_SUITE_P(Runs, LandrixGolden,
                         ::testing::Values(GoldenCase{"d8_soil3", "0"}, GoldenCase{"dinf_soil3", "7"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
