#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "child_process.h"
#include "console.h"
#include "messages.h"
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

// A violated invariant ends the program at once; the lines printed before it must still
// reach a pipe, where standard output is fully buffered.
TEST_F(ConsoleTest, AbnormalEndKeepsThePrintedLines) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = testkit::ForkChild([&] {
    ::close(fds[0]);
    ::dup2(fds[1], STDOUT_FILENO);
    std::freopen("/dev/null", "w", stderr);
    support::RestoreConsole();
    // Escaping a noexcept frame, as escaping main(), ends in std::terminate.
    [] () noexcept {
      support::RunProgram([] {
        support::ConsoleWrite(" -- written before the fault");
        throw std::logic_error("invariant");
      });
    }();
    return 0;
  });
  ASSERT_GE(child, 0);
  ::close(fds[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  const int status = testkit::WaitChild(child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;
  EXPECT_EQ(out, " -- written before the fault\n");
}

}  // namespace
}  // namespace support_test
