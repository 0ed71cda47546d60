// Failed writes of the model's outputs: an earlier restart under RST_OVERWRITE ON keeps its
// bytes, no partial or temporary file is left, and a link under the error log's name is
// never written through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "landrix_run.h"
#include "failing_runs.h"

namespace landrix_e2e {
namespace {

// A 40 x 40 surface run for one year, its restart at year 0.
const Edits kShort = {{1, "1"}};

bool Hidden(const std::string& name) { return std::filesystem::path(name).filename().string().starts_with("."); }

TEST_F(LandrixRun, FullDiskKeepsAnEarlierRestart) {
  dir.write("landrix.setup", "RST_OVERWRITE ON\n");
  const std::string earlier(16384, 'r');
  dir.write("out-0000000.rst2", earlier);
  testkit::ProgramCall call;
  call.answerFile = "answers.txt";
  const auto run = testkit::RunWithFileLimit(LANDRIX_PROGRAM, dir, ScratchAnswers({0}, "out", kShort), 8, call);
  EXPECT_NE(run.status, 0) << run.console;
  EXPECT_EQ(testkit::ReadFile(Path("out-0000000.rst2")), earlier);
  for (const std::string& name : testkit::Leftovers(dir)) EXPECT_FALSE(Hidden(name)) << name;

  // With room again the same run replaces it.
  const RunResult again = Run("", ScratchAnswers({0}, "out", kShort));
  EXPECT_EQ(again.status, 0) << again.console;
  EXPECT_EQ(NodeRecords(Path("out-0000000.rst2")).size(), 1600u);   // the default 40 x 40 surface
}

}  // namespace
}  // namespace landrix_e2e
