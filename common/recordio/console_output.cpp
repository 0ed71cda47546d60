// Standard output as a stream over a buffer of the library's own: a signal handler cannot
// flush a stdio buffer, but it can write() this one. What the program prints lands here in
// order, whichever stdio call prints it, and goes out line by line or in blocks; the signal
// handler puts out what has not gone, so that a signal loses no printed line while the
// program pays one write() per block instead of one per line.
#include "console_output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace rio {
namespace detail {
namespace {

constexpr std::size_t kHeld = 1 << 16;

// Static, so that the handler finds it without an allocation. held[sent, filled) is printed
// and not yet out; the handler reads both marks at any moment, so each moves only once what
// it marks is in place.
char held[kHeld];
std::atomic<std::size_t> filled{0}, sent{0};
static_assert(std::atomic<std::size_t>::is_always_lock_free);

std::FILE* stream = nullptr;    // standard output once held
pid_t holder = 0;               // a forked child puts out nothing of its parent's
bool lineByLine = true;
std::atomic<bool> putOut{false};
std::terminate_handler previousTerminate = nullptr;
ConsoleWriteCall writeCall = nullptr;

ssize_t WriteOut(const char* data, std::size_t n) {
  return writeCall ? writeCall(STDOUT_FILENO, data, n) : ::write(STDOUT_FILENO, data, n);
}

// Main path: sends what is held. A console that takes nothing more (a closed descriptor, a
// reader gone with SIGPIPE ignored, a full disk) drops it, as stdio would.
void SendHeld() {
  std::size_t from = sent.load(std::memory_order_relaxed);
  const std::size_t to = filled.load(std::memory_order_relaxed);
  while (from < to) {
    // Taken as gone before the write: a signal during it (or as it returns) repeats none of
    // it; what a blocked console did not take is lost, as the ending line would be.
    sent.store(to, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    const ssize_t n = WriteOut(held + from, to - from);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    from += static_cast<std::size_t>(n);
    sent.store(from, std::memory_order_relaxed);
  }
  filled.store(0, std::memory_order_relaxed);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  sent.store(0, std::memory_order_relaxed);
}

// The stream's write: every byte printed to standard output comes through here.
ssize_t Take(void*, const char* data, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    std::size_t at = filled.load(std::memory_order_relaxed);
    if (at == kHeld) {
      SendHeld();
      at = 0;
    }
    const std::size_t k = std::min(n - done, kHeld - at);
    std::memcpy(held + at, data + done, k);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    filled.store(at + k, std::memory_order_relaxed);
    done += k;
  }
  if (lineByLine && std::memchr(data, '\n', n)) SendHeld();
  return static_cast<ssize_t>(n);
}

void SendAtExit() { flush_console(); }

// An abnormal end (an uncaught exception) keeps what was printed before it.
[[noreturn]] void SendThenTerminate() {
  flush_console();
  if (previousTerminate) previousTerminate();
  std::abort();
}

}  // namespace

bool hold_console(ConsoleOutput output) {
  if (!stream) {
    std::fflush(stdout);
    stream = ::fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, Take, nullptr, nullptr});
    if (!stream) return false;
    // Unbuffered: each stdio call hands its bytes straight to Take.
    std::setvbuf(stream, nullptr, _IONBF, 0);
    stdout = stream;
    std::atexit(SendAtExit);
    previousTerminate = std::set_terminate(SendThenTerminate);
  }
  flush_console();
  holder = ::getpid();
  // Someone at a terminal reads each line as it comes.
  lineByLine = output == ConsoleOutput::Lines || ::isatty(STDOUT_FILENO);
  return true;
}

void put_out_held_console() {
  if (!stream || ::getpid() != holder || putOut.exchange(true)) return;
  std::size_t from = sent.load(std::memory_order_relaxed);
  const std::size_t to = std::min(filled.load(std::memory_order_relaxed), kHeld);
  while (from < to) {
    // The end must not wait on a console that cannot take a piece at once; a piece no larger
    // than a pipe takes whole, ending with a line where one ends in it.
    pollfd console{STDOUT_FILENO, POLLOUT, 0};
    if (::poll(&console, 1, 0) != 1 || console.revents != POLLOUT) return;
    std::size_t n = std::min<std::size_t>(to - from, PIPE_BUF);
    if (from + n < to) {
      std::size_t line = n;
      while (line > 0 && held[from + line - 1] != '\n') --line;
      if (line > 0) n = line;
    }
    const ssize_t w = WriteOut(held + from, n);
    if (w <= 0) return;
    from += static_cast<std::size_t>(w);
  }
}

void route_console_writes(ConsoleWriteCall call) { writeCall = call; }

}  // namespace detail

void flush_console() {
  std::fflush(stdout);
  if (!detail::stream || stdout != detail::stream) return;
  ::flockfile(stdout);
  detail::SendHeld();
  ::funlockfile(stdout);
}

}  // namespace rio
