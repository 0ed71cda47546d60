// A crash (a fault, an abort) ends the program at once: the console lines it holds would be
// lost with it, and the temporary files of outputs not yet in place left behind. The handler
// puts out the one and removes the others, then lets the crash end the program as it would
// have, core file and status included.
#include "crash_signals.h"

#include "console_output.h"
#include "ending_signals.h"
#include "recordio.h"
#include "signal_end.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define RIO_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__) || defined(SUITE_SANITIZE)
#define RIO_SANITIZED 1
#endif

namespace rio {
namespace detail {
namespace {

// The crash signals whose handler is EndCrash.
sigset_t handled = [] {
  sigset_t none;
  sigemptyset(&none);
  return none;
}();

// A stack overflow leaves no stack for the handler: it runs on this one (the main thread's;
// another thread's overflow ends without the handler, as before).
alignas(16) char alternateStack[1 << 16];

void EndCrash(int signal) {
  // The console first: should the rest fault again, the lines are out.
  put_out_held_console();
  remove_uncommitted_outputs();
  cut_back_pending_appends();
  end_as_signal(signal);
}

}  // namespace

void install_crash_signals() {
  if (!crash_signals_handled()) return;
  stack_t alternate {};
  alternate.ss_sp = alternateStack;
  alternate.ss_size = sizeof alternateStack;
  const bool onAlternate = ::sigaltstack(&alternate, nullptr) == 0;
  for (const int signal : kCrashSignals) {
    struct sigaction old {};
    // A handler set before the program's own (a runtime's, a debugging library's) is kept.
    if (::sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL)
      continue;
    struct sigaction act {};
    act.sa_handler = EndCrash;
    // No ending signal cuts the clean-up short; a fault within it meets the default action.
    sigemptyset(&act.sa_mask);
    for (const int held : kEndingSignals) sigaddset(&act.sa_mask, held);
    for (const int held : kCrashSignals) sigaddset(&act.sa_mask, held);
    act.sa_flags = onAlternate ? SA_ONSTACK : 0;
    if (::sigaction(signal, &act, nullptr) == 0) sigaddset(&handled, signal);
  }
}

void add_handled_crash_signals(sigset_t& set) {
  for (const int signal : kCrashSignals)
    if (sigismember(&handled, signal) == 1) sigaddset(&set, signal);
}

}  // namespace detail

bool crash_signals_handled() {
#ifdef RIO_SANITIZED
  return false;
#else
  return true;
#endif
}

}  // namespace rio
