/*
 * Checks that ResetSupportState closes open echo and error logs with their contents intact and
 * frees every unit. It also clears message values and the echo unit, turns the screen back on,
 * disables the error log and makes the random generator start afresh.
 */
#include <cstdint>

#include "logs.h"
#include "message_values.h"
#include "random.h"
#include "support_fixture.h"

namespace support_test {
namespace {

class SupportStateTest : public SupportTest {};

TEST_F(SupportStateTest, ResetReturnsEverythingToProgramStart) {
  const std::string echo = Path("echo.txt");
  const std::string errors = Path("errors.txt");
  support::EchoFileControl(0, echo);
  support::ErrorFileControl(0, errors);
  support::Message(2, "logged");
  support::SUPPORT_SET("PROMPT", false);
  support::MESSAGESETI(1, 7);
  support::SetTimingOutput(true, 99);
  std::int32_t seed = -5;
  support::Ran2(seed);

  support::ResetSupportState();
  console.clear();
  // Capture is installed again after the reset so the later message can be checked on the console.
  support::CaptureConsole(&console);

  // Open logs were closed with their contents.
  EXPECT_EQ(ReadFile(echo), std::string(kEchoHeader) + "  --- ERROR --- logged\n");
  EXPECT_EQ(ReadFile(errors), std::string(kErrorHeader) + "  --- ERROR --- logged\n");
  // 99 is the highest unit number and FreeUnit searches downward, so getting 99 back shows the
  // units claimed by the logs were released.
  EXPECT_EQ(support::FreeUnit(), 99);
  int v = -1;
  support::MESSAGEGETI(1, v);
  EXPECT_EQ(v, 0);
  support::SUPPORT_GET("ECHOFILEUNIT", v);
  EXPECT_EQ(v, 0);
  // Screen on, error log no longer enabled.
  support::Message(2, "after");
  EXPECT_EQ(console, "  --- ERROR --- after\n");
  // The file is unchanged after the new level 2 message, so the reset left error logging off
  // rather than reopening the old file.
  EXPECT_EQ(ReadFile(errors), std::string(kErrorHeader) + "  --- ERROR --- logged\n");
  // A positive seed initialises a fresh generator.
  seed = 1;
  EXPECT_EQ(support::Ran2(seed), 0.548132062f);
}

}  // namespace
}  // namespace support_test
