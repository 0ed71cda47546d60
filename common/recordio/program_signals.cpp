// How every program of the suite meets the signals that end it.
#include <unistd.h>

#include <csignal>

#include "ending_signals.h"
#include "recordio.h"

namespace rio {

namespace {

void EndBySignal(int signal) {
  remove_uncommitted_outputs();
  cut_back_pending_appends();
  // The default action is back (SA_RESETHAND) and the signal not held off (SA_NODEFER).
  ::raise(signal);
  ::_exit(128 + signal);
}

}  // namespace

void install_program_signals() {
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
