// How every program of the suite meets the signals that end it.
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <string_view>

#include "console_output.h"
#include "crash_signals.h"
#include "ending_signals.h"
#include "recordio.h"
#include "signal_end.h"

namespace rio {

namespace {

// The process that installed the handlers: a child forked from it says nothing for it.
pid_t installer = 0;

std::string_view EndingLine(int signal) {
  switch (signal) {
    case SIGINT: return " Run ended by signal SIGINT\n";
    case SIGQUIT: return " Run ended by signal SIGQUIT\n";
    case SIGTERM: return " Run ended by signal SIGTERM\n";
    case SIGHUP: return " Run ended by signal SIGHUP\n";
    case SIGPIPE: return " Run ended by signal SIGPIPE\n";
    default: return {};
  }
}

// The console keeps every line printed before the signal, and its last line says why the
// program ended. A console that cannot take them at once (a full pipe, a reader gone) goes
// without them, as the end must not wait on it.
void SayEndingSignal(int signal) {
  detail::put_out_held_console();
  const std::string_view line = EndingLine(signal);
  if (line.empty() || ::getpid() != installer) return;
  pollfd console{STDOUT_FILENO, POLLOUT, 0};
  if (::poll(&console, 1, 0) != 1 || console.revents != POLLOUT) return;
  // On a terminal the cursor stands after the echoed ^C, or after a prompt.
  struct stat st {};
  if (::fstat(STDOUT_FILENO, &st) == 0 && S_ISCHR(st.st_mode)) (void)!::write(STDOUT_FILENO, "\n", 1);
  (void)!::write(STDOUT_FILENO, line.data(), line.size());
}

// The first ending signal ends the program. The others are held off while its handler runs
// (a wrapper forwarding the Ctrl-C the program had too sends a second one microseconds
// later), so that the clean-up and the ending line are done and the status is the first's.
std::atomic<bool> ending{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void EndBySignal(int signal) {
  // In a program with threads another one may take a second signal meanwhile: it waits, held
  // off from all of them, for the first to end the program.
  if (ending.exchange(true))
    for (;;) ::pause();
  remove_uncommitted_outputs();
  cut_back_pending_appends();
  // A console whose reader is gone raises SIGPIPE at each write: held off with the others,
  // and let through only when it is the signal that ends the program.
  SayEndingSignal(signal);
  detail::end_as_signal(signal);
}

}  // namespace

void install_program_signals(ConsoleOutput console) {
  open_closed_standard_descriptors();
  if (!detail::hold_console(console)) std::setvbuf(stdout, nullptr, _IOLBF, 0);
  installer = ::getpid();
  for (const int signal : kEndingSignals) {
    struct sigaction old {};
    // A signal ignored from the start (nohup, a background job) stays ignored.
    if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction act {};
    act.sa_handler = EndBySignal;
    sigemptyset(&act.sa_mask);
    for (const int held : kEndingSignals) sigaddset(&act.sa_mask, held);
    act.sa_flags = 0;
    ::sigaction(signal, &act, nullptr);
  }
  detail::install_crash_signals();
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace rio
