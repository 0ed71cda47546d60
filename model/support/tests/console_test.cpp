#include "console.h"
#include "support_fixture.h"

namespace support_test {
namespace {

class ConsoleTest : public SupportTest {};

TEST_F(ConsoleTest, ReaderKeepsItsPlaceAndFollowsNewInput) {
  support::SetConsoleInput("3 4.5\r\nname\n7\n");
  int n = 0;
  double x = 0.0;
  ASSERT_EQ(support::ConsoleReader().read(n, x), rio::Status::Ok);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(x, 4.5);
  std::string line;
  ASSERT_EQ(support::ConsoleInput().read_line(line), rio::Status::Ok);
  EXPECT_EQ(line, "name");
  ASSERT_EQ(support::ConsoleReader().read(n), rio::Status::Ok);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(support::ConsoleReader().read(n), rio::Status::End);

  // New input replaces the old one, reader included.
  support::SetConsoleInput("11\n");
  ASSERT_EQ(support::ConsoleReader().read(n), rio::Status::Ok);
  EXPECT_EQ(n, 11);
}

TEST_F(ConsoleTest, CapturedRecordsEachEndTheirLine) {
  support::ConsoleWrite(" a");
  support::ConsoleWrite("");
  support::ConsoleWrite("b ");
  EXPECT_EQ(console, " a\n\nb \n");
}

}  // namespace
}  // namespace support_test
