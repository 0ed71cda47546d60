#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "failing_runs.h"
#include "message_state.h"
#include "process_fixture.h"

namespace landrix::testing {
namespace {

class HydrologyTest : public ProcessTest {
 protected:
  HydrologyTest() {
    Size(26, 6);   // the log node (25, 5) inside the window
    log = Path("hydrology.dat.txt");
  }
  void Step(double time) {
    std::int32_t status = 0;
    HydrologyStep(log, time, 0.5, g, w, status);
  }
  std::string log;
};

const std::string kZero = "     0.00000E+00";

TEST_F(HydrologyTest, BalanceRecordsOfTheFirstSteps) {
  testkit::WriteFile(log, "old contents\n");
  Step(0.0);
  // The earlier log stays until the run writes; then the records so far replace it.
  EXPECT_EQ(testkit::ReadLines(log), std::vector<std::string>{"old contents"});
  KeepHydrologyLog();
  // DT = 0: nothing moves; the soil store keeps its 0.01.
  const std::string first = "   0.00" + kZero + kZero + "     0.10000E-01" + kZero + kZero + kZero + kZero + kZero +
                            kZero + kZero;
  EXPECT_EQ(testkit::ReadLines(log), std::vector<std::string>{first});

  // DT = 60 at a node nothing drains into: rain 1/600 all infiltrates (the deficit rule),
  // the soil store grows, evaporation is taken from it in proportion to its fill.
  Step(1.0);
  const std::string second = "   1.00" + kZero + kZero + "     0.11667E-01" + kZero + "     0.27778E-07" +
                             "     0.12100E-01" + "     0.16667E-02" + kZero + "     0.10000E-03" +
                             "     0.16667E-02";
  EXPECT_EQ(testkit::ReadLines(log), (std::vector<std::string>{first, second}));
  EXPECT_EQ(HydrologyModule().Tlast, 1.0f);
  // Kept once: later records are appended as they come, a later call changes nothing.
  KeepHydrologyLog();
  EXPECT_EQ(testkit::ReadLines(log).size(), 2u);
}

// A run that ends before it writes leaves the earlier log and no temporary file.
TEST_F(HydrologyTest, RecordsNotKeptLeaveTheEarlierLog) {
  testkit::WriteFile(log, "old contents\n");
  Step(0.0);
  Step(1.0);
  HydrologyModule() = HydrologyModuleState();   // the program ends
  EXPECT_EQ(testkit::ReadFile(log), "old contents\n");
  EXPECT_EQ(testkit::Leftovers(dir), std::vector<std::string>{});
}

TEST_F(HydrologyTest, ALogTheDiskCannotHoldKeepsItsRecordsAndFailsTheRun) {
  testkit::WriteFile(log, "old contents\n");
  {
    testkit::FileSizeLimit full(100);   // a record takes 168 bytes
    Step(0.0);
    KeepHydrologyLog();
  }
  EXPECT_EQ(testkit::ReadLines(log), std::vector<std::string>{"old contents"});
  EXPECT_TRUE(support::Messaging().logWriteFailed);
  EXPECT_NE(console.find("Unable to write the hydrology log " + log), std::string::npos) << console;
  // The next record still starts the log afresh; one that cannot be appended is left out whole.
  Step(1.0);
  KeepHydrologyLog();
  const std::vector<std::string> one = testkit::ReadLines(log);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].substr(0, 7), "   1.00");
  {
    testkit::FileSizeLimit full(200);
    Step(2.0);
  }
  EXPECT_EQ(testkit::ReadLines(log), one);
}

// The log's name is fixed: a link or pipe planted under it is refused, never written
// through or waited on, and the run fails.
TEST_F(HydrologyTest, AnEntryPlantedUnderTheLogsNameIsRefused) {
  testkit::WriteFile(Path("theirs.txt"), "theirs\n");
  std::filesystem::create_symlink(Path("theirs.txt"), Path("link.txt"));
  std::filesystem::create_symlink(Path("made.txt"), Path("dangling.txt"));
  ASSERT_EQ(::mkfifo(Path("pipe.txt").c_str(), 0600), 0);
  for (const char* name : {"link.txt", "dangling.txt", "pipe.txt"}) {
    SCOPED_TRACE(name);
    support::Messaging().logWriteFailed = false;
    HydrologyModule().logWarned = false;
    console.clear();
    log = Path(name);
    Step(0.0);
    Step(1.0);
    EXPECT_TRUE(support::Messaging().logWriteFailed);
    // Said once for the two records.
    EXPECT_EQ(testkit::Occurrences(console, "Unable to open the hydrology log " + log), 1) << console;
  }
  EXPECT_EQ(testkit::ReadFile(Path("theirs.txt")), "theirs\n");
  EXPECT_FALSE(std::filesystem::exists(Path("made.txt")));
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.txt")));
}

