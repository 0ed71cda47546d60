/*
 * Tests the CPU clock reports with the process clock replaced by the fixture's now field, so
 * elapsed seconds and printed lines are exact. StartClock marks a zero point; ReportCPU and
 * ReportProgress print to the captured console and, while timing output is on with the echo log's
 * channel, copy CPU lines to the echo file. The last test puts back the real process and wall
 * clocks and checks only plausible ranges.
 */
#include "cputime.h"
#include "logs.h"
#include "message_values.h"
#include "support_fixture.h"

namespace support_test {
namespace {

class CpuTimeTest : public SupportTest {
 protected:
  void SetUp() override {
    SupportTest::SetUp();
    // Every clock read returns now, so a test sets now before each call to fix the time it sees.
    support::SetProcessClock([this] { return now; });
  }
  double now = 0.0;
};

TEST_F(CpuTimeTest, StartLineAndElapsedSeconds) {
  now = 12.25;
  support::StartClock();
  support::ReportCPU(" START");
  now = 14.75;
  // 14.75 - 12.25 = 2.5 seconds since StartClock.
  EXPECT_EQ(support::CPUSeconds(), 2.5f);
  EXPECT_EQ(support::CPUSecondsNow(), 2.5f);
  support::ReportCPUNow(" END   ");
  // The label keeps its leading blank and loses its trailing ones, and START reads 0 because the
  // clock has just started.
  EXPECT_EQ(console, "  START : CPU =  0.000000\n  END : CPU =  2.500000\n");
}

TEST_F(CpuTimeTest, BeforeStartClockTimeCountsFromProcessStart) {
  now = 3.0;
  // With no StartClock the zero point is the process clock's own zero, so 3.0 reads as 3 seconds.
  EXPECT_EQ(support::CPUSeconds(), 3.0f);
}

TEST_F(CpuTimeTest, CopiesGoToTheEchoFileWhileSwitchedOn) {
  const std::string echo = Path("echo.txt");
  support::EchoFileControl(0, echo);
  int channel = 0;
  // The channel comes from the echo log itself, so timing copies go into that log.
  support::SUPPORT_GET("echofileunit", channel);
  support::SetTimingOutput(true, channel);
  support::ReportCPU(" A");
  support::SetTimingOutput(false, 6);
  support::ReportCPU(" B");
  support::SetTimingOutput(true, 6);   // a channel nobody uses gets nothing
  support::ReportCPU(" C");
  support::EchoFileControl(1, "");
  EXPECT_EQ(console, "  A : CPU =  0.000000\n  B : CPU =  0.000000\n  C : CPU =  0.000000\n");
  // Only the line printed while timing output named the echo channel reached the file; the console
  // got all three.
  EXPECT_EQ(ReadFile(echo), std::string(kEchoHeader) + "  A : CPU =  0.000000\n");
}

TEST_F(CpuTimeTest, CpuLinesIgnoreTheScreenSwitch) {
  // The screen switch is off, yet the CPU line still prints.
  support::SUPPORT_SET("PROMPT", false);
  support::ReportCPU(" X");
  EXPECT_EQ(console, "  X : CPU =  0.000000\n");
}

TEST_F(CpuTimeTest, ProgressLinesFollowTheMessageSettings) {
  now = 1.0;
  support::StartClock();
  now = 3.5;
  // Without a count the line ends after the CPU seconds, 3.5 - 1.0 = 2.5.
  support::ReportProgress();
  support::ReportProgress(250);
  support::MESSAGESETI(1, 10);
  support::MESSAGESETI(4, 5);
  // Width 10 and 5 decimals turn 2.500000 and 250.0000 into 2.50000 and 250.00000.
  support::ReportProgress(250);
  EXPECT_EQ(console,
            "  .... working ... CPU=2.500000\n"
            "  .... working ... CPU=2.500000: Time Steps = 250.0000\n"
            "  .... working ... CPU=2.50000: Time Steps = 250.00000\n");
}

TEST_F(CpuTimeTest, RealProcessClockAdvancesFromZero) {
  support::SetProcessClock(nullptr);
  const double t = support::ProcessSeconds();
  EXPECT_GE(t, 0.0);
  // A range, not an exact value, since the real clock keeps running.
  EXPECT_LT(t, 3600.0);
  const support::LocalTime lt = [] {
    support::SetWallClock(nullptr);
    return support::WallClockNow();
  }();
  EXPECT_GE(lt.year, 2000);
  EXPECT_GE(lt.millisecond, 0);
  EXPECT_LE(lt.millisecond, 999);
}

}  // namespace
}  // namespace support_test
