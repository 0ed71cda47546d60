// How the held console goes out to each kind of destination: a terminal gets each line as
// it ends, whichever way the program asked for; a file or a pipe gets a console in blocks
// at each flush, and a console by lines line by line. Every write is seen through the
// library's seam, in a child process, as the programs hold their console.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "recordio.h"
#include "scratch_dir.h"
#include "terminal.h"
#include "wait_until.h"

namespace {

using ConsoleDelivery = testkit::ScratchTest;

enum class Destination { File, Pipe, Terminal };

// In the child: the size of each write of the console, and 0 where the program flushed.
std::vector<std::size_t> writes;
ssize_t Recorded(int fd, const void* data, std::size_t n) {
  writes.push_back(n);
  return ::write(fd, data, n);
}

const std::string kPrinted = " one\n two 2\n three\n Answer ? ";

// The console's writes of a child printing three lines, by three stdio calls, and a prompt,
// then flushing as before an answer is read, with its standard output on `out`.
std::vector<std::size_t> Writes(int out, rio::ConsoleOutput way, const std::string& log) {
  const int raw = testkit::WaitChild(testkit::ForkChild([&] {
    if (::dup2(out, STDOUT_FILENO) < 0) return 2;
    rio::detail::route_console_writes(Recorded);
    rio::install_program_signals(way);
    std::fputs(" one\n", stdout);
    std::printf(" two %d\n", 2);
    std::puts(" three");
    std::fputs(" Answer ? ", stdout);
    writes.push_back(0);
    rio::flush_console();
    std::string sizes;
    for (const std::size_t n : writes) sizes += std::to_string(n) + "\n";
    testkit::WriteFile(log, sizes);
    return 0;
  }));
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
  std::vector<std::size_t> sizes;
  for (const std::string& line : testkit::ReadLines(log)) sizes.push_back(std::stoul(line));
  return sizes;
}

TEST_F(ConsoleDelivery, ATerminalGetsEachLineAsItEndsAFileOrPipeTheBlocksAskedFor) {
  const std::vector<std::size_t> byLines = {5, 7, 7, 0, 10}, inBlocks = {0, 29};
  const struct {
    const char* name;
    Destination to;
    rio::ConsoleOutput way;
    std::vector<std::size_t> expected;
  } cases[] = {
      {"file, blocks", Destination::File, rio::ConsoleOutput::Blocks, inBlocks},
      {"pipe, blocks", Destination::Pipe, rio::ConsoleOutput::Blocks, inBlocks},
      {"terminal, blocks", Destination::Terminal, rio::ConsoleOutput::Blocks, byLines},
      {"file, lines", Destination::File, rio::ConsoleOutput::Lines, byLines},
      {"pipe, lines", Destination::Pipe, rio::ConsoleOutput::Lines, byLines},
      {"terminal, lines", Destination::Terminal, rio::ConsoleOutput::Lines, byLines},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::Terminal terminal;
    int out = -1, pipeEnds[2] = {-1, -1};
    switch (c.to) {
      case Destination::File:
        out = ::open(Path("console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        break;
      case Destination::Pipe:
        if (::pipe2(pipeEnds, O_CLOEXEC) == 0) out = pipeEnds[1];
        break;
      case Destination::Terminal:
        if (!terminal.ready()) GTEST_SKIP() << "no pseudo-terminal here";
        out = terminal.open_slave();
        break;
    }
    ASSERT_GE(out, 0);
    EXPECT_EQ(Writes(out, c.way, Path("writes.txt")), c.expected);
    ::close(out);
    // What was written is the console as printed.
    if (c.to == Destination::File) {
      EXPECT_EQ(testkit::ReadFile(Path("console.txt")), kPrinted);
    }
    if (c.to == Destination::Pipe) {
      char block[256];
      const ssize_t n = ::read(pipeEnds[0], block, sizeof block);
      EXPECT_EQ(std::string(block, n > 0 ? static_cast<std::size_t>(n) : 0), kPrinted);
      ::close(pipeEnds[0]);
    }
    if (c.to == Destination::Terminal) {
      EXPECT_TRUE(testkit::WaitUntil([&] { return terminal.shown() == kPrinted; })) << terminal.shown();
    }
  }
}

}  // namespace