TEST_F(HydrologyTest, OnlyNodesWithoutDonorsAreBalanced) {
  g.Direct(4, 3) = 1;   // (4, 3) drains into (3, 3)
  g.Direct(3, 3) = 2;   // which drains into (3, 2)
  g.Domain(6, 6) = 0;
  Step(0.0);
  Step(2.0);
  const HydrologyModuleState& s = HydrologyModule();
  EXPECT_EQ(s.SorpStore(3, 3), 1.0f * 0.1f * 0.1f);   // has a donor: initial stores
  EXPECT_EQ(s.aet(3, 3), 0.0f);
  EXPECT_EQ(s.SorpStore(3, 2), 1.0f * 0.1f * 0.1f);
  EXPECT_NE(s.SorpStore(4, 3), 1.0f * 0.1f * 0.1f);   // a source
  EXPECT_NE(s.aet(4, 3), 0.0f);
  EXPECT_EQ(s.SorpStore(6, 6), 1.0f * 0.1f * 0.1f);   // inactive
  EXPECT_EQ(s.aet(6, 6), 0.0f);
}

TEST_F(HydrologyTest, TimeRunningBackwardsBringsNoNegativeRain) {
  Step(5.0);
  KeepHydrologyLog();
  Step(6.0);
  const float sorp = HydrologyModule().SorpStore(25, 5);
  // A later run starts again at time 0: the stores carry over, the step is empty.
  Step(0.0);
  EXPECT_EQ(HydrologyModule().SorpStore(25, 5), sorp);
  EXPECT_EQ(testkit::ReadLines(log).back().substr(0, 7), "   0.00");
  EXPECT_EQ(testkit::ReadLines(log).back().substr(7 + 9 * 16), kZero);   // rain of the step
  Step(1.0);
  EXPECT_NE(HydrologyModule().SorpStore(25, 5), sorp);
  EXPECT_EQ(testkit::ReadLines(log).size(), 4u);
}

// A failed simulation of a series puts the stores back as its run found them; the log keeps
// the records it wrote.
TEST_F(HydrologyTest, StoresPutBackAsTheyWere) {
  const HydrologyStores before = SavedHydrologyStores();
  Step(0.0);
  RestoreHydrologyStores(before);
  EXPECT_TRUE(HydrologyModule().notInitialised);
  Step(0.0);
  Step(1.0);
  const HydrologyStores kept = SavedHydrologyStores();
  const float sorp = HydrologyModule().SorpStore(25, 5);
  Step(2.0);
  Step(3.0);
  ASSERT_NE(HydrologyModule().SorpStore(25, 5), sorp);
  RestoreHydrologyStores(kept);
  EXPECT_EQ(HydrologyModule().SorpStore(25, 5), sorp);
  EXPECT_EQ(HydrologyModule().Tlast, 1.0f);
  KeepHydrologyLog();
  EXPECT_EQ(testkit::ReadLines(log).size(), 5u);
}

TEST_F(HydrologyTest, LogNodeOutsideTheWindowGivesZerosAndOneWarning) {
  Size(10, 4);
  Step(0.0);
  Step(1.0);
  KeepHydrologyLog();
  const std::string zeros = kZero + kZero + kZero + kZero + kZero + kZero + kZero + kZero + kZero + kZero;
  EXPECT_EQ(testkit::ReadLines(log), (std::vector<std::string>{"   0.00" + zeros, "   1.00" + zeros}));
  EXPECT_EQ(testkit::Occurrences(console, "--- WARNING --- Hydrology log node (25,5) lies outside"), 1);
}

}  // namespace
}  // namespace landrix::testing
