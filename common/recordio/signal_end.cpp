#include "signal_end.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>

namespace rio::detail {

void end_as_signal(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  // A signal whose default action does not end the program cannot reach here from the
  // handlers that call this; the status still says which signal it was.
  ::_exit(128 + signal);
}

}  // namespace rio::detail
