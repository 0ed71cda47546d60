// How every program of the suite meets the signals that end it.
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string_view>

#include "console_output.h"
#include "ending_signals.h"
#include "recordio.h"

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

void EndBySignal(int signal) {
  remove_uncommitted_outputs();
  cut_back_pending_appends();
  // A console whose reader is gone raises SIGPIPE at each write: held off while the handler
  // writes, and let through again only when it is the signal that ends the program.
  sigset_t pipe, before;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe, &before);
  SayEndingSignal(signal);
  if (signal == SIGPIPE) ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  // The default action is back (SA_RESETHAND) and the signal not held off (SA_NODEFER).
  ::raise(signal);
  ::_exit(128 + signal);
}

}  // namespace

void install_program_signals(ConsoleOutput console) {
  if (!detail::hold_console(console)) std::setvbuf(stdout, nullptr, _IOLBF, 0);
  installer = ::getpid();
  for (const int signal : kEndingSignals) {
    struct sigaction old {};
    // A signal ignored from the start (nohup, a background job) stays ignored.
    if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction act {};
    act.sa_handler = EndBySignal;
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESETHAND | SA_NODEFER;
    ::sigaction(signal, &act, nullptr);
  }
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace rio
