// What the signal handlers of the record I/O library share (internal to it).
#pragma once

namespace rio::detail {

// Ends the program as `signal` would have ended it without a handler: its default action
// restored, the signal let through and raised, so that the status is the signal's; signals
// held off by the handler stay held off. Async-signal-safe.
[[noreturn]] void end_as_signal(int signal);

}  // namespace rio::detail
