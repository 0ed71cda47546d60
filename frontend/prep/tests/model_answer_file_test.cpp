/*
 * Checks the answer file that CreateLandrixInput writes to the scratch folder, read back one
 * record per line. The fixture sets a start restart, a boundary file and parameters, some of them
 * on no page. Each test then prepares and checks the records. As these tests fix it, the file
 * holds the restart and boundary names, then the output count with its times, name and start time.
 * After that comes a number record and a value record for each shown parameter, then three closing
 * records.
 */
#include "model_answer_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "parameter_pages.h"
#include "prep_run_fixture.h"
#include "recordio.h"

namespace prep {
namespace {

// Parameter numbers and counts are written right-aligned in 9 columns, so a number's record is
// looked for in this form.
std::string I9(int v) { return rio::I(v, 9); }

class ModelAnswerFileTest : public testing::PrepRunTest {
 protected:
  void SetUp() override {
    PrepRunTest::SetUp();
    RunPrep().StartRestartName = rio::fixed("run1-start.rst2", kNameWidth);
    RunPrep().BoundaryFileName = rio::fixed("run1.bnd", kNameWidth);
    shell::ParameterSet& p = shell::CurrentParameters();
    // Integers 3 and 4 come back from CreateLandrixInput as nx and ny, which Answers checks as 300
    // and 120.
    p.Integer(3) = 300;
    p.Integer(4) = 120;
    p.Integer(18) = 77;      // on no page
    p.Real(51) = 0.125;      // on no page
    p.Real(21) = 0.1;
    p.Real(54) = 12.5;
    p.File(-1) = "erosion.model";
    p.File(-5) = "monte.carlo";   // on no page
  }
  std::vector<std::string> Answers() {
    int nx = 0, ny = 0;
    EXPECT_TRUE(CreateLandrixInput(nx, ny));
    EXPECT_EQ(nx, 300);
    EXPECT_EQ(ny, 120);
    return Lines(kModelAnswerFile);
  }
  // The record after the parameter number's record.
  static std::string ValueOf(const std::vector<std::string>& a, int number, std::size_t from) {
    // Searching from `from` skips the header, whose count record (I9(0)) has the same form as a
    // parameter number; an absent number, or one in the last record, gives "(none)".
    const auto at = std::find(a.begin() + static_cast<long>(from), a.end(), I9(number));
    return at == a.end() || at + 1 == a.end() ? "(none)" : *(at + 1);
  }
};

TEST_F(ModelAnswerFileTest, AnAnswerFileThatCannotBeWrittenIsSaidAndTheSessionEndsWithStatusOne) {
  // A folder under the answer file's name makes the write fail, and the folder must still be there
  // afterwards.
  std::filesystem::create_directory(kModelAnswerFile);
  int nx = 0, ny = 0;
  EXPECT_FALSE(CreateLandrixInput(nx, ny));
  EXPECT_EQ(gui.console().back(), std::string("  --- Error writing ") + kModelAnswerFile);
  EXPECT_TRUE(std::filesystem::is_directory(kModelAnswerFile));
  EXPECT_EQ(QuitStatuses(), (std::array{1, 1}));
}

TEST_F(ModelAnswerFileTest, NoOutputs) {
  const std::vector<std::string> a = Answers();
  EXPECT_TRUE(ConsoleHas(" CreateLandrixInput"));
  // 3 header records, then 17 + 43 + 5 = 65 number and value pairs (130 records), then 3 closing
  // records: 136.
  ASSERT_EQ(a.size(), 136u) << "3 + 17 integer, 43 real and 5 name pairs + 3";
  EXPECT_EQ(a[0], "run1-start.rst2");
  EXPECT_EQ(a[1], "run1.bnd");
  EXPECT_EQ(a[2], I9(0));
  EXPECT_EQ(a[3], I9(1)) << "straight to the first parameter";
  EXPECT_EQ(ValueOf(a, 3, 3), " 300");
  EXPECT_EQ(ValueOf(a, 21, 3), " 0.1");
  EXPECT_EQ(ValueOf(a, 54, 3), " 12.5");
  EXPECT_EQ(ValueOf(a, -1, 3), rio::fixed("erosion.model", 80));
  EXPECT_EQ(ValueOf(a, -4, 3), std::string(80, ' ')) << "a shown name is written even when blank";
  EXPECT_EQ(ValueOf(a, -10, 3), std::string(80, ' '));
  // Parameters on no page, including 65 and 70, get no number record at all.
  for (int hidden : {18, 51, 65, 70, -5, -9})
    EXPECT_EQ(std::count(a.begin() + 3, a.end(), I9(hidden)), 0) << hidden;
  EXPECT_EQ(std::vector<std::string>(a.end() - 3, a.end()), (std::vector<std::string>{" 0", " 1", " 0"}));
}

TEST_F(ModelAnswerFileTest, ThreeOutputTimes) {
  shell::OutputDetailsState& od = shell::OutputDetails();
  od.outputName = rio::fixed("run1", kNameWidth);
  od.outputStartTime = 50;
  od.outputTimeCount = 3;
  od.restartTimes[1] = 100;
  od.restartTimes[2] = 200;
  od.restartTimes[3] = 300;
  RunPrep().BoundaryFileName = BlankName();
  const std::vector<std::string> a = Answers();
  // The 136 records of NoOutputs plus three times, the output name and its start time.
  ASSERT_EQ(a.size(), 141u);
  // A blank boundary name is written as an empty record.
  EXPECT_EQ(std::vector<std::string>(a.begin(), a.begin() + 9),
            (std::vector<std::string>{"run1-start.rst2", "", I9(3), I9(100), I9(200), I9(300), "run1", I9(50), I9(1)}));
}

TEST_F(ModelAnswerFileTest, RestartNamesTheModelWouldTakeForACommand) {
  // A relative name that begins with '@' or '#' is written with "./" in front; an absolute path is
  // written as it stands.
  const std::pair<const char*, const char*> cases[] = {
      {"@run-start.rst2", "./@run-start.rst2"},
      {"####.rst2", "./####.rst2"},
      {"/data/@run.rst2", "/data/@run.rst2"},
  };
  for (const auto& [name, answer] : cases) {
    RunPrep().StartRestartName = rio::fixed(name, kNameWidth);
    EXPECT_EQ(Answers()[0], answer);
  }
}

}  // namespace
}  // namespace prep
