/*
 * Tests the message forms that join texts and numbers into one line, each text followed by its
 * value printed by the value's kind, the line then going out as a Message of the given level.
 * MESSAGESETI key 1 and key 4 change how the MessageI and MessageR forms print their values, while
 * double values print the same under any setting. A missing value ends the list, and texts that
 * would pass the line buffer are dropped with their values.
 */
#include <array>

#include "message_values.h"
#include "support_fixture.h"

namespace support_test {
namespace {

using support::MESSAGEGETI;
using support::MESSAGESETI;
using support::MessageD;
using support::MessageI;
using support::MessageR;

class MessageValuesTest : public SupportTest {};

TEST_F(MessageValuesTest, TextsAndValuesAreGluedIntoOneLine) {
  // Each text is joined to its value with no blank between, and the line gets the usual leading
  // blank.
  MessageI(0, " -- Setting computational gridsize =(", 40, "x", 40, ")");
  EXPECT_EQ(console, "  -- Setting computational gridsize =(40x40)\n");
}

TEST_F(MessageValuesTest, RealRenderingFollowsTheSettings) {
  struct Case {
    int width, decimals;
    const char* line;
  };
  const Case cases[] = {
      {0, 0, "  .... working ... CPU=2.500000: Time Steps = 100.0000"},
      {10, 5, "  .... working ... CPU=2.50000: Time Steps = 100.00000"},
      // Decimals alone give the fixed layout to the first value only.
      {0, 2, "  .... working ... CPU=2.50: Time Steps = 100.0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    console.clear();
    MESSAGESETI(1, c.width);
    MESSAGESETI(4, c.decimals);
    // With no settings, single-precision values show seven significant digits: 2.500000 and
    // 100.0000.
    MessageR(0, " .... working ... CPU=", 2.5f, ": Time Steps = ", 100.0f);
    EXPECT_EQ(console, std::string(c.line) + "\n");
  }
}

TEST_F(MessageValuesTest, IntegerWidthAndOverflowAsterisks) {
  MESSAGESETI(1, 3);
  // 12345 needs five columns, so width 3 prints three asterisks; -7 fits.
  MessageI(0, "n=", 12345, " m=", -7);
  EXPECT_EQ(console, " n=*** m=-7\n");
}

TEST_F(MessageValuesTest, BlanksAtTheEndOfAFirstTextStayBeforeItsValue) {
  MessageI(0, "count   ", 3, " next  ", 4);
  EXPECT_EQ(console, " count   3 next  4\n");
}

TEST_F(MessageValuesTest, DoubleValuesAreAlwaysFreeForm) {
  MESSAGESETI(1, 10);
  MESSAGESETI(4, 2);
  MessageD(0, "x=", 0.1, " y=", -2.0);
  support::MessageIR(0, "k=", 3, " r=", 2.5f);
  // Doubles print fifteen significant digits, so 0.1 gives 0.100000000000000.
  EXPECT_EQ(console, " x=0.100000000000000 y=-2.00000000000000\n k=3 r=2.500000\n");
}

TEST_F(MessageValuesTest, MissingValueEndsTheListAfterItsText) {
  const std::array<support::MsgPair, 3> pairs = {
      support::MsgPair{"a=", support::detail::as_int(1)},
      support::MsgPair{" b", std::nullopt},
      support::MsgPair{" c=", support::detail::as_int(3)},
  };
  support::MessageValues(0, support::MsgFamily::I, pairs);
  // The third pair is never reached.
  EXPECT_EQ(console, " a=1 b\n");
}

TEST_F(MessageValuesTest, TextsThatWouldPassTheBufferAreDropped) {
  const std::string first(995, 'a');
  const std::string second(6, 'b');
  // The second text would pass the buffer, so it and the 2 after it are left out.
  MessageI(0, first, 1, second, 2);
  EXPECT_EQ(console, " " + first + "1\n");
}

TEST_F(MessageValuesTest, MixedFamiliesKeepTheirValueKinds) {
  support::MessageRIIR(0, "r=", 1.5f, " i=", 2, " j=", 3, " s=", 0.25f);
  support::MessageIID(0, "a=", 1, " b=", 2, " c=", 0.5);
  // 0.25f prints with seven significant digits as 0.2500000, and the double 0.5 with fifteen.
  EXPECT_EQ(console, " r=1.500000 i=2 j=3 s=0.2500000\n a=1 b=2 c=0.500000000000000\n");
}

TEST_F(MessageValuesTest, LevelsBehaveAsPlainMessages) {
  EXPECT_EQ(ExitStatus([] { MessageI(1, "bad value ", 7); }), 1);
  // Level 1 prints an error and ends the run with status 1.
  EXPECT_EQ(console.substr(0, 29), "  --- ERROR --- bad value 7\n\n");
}

TEST_F(MessageValuesTest, SettingsKeysAndUnknownKeys) {
  MESSAGESETI(2, 5);
  MESSAGESETI(3, 9);
  MessageR(0, "x=", 2.5f, " n=", 7.0f);
  MessageI(0, "k=", 12345);
  EXPECT_EQ(console, " x=2.500000 n=7.000000\n k=12345\n") << "keys 2 and 3 change nothing";
  console.clear();
  int v = -1;
  MESSAGEGETI(1, v);
  // Key 1 reads back its program-start value of 0.
  EXPECT_EQ(v, 0);
  MESSAGESETI(4, 2);
  MESSAGEGETI(4, v);
  EXPECT_EQ(v, 2);

  // Keys 2 and 3 can be set but not read; reading one ends the run like an unknown key.
  EXPECT_EQ(ExitStatus([&] { MESSAGEGETI(2, v); }), 1);
  EXPECT_EQ(console.substr(0, console.find('\n')), "  --- ERROR --- Unknown Variable in call to MESSAGEGETI =  2");
  console.clear();
  EXPECT_EQ(ExitStatus([] { MESSAGESETI(17, 0); }), 1);
  EXPECT_EQ(console.substr(0, console.find('\n')), "  --- ERROR --- Unknown Variable in call to MESSAGESETI =  17");
}

}  // namespace
}  // namespace support_test
