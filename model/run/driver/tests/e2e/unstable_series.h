// A Monte-Carlo series whose second simulation diverges, for both model programs: a 10 by
// 10 surface under the predictor-only solver in quarter years for 20 years, b1 drawn so that
// simulation 2 (b1 near 0.5) diverges in year 8 while 1, 3 and 4 (b1 0.1 and below) run to
// their end. Outputs at 0, 2 and 20.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "failing_runs.h"
#include "landrix_run.h"

namespace landrix_e2e {

inline const char kUnstableSeriesFile[] = "NO_SIMULATIONS 4\nINITIAL_SEED 24\nPARAMETER B1 UNIFORM 0 0.6\n";
inline const Edits kUnstableSeriesRun = {{1, "20"}, {3, "10"}, {4, "10"}, {7, "6"}, {43, "0.25"}};
inline const std::vector<int> kUnstableSeriesTimes = {0, 2, 20};

// The answers of the series with its input file named `mcFile`.
inline std::string UnstableSeriesAnswers(const std::string& mcFile) {
  Edits edits = kUnstableSeriesRun;
  edits.push_back({15, "2"});
  edits.push_back({-5, mcFile});
  return ScratchAnswers(kUnstableSeriesTimes, "run", edits);
}

// The second simulation ends alone, named; the others run to their end; the run ends with
// status 1 and the list of the failed simulations; the failed one keeps the outputs it
// wrote and leaves no temporary. `folder` is where the run wrote (relative to `dir`).
inline void ExpectSecondSimulationFailedAlone(const RunResult& r, const testkit::ScratchDir& dir,
                                              const std::string& folder = "") {
  const std::string at = folder.empty() ? dir.path().string() + "/" : dir.path().string() + "/" + folder + "/";
  EXPECT_EQ(r.status, 1) << r.console;
  const std::vector<std::string> lines = testkit::SplitLines(r.console);
  const std::string named = "  --- ERROR --- Monte-Carlo simulation 2 (run-mc2): ";
  int failures = 0;
  for (const std::string& l : lines)
    if (l.find("--- ERROR ---") != std::string::npos && l.find("ModeSolver 6") != std::string::npos) {
      ++failures;
      EXPECT_EQ(l.rfind(named, 0), 0u) << l;
      EXPECT_NE(l.find(" by time 8 "), std::string::npos) << l;
    }
  EXPECT_EQ(failures, 1) << r.console;
  EXPECT_TRUE(r.Has("   -- Monte-Carlo Parameters Sim=4")) << r.console;
  const std::vector<std::string> end = {"  --- ERROR --- Monte-Carlo series: 1 of 4 simulations failed:",
                                        "  --- ERROR ---   simulation 2 (run-mc2)", " -- END of LANDRIX run"};
  const auto first = std::find(lines.begin(), lines.end(), end[0]);
  ASSERT_LE(first + 3, lines.end()) << r.console;
  EXPECT_EQ(std::vector<std::string>(first, first + 3), end) << r.console;
  const std::string errors = testkit::ReadFile(at + "LandrixErrors.txt");
  for (const std::string& l : {named, end[0], end[1]}) EXPECT_NE(errors.find(l), std::string::npos) << l;

  for (int s = 1; s <= 4; ++s)
    for (const char* t : {"0000000", "0000002", "0000020"}) {
      const std::string name = at + "run-mc" + std::to_string(s) + "-" + t + ".rst2";
      EXPECT_EQ(std::filesystem::exists(name), s != 2 || std::string(t) != "0000020") << name;
    }
  for (const std::string& name : testkit::Leftovers(dir)) ADD_FAILURE() << "left behind: " << name;
}

}  // namespace landrix_e2e
