// The signals of a crash (a fault, an abort), whose handler puts out the held console and
// removes the outputs not yet in place before the crash ends the program (internal to the
// record I/O library).
#pragma once

#include <csignal>

namespace rio::detail {

inline constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Sets the crash signals' handlers (crash_signals_handled says whether it does); a signal
// that already had a handler keeps it.
void install_crash_signals();
// Adds to `set` each crash signal whose handler install_crash_signals set.
void add_handled_crash_signals(sigset_t& set);

}  // namespace rio::detail
